// The changes of a resting bubble piece on the manual clock: when its record changes
// against its wait, what it shows afterwards, the effects and sounds of a new cover,
// and that a piece reused meanwhile is left alone.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/CrashEffects.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "framework/ZVPool.h"
#include "support/RecordingAudio.h"

namespace {

using engine::Color;
using engine::Vector3;

using testing_support::RecordingBackend;

// The tests here start a change as a coroutine on the board, step the clock by hand and look at
// the piece between the steps. What is checked is therefore the order of events: what changes on
// the call itself, what waits, and what is left once the animation has ended.
class BubbleChangeTest : public board_test::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Seconds divides by this same 0.05, so the two must change together. Seconds(0.2f) is
        // then 4 frames, the added 0.5 rounding away float error in the division.
        clock().SetDelta(0.05);
    }

    // Takes a bubble from the pool and sets it up at rest with a record of its own. No record is
    // shared between pieces, so a test can follow one record without another piece writing to it.
    BubbleHandler* Piece(BubbleType t, int c, Point cell = {3, 2}) {
        auto* piece = ZVPool::GetItem<BubbleHandler>("Bubble", board->transform());
        piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{cell.x, cell.y, c, static_cast<int>(t)}),
                       BubbleState::Stay);
        return piece;
    }
    // The board hosts the routine rather than the piece, so giving the piece back to the pool in
    // the middle of a wait does not take the routine's host away.
    void Run(engine::Routine routine) { board->StartCoroutine(std::move(routine)); }
    // Frames of 0.05 s.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.05f + 0.5f)); }

    // A missing renderer and a disabled one both read as an empty string, so a leftover sprite
    // name on a disabled renderer does not count as shown.
    static std::string Shown(const engine::Ref<engine::SpriteRenderer>& r) { return r && r->enabled() ? r->sprite : ""; }
    // Looks through the direct children only and returns the first effect it meets, or null. Null
    // before the wait and an effect after it tell whether the repaint has taken place.
    static PaintChangeHandler* PaintEffectOf(BubbleHandler* piece) {
        for (auto* child : piece->transform()->Children())
            if (auto* effect = child->gameObject()->GetComponent<PaintChangeHandler>()) return effect;
        return nullptr;
    }
    static BubbleType KindOf(const BubbleHandler* piece) { return static_cast<BubbleType>(piece->Kind()); }
};

// The draw is random, so a case lists the codes it accepts instead of one result, and it is
// repeated over several seeds.
TEST_F(BubbleChangeTest, RepaintDrawsAnotherColourOfTheListAfterItsWait) {
    struct Case {
        const char* name;
        int c;
        std::vector<int> colors;
        std::set<int> results;
    };
    // Two-colour codes hold the higher colour in the tens: 31 is 3 over 1. With the list 0, 1, 3,
    // 4 the accepted codes 10, 40 and 41 are the three pairs that leave out 3, the old higher
    // colour. With only 4 to draw, 4 replaces one half and 1 stays, giving 41.
    const Case cases[] = {
        {"a one-colour bubble takes the other colour", 2, {2, 4}, {4}},
        {"any other colour, never its own", 2, {0, 2, 5}, {0, 5}},
        {"with only its own colour it keeps it", 2, {2}, {2}},
        {"a two-colour bubble keeps neither half when it can", 31, {1, 3, 5}, {51}},
        {"its lower colour stays only when the first draw takes it", 31, {0, 1, 3, 4}, {10, 40, 41}},
        // Lists too short for the bubble: what cannot be drawn stays.
        {"one colour for two halves", 31, {4}, {41}},
        {"the same colour twice makes a one-colour bubble", 31, {1}, {1}},
        {"an empty list changes nothing", 31, {}, {31}},
        {"nor for a one-colour bubble", 2, {}, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Eight fixed seeds per case let different draws come up while a failure can still be
        // repeated exactly.
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            engine::Random::Seed(seed);
            BubbleHandler* piece = Piece(BubbleType::Normal, c.c);
            // A copy, so that a routine changing the list it was given would show up against the
            // untouched list in the case.
            std::vector<int> list = c.colors;
            Run(piece->CoChangePaintBubble(0.3f, list));
            // Four frames stay inside the 0.3 s wait; the next 0.2 s bring the total to 0.4 s,
            // past it.
            Seconds(0.2f);
            EXPECT_EQ(piece->ColorCodeOf(), c.c) << "unchanged during its wait";
            EXPECT_EQ(PaintEffectOf(piece), nullptr);
            Seconds(0.2f);
            const int now = piece->ColorCodeOf();
            EXPECT_TRUE(c.results.count(now)) << now;
            EXPECT_EQ(list, c.colors) << "the caller's list is its own";
            // The last digit picks the disc: 51 shows colour 1 below and colour 5 as its overlay,
            // while a one-digit code is its own lower colour and has no overlay.
            const std::string lower = BubbleHandler::ColorSprite(now % 10);
            EXPECT_EQ(Shown(piece->sprite), lower);
            EXPECT_EQ(Shown(piece->sprite2), now > 9 ? BubbleHandler::bubbleFusionName[static_cast<std::size_t>(now / 10)] : "");
            PaintChangeHandler* effect = PaintEffectOf(piece);
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(effect->transform()->localPosition(), (Vector3{0, 0, -1}));
            // Given back so that the pieces of 72 rounds do not pile up on the same cell.
            ZVPool::Abandon(piece->gameObject());
        }
    }
}

// Unlike a repaint, a splash writes the new colour during the call that starts it. Code that reads
// the record in the wait already sees 4 while the player still sees the old two-colour bubble.
TEST_F(BubbleChangeTest, ASplashRecoloursAtOnceAndShowsItAfterItsWait) {
    BubbleHandler* piece = Piece(BubbleType::Normal, 31);
    // A state other than Stay, so that finding Stay at the end proves the piece was set up again
    // and not just given a new sprite.
    piece->state = BubbleState::Match;
    Run(piece->CoChangeWaterballoonBubble(0.3f, 4));
    EXPECT_EQ(piece->ColorCodeOf(), 4) << "the record changes before the wait";
    EXPECT_EQ(Shown(piece->sprite2), "bbl_fusion_yellow") << "the look only after it";
    Seconds(0.4f);
    EXPECT_EQ(Shown(piece->sprite), "bbl_purple");
    EXPECT_EQ(Shown(piece->sprite2), "");
    // A two-colour bubble has a matched colour of -1, so reading 4 here shows that the derived
    // values were refreshed together with the sprites.
    EXPECT_EQ(piece->matchedColor, 4) << "set up again in full";
    EXPECT_EQ(piece->state, BubbleState::Stay);
    EXPECT_NE(PaintEffectOf(piece), nullptr);
}

// The checks fall at 0.5, 0.7, 0.75 and 0.9 s. The old disc is still there when the 0.5 s wait
// ends, it has shrunk to almost nothing by 0.7 s, the new one is in place at 0.75 s, and at 0.9 s
// it has its full size again.
TEST_F(BubbleChangeTest, AMorphTakesItsColourAtOnceAndSwapsItsDiscWhileShrunk) {
    BubbleHandler* piece = Piece(BubbleType::Morph, 2);
    Run(piece->CoChangeMorphBubble(0.5f, 5));
    EXPECT_EQ(piece->ColorCodeOf(), 5);
    Seconds(0.5f);
    EXPECT_EQ(Shown(piece->bubbleIn), "bbl_blue");
    Seconds(0.2f);
    // The tolerance leaves room for a frame that lands slightly beside the smallest scale. The
    // swap has to happen around this moment, or the player would see the colour jump.
    EXPECT_NEAR(piece->bubbleIn->transform()->localScale().x, 0, 0.05f);
    Seconds(0.05f);
    EXPECT_EQ(Shown(piece->bubbleIn), "bbl_orange");
    Seconds(0.15f);
    EXPECT_EQ(piece->bubbleIn->transform()->localScale(), (Vector3{1, 1, 1}));
    // The frame around the disc belongs to the kind, not to the colour, so it is the same before
    // and after.
    EXPECT_EQ(Shown(piece->sprite), "bbl_morph");
}

// The kind flips in the call and the fade follows the wait, so record and look disagree in
// between. Both directions are run on one piece: out with a wait of 0.5 s, then back with none.
TEST_F(BubbleChangeTest, AGhostChangesKindBeforeItsWaitAndFadesAfterIt) {
    const Color faded{1, 1, 1, 120 / 255.0f};
    BubbleHandler* ghost = Piece(BubbleType::GhostEnable, 1);
    Run(ghost->CoChangeGhostBubble(0.5f));
    EXPECT_EQ(KindOf(ghost), BubbleType::GhostDisable) << "the board sees it gone from the start";
    // Still 0.05 s short of the wait. The following 0.4 s reach 0.85 s, which leaves 0.35 s for
    // the fade itself.
    Seconds(0.45f);
    EXPECT_EQ(ghost->sprite->color, Color::white()) << "its fade has not begun";
    Seconds(0.4f);
    EXPECT_NEAR(ghost->sprite->color.a, faded.a, 1e-4);

    // Even with no wait the way back starts from the faded look: the kind is present again at
    // once, but the alpha has yet to rise.
    Run(ghost->CoChangeGhostBubble(0));
    EXPECT_EQ(KindOf(ghost), BubbleType::GhostEnable);
    EXPECT_NEAR(ghost->sprite->color.a, faded.a, 1e-4);
    Seconds(0.35f);
    EXPECT_EQ(ghost->sprite->color, Color::white());

    // A piece that is no ghost must come through the same call with its kind and its tint
    // unchanged.
    BubbleHandler* normal = Piece(BubbleType::Normal, 1);
    Run(normal->CoChangeGhostBubble(0));
    Seconds(0.35f);
    EXPECT_EQ(KindOf(normal), BubbleType::Normal);
    EXPECT_EQ(normal->sprite->color, Color::white());
}

// Here the kind waits too, in contrast to the ghost. The turn plays a passing clip first and then
// moves on to the idle clip that belongs to the new kind.
TEST_F(BubbleChangeTest, SpikesAndFrogsTurnAfterTheirWaitAndSettleInTheirIdleClip) {
    struct Case {
        BubbleType from, to;
        const char* clip;
        const char* idle;
    };
    const Case cases[] = {
        {BubbleType::SpikeEnable, BubbleType::SpikeDisable, "sleep", "sleepIdle"},
        {BubbleType::SpikeDisable, BubbleType::SpikeEnable, "awake", "awakeIdle"},
        {BubbleType::FrogOpen, BubbleType::FrogClose, "close", "idleClose"},
        {BubbleType::FrogClose, BubbleType::FrogOpen, "open", "idleOpen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.from));
        BubbleHandler* piece = Piece(c.from, 0);
        // Spikes and frogs have separate routines, so the starting kind decides which one is run.
        const bool frog = c.from == BubbleType::FrogOpen || c.from == BubbleType::FrogClose;
        Run(frog ? piece->CoChangeFrogBubble(0.2f) : piece->CoChangeSpikeBubble(0.2f));
        Seconds(0.1f);
        EXPECT_EQ(KindOf(piece), c.from) << "the kind changes after the wait";
        // Now 0.25 s in, just past the 0.2 s wait: the kind has turned and the passing clip is
        // still playing. At 0.6 s the idle clip has taken over.
        Seconds(0.15f);
        EXPECT_EQ(KindOf(piece), c.to);
        ASSERT_TRUE(piece->animator);
        EXPECT_EQ(piece->animator->currentStateName(), c.clip);
        Seconds(0.35f);
        EXPECT_EQ(piece->animator->currentStateName(), c.idle);
    }
}

// One piece turns three times, which shows that each turn starts from the kind the last one left.
// The checks fall 0.15, 0.35 and 0.45 s after each start: new kind with the old sprite, new
// sprite, full size. A turn is over before the next one begins.
TEST_F(BubbleChangeTest, ATurnBubbleAlternatesPlusAndMinusAndShowsItWhileShrunk) {
    BubbleHandler* piece = Piece(BubbleType::PlusTurn, 0);
    const BubbleType expected[] = {BubbleType::MinusTurn, BubbleType::PlusTurn, BubbleType::MinusTurn};
    for (BubbleType kind : expected) {
        Run(piece->CoChangePlusMinusBubble(0.1f));
        Seconds(0.15f);
        EXPECT_EQ(KindOf(piece), kind);
        EXPECT_NE(Shown(piece->sprite), BubbleHandler::KindSprite(kind)) << "shown once shrunk";
        Seconds(0.2f);
        EXPECT_EQ(Shown(piece->sprite), BubbleHandler::KindSprite(kind));
        Seconds(0.1f);
        EXPECT_EQ(piece->sprite->transform()->localScale(), (Vector3{1, 1, 1}));
    }
}

// The two covers hang their effects in different places: the honey crash under the piece's parent,
// the ladybird under the piece itself, so it follows the piece.
TEST_F(BubbleChangeTest, ANewCoverShowsHoneyOrTheLadybirdWithItsSound) {
    std::vector<std::string> started;
    // The backend is handed a pointer to the local list of started sounds, so the Audio::Reset at
    // the end has to come before that list goes out of scope.
    engine::Audio::SetBackend(std::make_unique<RecordingBackend>(&started));
    BubbleHandler* honey = Piece(BubbleType::Honey, 0);
    honey->AnimationCreateCover(BubbleType::Honey);
    const auto crashes = ZVPool::GetUsingItems("HoneyCrash");
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0]->transform()->parent(), board->transform()) << "under the piece's parent";
    EXPECT_FLOAT_EQ(crashes[0]->transform()->position().z, honey->transform()->position().z - 5);
    EXPECT_EQ(started, std::vector<std::string>{"layer_honey"});

    // Emptied so that the second comparison holds the leaf sound alone.
    started.clear();
    BubbleHandler* leaves = Piece(BubbleType::Leaves, 0);
    leaves->AnimationCreateCover(BubbleType::Leaves);
    const auto ladybirds = ZVPool::GetUsingItems("LadybugBubble");
    ASSERT_EQ(ladybirds.size(), 1u);
    EXPECT_EQ(ladybirds[0]->transform()->parent(), leaves->transform()) << "under the piece itself";
    EXPECT_EQ(ladybirds[0]->transform()->localPosition(), (Vector3{0, 0, -1}));
    EXPECT_EQ(started, std::vector<std::string>{"layer_leaf"});
    engine::Audio::Reset();
}

// The flag is already set before any frame has run, holds at 0.25 s and is down at 0.35 s, on
// either side of the 0.3 s delay.
TEST_F(BubbleChangeTest, AMovingCreatorBeatsItsWingsForItsDelay) {
    BubbleHandler* bee = Piece(BubbleType::Bee, 0);
    ASSERT_TRUE(bee->animator);
    Run(bee->CoAnimationMoveCreator(0.3f));
    EXPECT_TRUE(bee->animator->GetBool("fly"));
    Seconds(0.25f);
    EXPECT_TRUE(bee->animator->GetBool("fly"));
    Seconds(0.1f);
    EXPECT_FALSE(bee->animator->GetBool("fly"));
}

// Pooled pieces can be taken again while a routine still waits on them. Each change is interrupted
// in two ways: the piece gets a new record, or it goes back to the pool.
TEST_F(BubbleChangeTest, APieceReusedDuringTheWaitIsLeftAlone) {
    struct Case {
        const char* name;
        BubbleType t;
        int c;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        engine::Routine (*start)(BubbleHandler*);
    };
    const Case cases[] = {
        {"repaint", BubbleType::Normal, 2, [](BubbleHandler* p) { return p->CoChangePaintBubble(0.2f, {0, 1}); }},
        {"splash", BubbleType::Normal, 2, [](BubbleHandler* p) { return p->CoChangeWaterballoonBubble(0.2f, 0); }},
        {"spike", BubbleType::SpikeEnable, 0, [](BubbleHandler* p) { return p->CoChangeSpikeBubble(0.2f); }},
        {"frog", BubbleType::FrogOpen, 0, [](BubbleHandler* p) { return p->CoChangeFrogBubble(0.2f); }},
        {"turn", BubbleType::PlusTurn, 0, [](BubbleHandler* p) { return p->CoChangePlusMinusBubble(0.2f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BubbleHandler* piece = Piece(c.t, c.c);
        Run(c.start(piece));
        // Taken again for another record while the change waits.
        piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{3, 2, 5, 0}), BubbleState::Stay);
        // Three times the 0.2 s wait, so a change that wrongly went on would have finished by now.
        Seconds(0.6f);
        EXPECT_EQ(KindOf(piece), BubbleType::Normal);
        // Colour 5 cannot come from the interrupted changes: the repaint could give only 0 or 1,
        // the splash 0.
        EXPECT_EQ(piece->ColorCodeOf(), 5);
        EXPECT_EQ(Shown(piece->sprite), "bbl_orange");
        EXPECT_EQ(PaintEffectOf(piece), nullptr);

        // Given back to the pool while the change waits: its old record is left as it was.
        BubbleHandler* gone = Piece(c.t, c.c);
        // Holding the shared pointer keeps the old record alive and readable after the piece has
        // been given back.
        const std::shared_ptr<Data::Bubble> record = gone->bubbleInfo;
        Run(c.start(gone));
        // Copied after the start, not before, because the splash writes its colour during the
        // call: the record already holds 0 instead of 2 by now. What must not change is the record
        // from here on.
        const Data::Bubble before = *record;
        ZVPool::Abandon(gone->gameObject());
        Seconds(0.6f);
        EXPECT_EQ(*record, before);
    }
}

}  // namespace
