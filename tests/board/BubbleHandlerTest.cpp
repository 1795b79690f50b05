// The bubble piece: its look for every kind and code, its attachments and their
// removal, the collider, scores, trails, hit looks and the rotating-board rotations.
#include <algorithm>
#include <cctype>

#include "BoardFixture.h"
#include "board/PooledEffects.h"
#include "data/DataContainer.h"
#include "engine/render/SpriteCollection.h"
#include "engine/res/Resources.h"
#include "engine/tween/Tween.h"
#include "framework/ZVPool.h"

namespace {

using engine::Color;

// Most tests here set a piece up from a record and compare what its renderers, attachments and
// derived values show. The tests that step frames do it to see things that happen later, such as
// destruction, rotation or tweens.
class BubbleHandlerTest : public board_test::BoardTest {
protected:
    // The hit state is passed through to SetData, so the same helper gives a resting piece or one
    // that has just been hit. The cell matters where the look depends on the position, as with
    // covers and lego blocks.
    BubbleHandler* Piece(BubbleType t, int c, BubbleState hit = BubbleState::Stay, Point cell = {3, 2}) {
        auto* piece = ZVPool::GetItem<BubbleHandler>("Bubble", board->transform());
        piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{cell.x, cell.y, c, static_cast<int>(t)}), hit);
        return piece;
    }
    // Reads a disabled renderer as showing nothing, which is what an empty column in the tables
    // below stands for.
    static std::string Shown(const engine::Ref<engine::SpriteRenderer>& r) {
        return r && r->enabled() ? r->sprite : "";
    }
    // The pool template an attachment came from: its object is named after it.
    static std::string Attached(const BubbleHandler* piece) {
        // An attachment without an animator is held in etc, one with an animator in animator. The
        // first one found names the template, and a piece with neither gives an empty string.
        if (piece->etc) return piece->etc->name();
        if (piece->animator) return piece->animator->gameObject()->name();
        return "";
    }
};

// One row per kind or stage, checked over the three renderers and the attachment together, so a
// renderer left on by mistake fails as surely as a wrong sprite.
TEST_F(BubbleHandlerTest, EveryKindAndCodeShowsItsOwnLook) {
    struct Case {
        const char* name;
        BubbleType t;
        int c;
        std::string sprite, overlay, inner, attached, state;
    };
    // For crates and pinatas the code counts the hits left, so sprite numbers run the other way: a
    // crate with 2 shows bbl_wood01 and with 0 bbl_wood03. Code 99 is the placeholder for a colour
    // not yet drawn. An empty state means the animator's clip is not checked.
    const Case cases[] = {
        {"one colour", BubbleType::Normal, 3, "bbl_yellow", "", "", "", ""},
        {"two colours: the lower one with the higher as overlay", BubbleType::Normal, 31, "bbl_green", "bbl_fusion_yellow", "", "", ""},
        {"a random colour's placeholder", BubbleType::Normal, 99, "bubble_6", "", "", "", ""},
        {"a fusion placement's placeholder", BubbleType::Fusion, 99, "bbl_red", "bbl_fusion_orange", "", "", ""},
        {"a present ghost", BubbleType::GhostEnable, 5, "bbl_ghost_sky", "", "", "", ""},
        {"an absent ghost", BubbleType::GhostDisable, 4, "bbl_ghost_pink", "", "", "", ""},
        {"a ghost placeholder", BubbleType::GhostEnable, 99, "ghost", "", "", "", ""},
        {"a morph bubble over its colour", BubbleType::Morph, 2, "bbl_morph", "", "bbl_blue", "", ""},
        {"a plus bubble", BubbleType::Plus, 0, "bbl_plus", "", "bbl_red", "", ""},
        {"a minus bubble", BubbleType::Minus, 5, "bbl_minus", "", "bbl_orange", "", ""},
        {"a paint bubble's placeholder disc", BubbleType::Paint, 99, "bbl_paint", "", "bubble_6", "", ""},
        {"a bomb", BubbleType::Bomb, 0, "", "", "", "ReadyBomb", ""},
        {"a rocket", BubbleType::Rocket, 0, "", "", "", "Rocket", "idle"},
        {"a lightning", BubbleType::Lightning, 0, "icon_lightning", "", "", "ReadyShock", ""},
        {"a rainbow", BubbleType::Rainbow, 0, "icon_rainbow", "", "", "ReadyRainbow", ""},
        {"an intact crate", BubbleType::Wood, 2, "bbl_wood01", "", "", "", ""},
        {"a crate with one hit left", BubbleType::Wood, 0, "bbl_wood03", "", "", "", ""},
        {"a beach ball", BubbleType::Beachball, 0, "bbl_beachball", "", "", "", ""},
        {"honey", BubbleType::Honey, 0, "bbl_honey", "", "", "", ""},
        {"an intact pinata", BubbleType::Pinata, 1, "bbl_pinata1", "", "", "", ""},
        {"a hit pinata", BubbleType::Pinata, 0, "bbl_pinata2", "", "", "", ""},
        {"a cloud", BubbleType::Cloud, 0, "bbl_cloud", "", "", "", ""},
        {"a pink spike", BubbleType::Spike, 0, "", "", "", "PinkSpike", ""},
        {"an awake sleepy spike", BubbleType::SpikeEnable, 0, "", "", "", "SleepySpike", "awakeIdle"},
        {"a sleeping spike", BubbleType::SpikeDisable, 0, "", "", "", "SleepySpike", "sleepIdle"},
        {"a water bomb", BubbleType::WaterBomb, 0, "bbl_waterbomb", "", "", "WaterBombIdle", ""},
        {"the mother duck", BubbleType::Spinner, 0, "", "", "", "LoverDuck", "idle"},
        {"a rope", BubbleType::Rope, 0, "bbl_rope", "", "", "", ""},
        {"wings", BubbleType::Wing, 0, "", "", "", "WingBubble", "idle"},
        {"a bee", BubbleType::Bee, 0, "", "", "", "Bee", "idle"},
        {"a ladybird", BubbleType::Ladybird, 0, "", "", "", "Ladybug", "idle"},
        {"a rubber duck", BubbleType::RubberDuck, 2, "", "", "", "BabyLoverDuck", ""},
        {"a lego block", BubbleType::Lego, 0, "bbl_lego", "", "", "", ""},
        {"an open frog", BubbleType::FrogOpen, 0, "", "", "", "Frog", "idleOpen"},
        {"a closed frog", BubbleType::FrogClose, 0, "", "", "", "Frog", "idleClose"},
        {"a copy bubble", BubbleType::Copy, 0, "bbl_copy", "", "", "", ""},
        {"leaves", BubbleType::Leaves, 0, "bbl_leaves", "", "", "", ""},
        {"a plus-turn bubble", BubbleType::PlusTurn, 0, "bbl_plus_turn", "", "", "", ""},
        {"a minus-turn bubble", BubbleType::MinusTurn, 0, "bbl_minus_turn", "", "", "", ""},
        {"a water balloon", BubbleType::Waterballoon, 0, "bbl_waterballoon", "", "", "", ""},
        {"a carrot", BubbleType::Carrot, 0, "bbl_carrot", "", "", "", ""},
        {"an event bubble has no look", BubbleType::Event, 0, "", "", "", "", ""},
        {"neither has a wolf", BubbleType::Wolf, 0, "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BubbleHandler* piece = Piece(c.t, c.c);
        EXPECT_EQ(Shown(piece->sprite), c.sprite);
        EXPECT_EQ(Shown(piece->sprite2), c.overlay);
        EXPECT_EQ(Shown(piece->bubbleIn), c.inner);
        EXPECT_EQ(Attached(piece), c.attached);
        if (!c.state.empty()) {
            ASSERT_TRUE(piece->animator);
            EXPECT_EQ(piece->animator->currentStateName(), c.state);
        }
        EXPECT_EQ(piece->state, BubbleState::Stay);
        // Given back after each row, so a later row may get the same object again and would reveal
        // a look that was not fully reset.
        ZVPool::Abandon(piece->gameObject());
    }
}

// The tint tells apart pieces that share a sprite set: alpha 120/255 for an absent ghost and a
// random duck, grey for a fusion placeholder, plain white for the rest.
TEST_F(BubbleHandlerTest, TintsMarkAbsentGhostsPlaceholdersAndARandomDuck) {
    const Color faded{1, 1, 1, 120 / 255.0f};
    EXPECT_EQ(Piece(BubbleType::GhostEnable, 1)->sprite->color, Color::white());
    EXPECT_EQ(Piece(BubbleType::GhostDisable, 1)->sprite->color, faded);
    BubbleHandler* fusion = Piece(BubbleType::Fusion, 99);
    EXPECT_EQ(fusion->sprite->color, (Color{0.55f, 0.55f, 0.55f, 1}));
    EXPECT_EQ(fusion->sprite2->color, (Color{0.55f, 0.55f, 0.55f, 1}));

    // The duck is drawn by its attachment, so its sprite and tint are read from the handler on
    // etc, not from the piece's own renderer.
    auto duckSprite = [](BubbleHandler* piece) { return piece->etc->GetComponent<BabyLoverDuckHandler>()->sprite; };
    auto blue = duckSprite(Piece(BubbleType::RubberDuck, 2));
    EXPECT_EQ(blue->sprite, "duck_blue");
    EXPECT_EQ(blue->color, Color::white());
    // A random duck borrows the yellow sprite; the faded tint is what sets it apart from a real
    // yellow one.
    auto random = duckSprite(Piece(BubbleType::RubberDuck, 99));
    EXPECT_EQ(random->sprite, "duck_yellow");
    EXPECT_EQ(random->color, faded);
}

TEST_F(BubbleHandlerTest, ScoresAndTheMatchedColourComeFromTheRecord) {
    struct Case {
        BubbleType t;
        int c, match, drop, matchedColor;
    };
    // Scores follow the kind and not the colour: 3 and 31 both give 10 and 20. The matched colour
    // follows the code, with -1 for two colours because either half may match.
    const Case cases[] = {
        {BubbleType::Normal, 3, 10, 20, 3},
        {BubbleType::Normal, 31, 10, 20, -1},
        {BubbleType::Cloud, 0, 50, 10, 0},
        {BubbleType::RubberDuck, 4, 50, 100, 4},
        {BubbleType::Spinner, 0, 500, 500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.t) + " " + std::to_string(c.c));
        BubbleHandler* piece = Piece(c.t, c.c);
        // Set to a value other than zero first, so the zero checked below shows that the exchange
        // itself resets it.
        piece->effectTime = 3;
        piece->DoDataExchange();
        EXPECT_EQ(piece->GetPopScore(), c.match);
        EXPECT_EQ(piece->GetDropScore(), c.drop);
        EXPECT_EQ(piece->matchedColor, c.matchedColor);
        EXPECT_EQ(piece->effectTime, 0);
    }
}

// A bad code must be reported and must not index past a table. The piece stays usable, with no
// overlay and no inner disc.
TEST_F(BubbleHandlerTest, CodesOutsideTheLookTablesAreReportedAndShowNothing) {
    struct Case {
        BubbleType t;
        int c;
        const char* report;
    };
    // The number in the report is the one that was looked up, not always the code itself: 66 is
    // split first, so the message names 6. Wood, pinata and duck fail at the first code after
    // their last sprite: 3, 2 and 5.
    const Case cases[] = {
        {BubbleType::Normal, 100, "[ASSERT]_bubble_color_is_not_match_-_100"},
        {BubbleType::Fusion, 3, "[ASSERT]_SetFusion_color_is_error-_3"},
        {BubbleType::Normal, -1, "[ASSERT]_no_colour_sprite_for_code_-1"},
        {BubbleType::Normal, 7, "[ASSERT]_no_colour_sprite_for_code_7"},
        {BubbleType::Normal, 66, "[ASSERT]_no_colour_sprite_for_code_6"},
        {BubbleType::Wood, 3, "[ASSERT]_no_wood_stage_sprite_for_code_3"},
        {BubbleType::Pinata, 2, "[ASSERT]_no_pinata_stage_sprite_for_code_2"},
        {BubbleType::RubberDuck, 5, "[ASSERT]_no_rubber_duck_sprite_for_code_5"},
        {BubbleType::GhostEnable, 6, "[ASSERT]_no_ghost_sprite_for_code_6"},
        {BubbleType::Morph, 9, "[ASSERT]_no_colour_sprite_for_code_9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        // A new capture for each case, so a message from an earlier row cannot satisfy the check.
        engine::LogCapture log;
        BubbleHandler* piece = Piece(c.t, c.c);
        EXPECT_TRUE(log.Contains(c.report));
        EXPECT_EQ(Shown(piece->sprite2), "");
        EXPECT_EQ(Shown(piece->bubbleIn), "");
        // A bad Normal code keeps the sprite it had; a morph keeps its frame without the disc.
        if (c.t != BubbleType::Morph && c.c != 100) EXPECT_EQ(Shown(piece->sprite), "");
    }
}

// A null record is refused before anything is cleared: the piece keeps the record and the sprite
// it had.
TEST_F(BubbleHandlerTest, SettingUpWithoutARecordIsReportedAndChangesNothing) {
    BubbleHandler* piece = Piece(BubbleType::Normal, 2);
    engine::LogCapture log;
    piece->SetData(nullptr, BubbleState::Stay);
    EXPECT_TRUE(log.Contains("[ASSERT]_BubbleHandler__bubbleInfo_!=_null"));
    ASSERT_TRUE(piece->bubbleInfo);
    EXPECT_EQ(Shown(piece->sprite), "bbl_blue");
}

// Sprites and templates are looked up by name at run time, so a misspelt one would show only when
// its kind appears. This test goes through the tables and the listed names in one run.
TEST_F(BubbleHandlerTest, EverySpriteAndTemplateThePieceNamesExists) {
    std::vector<std::string> sprites(BubbleHandler::bubbleName.begin(), BubbleHandler::bubbleName.end());
    // The loop takes the addresses of these tables, so a table added to it must have the same type
    // as the others.
    for (const auto* table : {&BubbleHandler::bubbleName2, &BubbleHandler::bubbleFusionName, &BubbleHandler::bubbleGhostName})
        sprites.insert(sprites.end(), table->begin(), table->end());
    sprites.insert(sprites.end(), BubbleHandler::bubbleWoodName.begin(), BubbleHandler::bubbleWoodName.end());
    sprites.insert(sprites.end(), BubbleHandler::bubblePinataName.begin(), BubbleHandler::bubblePinataName.end());
    sprites.insert(sprites.end(), BubbleHandler::bubbleRubberDuckName.begin(), BubbleHandler::bubbleRubberDuckName.end());
    for (const auto& [kind, name] : BubbleHandler::_bubbleName) sprites.push_back(name);
    for (const char* s : {"bubble_6", "ghost", "particle_line01", "particle_line02", "particle_line03", "particle_line04"})
        sprites.push_back(s);
    for (const auto& s : sprites) EXPECT_NE(engine::SpriteCollection::FindSprite(s, "bubbles"), nullptr) << s;

    // Templates that the piece names in code rather than in a table; a new one has to be added
    // here by hand to be covered.
    for (const char* t : {"Bubble", "ReadyBomb", "ReadyShock", "ReadyRainbow", "PinkSpike", "WaterBombIdle", "BabyLoverDuck",
                          "Rocket", "SleepySpike", "WingBubble", "Bee", "Ladybug", "Frog", "LoverDuck", "Tail",
                          "MatchAnimation", "DropAnimation", "PaintChange", "CopyShine", "CopyCracker", "HoneyCrash",
                          "IronCrash", "WoodCrash", "BallCrash", "PinataBubbleCrash", "LadybugBubble",
                          "LadybugBubbleCrash", "LoverDuckCrash", "BurningBig", "BurningSmall", "LightningFull",
                          "WaterBombPang", "DefaultBoard"}) {
        // Really takes an object of each template, since being found is not enough: it also needs
        // a ZVRecycler.
        engine::GameObject* g = ZVPool::GetItem(t);
        ASSERT_NE(g, nullptr) << t;
        EXPECT_NE(g->GetComponent<ZVRecycler>(), nullptr) << t;
    }
}

TEST_F(BubbleHandlerTest, SettingUpAgainLeavesNoAttachmentOfTheOldKind) {
    BubbleHandler* piece = Piece(BubbleType::Bomb, 0);
    // A Ref reads as false once its object is destroyed, which lets the test tell hidden from
    // gone.
    engine::Ref<engine::GameObject> bomb = piece->etc;
    ASSERT_TRUE(bomb);
    // Kind 0 is a Normal bubble, here in colour 1. Removal has two steps: the old attachment is
    // inactive and unlinked on return, but it exists until the frame ends, so a pointer to it must
    // not be kept beyond that.
    piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{3, 2, 1, 0}), BubbleState::Stay);
    EXPECT_FALSE(piece->etc);
    EXPECT_FALSE(bomb->activeSelf()) << "hidden at once";
    Frames(1);
    EXPECT_FALSE(bomb) << "destroyed at the end of the frame";
    EXPECT_EQ(Shown(piece->sprite), "bbl_green");

    // The same for an attachment held through animator instead of etc.
    piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{3, 2, 0, static_cast<int>(BubbleType::FrogOpen)}), BubbleState::Stay);
    engine::Ref<engine::Animator> frog = piece->animator;
    piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{3, 2, 4, 0}), BubbleState::Stay);
    Frames(1);
    EXPECT_FALSE(frog);
    EXPECT_FALSE(piece->animator);
}

// The piece is loaded with an attachment, a trail, a shine and a running tween, so that one return
// to the pool has to clear them together.
TEST_F(BubbleHandlerTest, GivingAPieceBackResetsItsLookAndRemovesItsAttachments) {
    BubbleHandler* piece = Piece(BubbleType::Rocket, 0);
    piece->StartTail();
    piece->SetCopyShine();
    engine::Ref<engine::Animator> rocket = piece->animator;
    engine::Ref<TailParticleHandler> tail = piece->tailParticle;
    // At 5 s the move is far from done when the piece is given back.
    engine::Tween::LocalMove(piece->sprite->transform(), {1, 1, 0}, 5);
    // The order inside matters: finishing the tween puts the sprite at 1, 1, and the reset then
    // returns it to zero. The other way round, the next user of the piece would find its sprite
    // off centre.
    ZVPool::Abandon(piece->gameObject());
    EXPECT_EQ(piece->sprite->transform()->localPosition(), (engine::Vector3{0, 0, 0}))
        << "running tweens finish at once, then the look is reset";
    EXPECT_FALSE(piece->sprite->enabled());
    EXPECT_FALSE(piece->HasTail());
    EXPECT_FALSE(piece->copyShine);
    Frames(1);
    EXPECT_FALSE(rocket);
    EXPECT_FALSE(tail);
}

// GetAnimator passes the attachment on: the piece forgets it, so a later reset no longer removes
// it and the caller answers for it from then on.
TEST_F(BubbleHandlerTest, AHandedOverAnimatorOutlivesTheNextReset) {
    BubbleHandler* piece = Piece(BubbleType::Rocket, 0);
    engine::Animator* rocket = piece->GetAnimator();
    ASSERT_NE(rocket, nullptr);
    engine::Ref<engine::Animator> kept(rocket);
    EXPECT_FALSE(piece->animator);
    rocket->transform()->SetParent(nullptr);  // the puzzle launches it on its own
    // This reset would destroy the rocket if the piece still held it; a frame is run because
    // destruction shows only at its end.
    piece->InitBubble();
    Frames(1);
    EXPECT_TRUE(kept);
}

// The hit state is a request, not a state that lasts: the effect is played during SetData and the
// piece is back at Stay when the call returns.
TEST_F(BubbleHandlerTest, HitStatesPlayTheirHitLookOnceAndLeaveThePieceResting) {
    struct Case {
        BubbleType t;
        int c;
        BubbleState hit;
        const char* effect;
    };
    const Case cases[] = {
        {BubbleType::Wood, 1, BubbleState::Wood, "WoodCrash"},
        {BubbleType::Pinata, 0, BubbleState::Pinata, "PinataBubbleCrash"},
        {BubbleType::Normal, 2, BubbleState::Copy, "CopyCracker"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        BubbleHandler* piece = Piece(c.t, c.c, c.hit);
        EXPECT_EQ(piece->state, BubbleState::Stay);
        // Each case has an effect of its own, so effects still playing from an earlier case do not
        // disturb the count of one.
        const auto effects = ZVPool::GetUsingItems(c.effect);
        ASSERT_EQ(effects.size(), 1u);
        // Under the board and not under the piece, so the effect does not depend on the piece as
        // its parent. Its position is taken from the piece, 5 nearer to the viewer.
        EXPECT_EQ(effects[0]->transform()->parent(), board->transform()) << "under the piece's parent";
        const engine::Vector3 at = effects[0]->transform()->position();
        EXPECT_FLOAT_EQ(at.x, piece->transform()->position().x);
        EXPECT_FLOAT_EQ(at.z, piece->transform()->position().z - 5) << "in front of the board";
    }
    // The hit does not lower the code itself. The record already holds the hits left, and 1 gives
    // the middle crate.
    EXPECT_EQ(Shown(Piece(BubbleType::Wood, 1, BubbleState::Wood)->sprite), "bbl_wood02") << "the stage of its code";
}

// The flag is read when a piece is set up, so it has to be set before Piece is called.
TEST_F(BubbleHandlerTest, ColliderIsOnOnlyOnRotatingBoardsAndTheCentreKnowsItself) {
    BubbleHandler* normal = Piece(BubbleType::Normal, 0);
    EXPECT_FALSE(normal->collider->enabled());
    pc->isSpinner = true;
    BubbleHandler* spun = Piece(BubbleType::Normal, 0);
    EXPECT_TRUE(spun->collider->enabled());
    EXPECT_FLOAT_EQ(spun->collider->radius(), 0.5f);
    EXPECT_FALSE(spun->isCenterBubble);
    BubbleHandler* centre = Piece(BubbleType::Spinner, 0);
    EXPECT_TRUE(centre->isCenterBubble);

    pc->isSpinner = false;
    // Reuse on a normal board must undo both things a rotating board gave the centre: the mark and
    // the collider.
    centre->SetData(std::make_shared<Data::Bubble>(Data::Bubble{3, 2, 1, 0}), BubbleState::Stay);
    EXPECT_FALSE(centre->isCenterBubble) << "reused on a normal board it is an ordinary piece";
    EXPECT_FALSE(centre->collider->enabled());
}

TEST_F(BubbleHandlerTest, CoversStandAtDepthsThatNeverMatchTheirNeighbours) {
    struct Case {
        Point cell;
        float z;
    };
    // The depth comes from whether column and row are even: an even x brings the cover 0.01
    // forward, an even y 0.02. Cell 2, 2 gets both, -0.03, and 3, 3 neither, 0. Two covers side by
    // side thus never share a depth, which would leave their drawing order open.
    const Case cases[] = {{{2, 2}, -0.03f}, {{2, 3}, -0.01f}, {{3, 2}, -0.02f}, {{3, 3}, 0}};
    for (const auto& c : cases) {
        BubbleHandler* leaves = Piece(BubbleType::Leaves, 0, BubbleState::Stay, c.cell);
        EXPECT_FLOAT_EQ(leaves->sprite->transform()->localPosition().z, c.z) << c.cell;
    }
    EXPECT_FLOAT_EQ(Piece(BubbleType::Copy, 0, BubbleState::Stay, {2, 2})->sprite->transform()->localPosition().z, 0)
        << "bubbles keep their sprite at the piece";
}

// Pieces under a turning pivot would tilt with it, so they turn themselves back each frame. Three
// pieces under the same pivot show who does: a normal one, a lego block and a shot.
TEST_F(BubbleHandlerTest, OnARotatingBoardPiecesStayUprightWhileLegoBlocksTurnWithIt) {
    pc->isSpinner = true;
    auto* pivot = new engine::GameObject("spinner");
    pc->spinnerCenter = pivot;
    board->transform()->SetParent(pivot->transform());
    BubbleHandler* piece = Piece(BubbleType::Normal, 0);
    BubbleHandler* lego = Piece(BubbleType::Lego, 0);
    BubbleHandler* shot = Piece(BubbleType::Normal, 0);
    // The name is what exempts a shot; in kind and colour it equals the first piece.
    shot->objname = "shooter";
    // The pivot turns by 30 degrees and a frame is run, because the correction is made in the
    // piece's update and not when the pivot moves.
    pivot->transform()->SetLocalEulerAngles({0, 0, 30});
    Frames(1);
    EXPECT_NEAR(piece->transform()->eulerAngles().z, 0, 1e-4);
    EXPECT_NEAR(lego->transform()->eulerAngles().z, 30, 1e-4);
    EXPECT_NEAR(shot->transform()->eulerAngles().z, 30, 1e-4) << "shots are left alone";
    // A second angle shows that the correction follows the pivot and is not a fixed turn made
    // once.
    pivot->transform()->SetLocalEulerAngles({0, 0, 75});
    Frames(1);
    EXPECT_NEAR(piece->transform()->eulerAngles().z, 0, 1e-4);
}

// The angle of a lego block depends on three things together: a rotating board, the level number
// and the cell.
TEST_F(BubbleHandlerTest, SomeLegoBlocksStandTurnedOnTheirRotatingLevel) {
    // The postfix is shared by the whole program, so the old one is kept and put back at the end;
    // otherwise later tests would run with this one.
    const std::string previous = Root::GetPostfix();
    Root::SetPostfix("MASTER");
    Root::Reload();
    auto level = std::make_shared<Data::Level>();
    level->levelNumber = 39;
    Root::Data()->currentLevel = level;
    struct Case {
        bool spinner;
        int levelNumber;
        Point cell;
        float angle;
    };
    // The last three rows each change one condition of the first: another cell, another level, a
    // board that does not rotate. Any one of them leaves the block upright.
    const Case cases[] = {
        {true, 39, {5, 10}, -60}, {true, 39, {13, 10}, 60}, {true, 49, {12, 12}, 60},
        {true, 39, {6, 10}, 0},   {true, 40, {5, 10}, 0},   {false, 39, {5, 10}, 0},
    };
    for (const auto& c : cases) {
        pc->isSpinner = c.spinner;
        // The loop edits the same level object that Root holds as the current level, and does so
        // before the piece is set up, which is when the angle is chosen.
        level->levelNumber = c.levelNumber;
        BubbleHandler* lego = Piece(BubbleType::Lego, 0, BubbleState::Stay, c.cell);
        EXPECT_NEAR(lego->transform()->eulerAngles().z, c.angle, 1e-4) << c.levelNumber << " " << c.cell;
    }
    Root::Data()->currentLevel = nullptr;
    Root::SetPostfix(previous);
    Root::Reload();
}

// A piece owns at most one trail. Starting again uses the same one and wipes its points, so that
// no streak is drawn from where the piece was before.
TEST_F(BubbleHandlerTest, OneTrailAtATimeClearedOnEveryStart) {
    BubbleHandler* piece = Piece(BubbleType::Normal, 0);
    piece->StartTail();
    TailParticleHandler* tail = piece->tailParticle;
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->transform()->parent(), piece->transform());
    // Two moves with frames between them give the trail more than one point, so the later count of
    // 0 means something.
    piece->transform()->SetPosition({1, 0, 0});
    Frames(3);
    piece->transform()->SetPosition({2, 0, 0});
    Frames(1);
    EXPECT_GT(tail->tr->positionCount(), 1);
    piece->StartTail();
    EXPECT_EQ(piece->tailParticle, tail);
    EXPECT_EQ(tail->tr->positionCount(), 0);

    // The combo start enlarges only a trail that it creates itself. With one already present, the
    // scale is still 1 after 40 frames.
    piece->StartShooterComboTail();
    Frames(40);
    EXPECT_EQ(tail->transform()->localScale(), (engine::Vector3{1, 1, 1})) << "a trail already there is kept as it is";
    piece->StopTail();
    EXPECT_FALSE(piece->HasTail());

    // After StopTail there is none, so the same call now makes a new trail, which has reached
    // twice the size when the 40 frames are over.
    piece->StartShooterComboTail();
    Frames(40);
    EXPECT_EQ(piece->tailParticle->transform()->localScale(), (engine::Vector3{2, 2, 2}));
}

// The second call must find the shine of the first, or a copy bubble would collect one more on
// each call.
TEST_F(BubbleHandlerTest, ACopyBubbleGetsOneShine) {
    BubbleHandler* piece = Piece(BubbleType::Copy, 0);
    piece->SetCopyShine();
    CopyShineHandler* shine = piece->copyShine;
    piece->SetCopyShine();
    EXPECT_EQ(piece->copyShine, shine);
    EXPECT_FLOAT_EQ(shine->transform()->position().z, piece->transform()->position().z - 5);
}

// The wobble begins after a wait of up to 1.2 s, so it must be stopped by name, or it would go on
// turning a piece that is a cloud no longer.
TEST_F(BubbleHandlerTest, ACloudWobblesAfterAShortWaitAndStopsWhenItBecomesAnotherKind) {
    BubbleHandler* cloud = Piece(BubbleType::Cloud, 0);
    // The tween's id is the object's instance number followed by Cloud, so each cloud can be
    // stopped without touching the others. This string has to match the one the piece builds.
    const std::string id = std::to_string(cloud->gameObject()->GetInstanceID()) + "Cloud";
    EXPECT_FALSE(engine::Tween::IsTweening(id));
    Frames(75);  // beyond the longest wait of 1.2 s
    EXPECT_TRUE(engine::Tween::IsTweening(id));
    cloud->SetData(std::make_shared<Data::Bubble>(Data::Bubble{3, 2, 0, 0}), BubbleState::Stay);
    EXPECT_FALSE(engine::Tween::IsTweening(id));
    // Frames are run after the change to catch a wobble that starts late or leaves the sprite
    // tilted.
    Frames(30);
    EXPECT_EQ(cloud->sprite->transform()->localEulerAngles(), (engine::Vector3{0, 0, 0}));
}

}  // namespace

namespace {

// Needs nothing beyond the plain board, so it adds no helpers.
class BubbleSmokeTest : public board_test::BoardTest {};

TEST_F(BubbleSmokeTest, ASmokePuffPlaysInFrontOfThePieceAndClearsItselfAway) {
    // Steps of 0.1 s, so the eight frames below cover 0.8 s, enough for the puff to play out and
    // be removed.
    clock().SetDelta(0.1);
    auto* piece = ZVPool::GetItem<BubbleHandler>("Bubble", board->transform());
    piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{1, 1, 0, 0}), BubbleState::Stay);
    piece->PlaySmoke();
    engine::ParticleSystem* puff = nullptr;
    // PlaySmoke returns nothing to hold on to, so the puff is looked for among the piece's
    // children.
    for (auto* child : piece->transform()->Children())
        if (auto* ps = child->gameObject()->GetComponent<engine::ParticleSystem>()) puff = ps;
    ASSERT_NE(puff, nullptr);
    // The raw pointer would dangle once the puff is destroyed; the Ref can still be asked after
    // that.
    engine::Ref<engine::GameObject> alive(puff->gameObject());
    EXPECT_TRUE(puff->isPlaying());
    EXPECT_FLOAT_EQ(puff->transform()->localPosition().z, -5);
    Frames(8);
    EXPECT_FALSE(alive);
}

}  // namespace
