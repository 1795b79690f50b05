// The look tables of a bubble piece and the look of every kind.
#include <cstddef>

#include "board/BubbleColor.h"
#include "board/BubbleHandler.h"
#include "board/PooledEffects.h"
#include "engine/core/GameObject.h"
#include "framework/Debugger.h"

using Zorvane::Diagnostics::Debugger;

// Read through KindSprite. Kinds whose picture depends on the record's code, such as Normal, Wood
// and Pinata, have no entry here, so asking KindSprite for one of them asserts and gives an empty
// name.
const std::map<BubbleType, std::string> BubbleHandler::_bubbleName{
    {BubbleType::Lego, "bbl_lego"},
    {BubbleType::Copy, "bbl_copy"},
    {BubbleType::Spike, "bbl_spike_pink"},
    {BubbleType::Morph, "bbl_morph"},
    {BubbleType::Lightning, "icon_lightning"},
    {BubbleType::Bomb, "booster_bomb"},
    {BubbleType::Rainbow, "icon_rainbow"},
    {BubbleType::Rocket, "icon_rocket"},
    {BubbleType::Honey, "bbl_honey"},
    {BubbleType::Cloud, "bbl_cloud"},
    {BubbleType::Plus, "bbl_plus"},
    {BubbleType::Minus, "bbl_minus"},
    {BubbleType::Paint, "bbl_paint"},
    {BubbleType::Beachball, "bbl_beachball"},
    {BubbleType::Rope, "bbl_rope"},
    {BubbleType::FrogOpen, "bbl_frog_open"},
    {BubbleType::FrogClose, "bbl_frog_close"},
    {BubbleType::Leaves, "bbl_leaves"},
    {BubbleType::Wing, "img_wing"},
    {BubbleType::PlusTurn, "bbl_plus_turn"},
    {BubbleType::MinusTurn, "bbl_minus_turn"},
    {BubbleType::Bee, "creator_bee"},
    {BubbleType::Ladybird, "creator_ladybird"},
    {BubbleType::SpikeEnable, "bbl_sleepyspike"},
    {BubbleType::SpikeDisable, "bbl_sleepingspike"},
    {BubbleType::WaterBomb, "bbl_waterbomb"},
    {BubbleType::Waterballoon, "bbl_waterballoon"},
    {BubbleType::Carrot, "bbl_carrot"},
};

const std::map<BubbleType, engine::Vector3> BubbleHandler::_animatorPosition{
    {BubbleType::Lightning, {-0.008f, -0.03f, -0.1f}},
    {BubbleType::Rocket, {-0.003f, -0.036f, -0.1f}},
    {BubbleType::Rainbow, {0, 0, -0.1f}},
    {BubbleType::Bomb, {-0.003f, -0.036f, -0.1f}},
};

const std::map<BubbleType, engine::Vector3> BubbleHandler::_animatorScale{
    {BubbleType::Lightning, {1, 1, 1}},
    {BubbleType::Rocket, {1, 1, 1}},
    {BubbleType::Rainbow, {1, 1, 1}},
    {BubbleType::Bomb, {1, 1, 1}},
};

// The index is the colour digit of a record's code: 0 is red, 5 is orange. Reordering the entries
// would recolour every board that stores these codes. Digits 6 to 9 have no sprite.
const std::array<std::string, 6> BubbleHandler::bubbleName{"bbl_red",    "bbl_green",  "bbl_blue",
                                                           "bbl_yellow", "bbl_purple", "bbl_orange"};
const std::array<std::string, 6> BubbleHandler::bubbleName2{"bbl_red_2",    "bbl_green_2",  "bbl_blue_2",
                                                            "bbl_yellow_2", "bbl_purple_2", "bbl_orange_2"};
// The overlay for the second half of a two-colour bubble. It must keep the colour order of
// bubbleName, because both are indexed with digits of the same code.
const std::array<std::string, 6> BubbleHandler::bubbleFusionName{
    "bbl_fusion_red", "bbl_fusion_green", "bbl_fusion_blue", "bbl_fusion_yellow", "bbl_fusion_purple", "bbl_fusion_orange"};
const std::array<std::string, 6> BubbleHandler::bubbleGhostName{"bbl_ghost_red",    "bbl_ghost_green", "bbl_ghost_blue",
                                                                "bbl_ghost_orange", "bbl_ghost_pink",  "bbl_ghost_sky"};
// Indexed by the stage in the record's code, and the numbers in the names run the other way: stage
// 0 shows bbl_wood03 and stage 2 shows bbl_wood01.
const std::array<std::string, 3> BubbleHandler::bubbleWoodName{"bbl_wood03", "bbl_wood02", "bbl_wood01"};
const std::array<std::string, 2> BubbleHandler::bubblePinataName{"bbl_pinata2", "bbl_pinata1"};
// There are only five ducks, so code 5, which is orange for a plain bubble, has no duck and
// asserts.
const std::array<std::string, 5> BubbleHandler::bubbleRubberDuckName{"duck_red", "duck_green", "duck_blue", "duck_yellow",
                                                                     "duck_purple"};

namespace {

// Stands in for a bubble whose code is ColorCode::Random, where no single colour can be shown yet.
constexpr const char* placeholderBubble = "bubble_6";
constexpr const char* placeholderGhost = "ghost";
const engine::Color fusionPlaceholderTint{0.55f, 0.55f, 0.55f, 1};
// About 47 percent opaque. Used for a ghost that is away and for a duck with a random colour.
const engine::Color faded{1, 1, 1, 120 / 255.0f};

// A code outside its table has no look: reported, and no sprite shown.
template <std::size_t N>
std::string Pick(const std::array<std::string, N>& table, int code, const char* what) {
    // The sign is tested before the cast, since a negative code would turn into a huge unsigned
    // index. ColorCodeOf gives -1 for a piece without a record, and that ends in the assert below.
    if (code >= 0 && static_cast<std::size_t>(code) < N) return table[static_cast<std::size_t>(code)];
    Debugger::Assert(false, std::string("no ") + what + " sprite for code " + std::to_string(code));
    return {};
}

BubbleType KindOf(int t) { return static_cast<BubbleType>(t); }

}  // namespace

// The empty name returned on failure is a signal to callers: ShowSprite ignores it and leaves the
// renderer as it was.
std::string BubbleHandler::KindSprite(BubbleType kind) {
    auto it = _bubbleName.find(kind);
    if (it != _bubbleName.end()) return it->second;
    Debugger::Assert(false, "no sprite for kind " + ToString(kind));
    return {};
}

std::string BubbleHandler::ColorSprite(int c) { return Pick(bubbleName, c, "colour"); }

// Changes picture and visibility but not colour or position, so a tint or offset set by one look
// stays on the renderer until something else resets it.
void BubbleHandler::ShowSprite(const std::string& name) {
    if (!sprite || name.empty()) return;
    sprite->SetSprite(name);
    sprite->SetEnabled(true);
}

// Draws the coloured disc for kinds that have both a colour and a picture of their own: the disc
// goes on bubbleIn, while the kind's sprite goes on the main renderer.
void BubbleHandler::ShowInnerDisc() {
    if (!bubbleIn) return;
    const int c = ColorCodeOf();
    const std::string name = c == ColorCode::Random ? placeholderBubble : ColorSprite(c);
    if (name.empty()) return;
    bubbleIn->SetSprite(name);
    bubbleIn->SetEnabled(true);
}

// Chooses the look from the record's kind alone; the setters then read the code for colour or
// stage. It only adds a look and removes nothing, so whatever an earlier look left must be cleared
// before the call. A kind without a case changes nothing, so a new kind needs its own case here.
void BubbleHandler::BuildLook() {
    switch (KindOf(Kind())) {
        case BubbleType::Normal: SetNormal(); break;
        case BubbleType::Fusion: SetFusion(); break;
        case BubbleType::GhostEnable:
        case BubbleType::GhostDisable: SetGhost(); break;
        case BubbleType::Morph: SetMorph(); break;
        case BubbleType::Plus: SetPlus(); break;
        case BubbleType::Minus: SetMinus(); break;
        case BubbleType::Paint: SetPaint(); break;
        case BubbleType::Bomb: SetBomb(); break;
        case BubbleType::Rocket: SetRocket(); break;
        case BubbleType::Lightning: SetLightning(); break;
        case BubbleType::Rainbow: SetRainbow(); break;
        case BubbleType::Wood: SetWood(); break;
        case BubbleType::Beachball: SetBeachball(); break;
        case BubbleType::Honey: SetHoney(); break;
        case BubbleType::Pinata: SetPinata(); break;
        case BubbleType::Cloud: SetCloud(); break;
        case BubbleType::Spike: SetSpike(); break;
        case BubbleType::SpikeEnable:
        case BubbleType::SpikeDisable: SetSleepySpike(); break;
        case BubbleType::WaterBomb: SetWaterBomb(); break;
        case BubbleType::Spinner:
            // OnContactBegin skips a piece with this flag, so the edge of a rotating board can't
            // knock its own centre off.
            isCenterBubble = true;
            SetSpinner();
            break;
        case BubbleType::Rope: SetRope(); break;
        case BubbleType::Wing: SetWing(); break;
        case BubbleType::Bee: SetCreateBee(); break;
        case BubbleType::Ladybird: SetCreateLadybird(); break;
        case BubbleType::RubberDuck: SetRubberDuck(); break;
        case BubbleType::Lego: SetLego(); break;
        case BubbleType::FrogOpen:
        case BubbleType::FrogClose: SetFrog(); break;
        case BubbleType::Copy:
        case BubbleType::Leaves:
        case BubbleType::PlusTurn:
        case BubbleType::MinusTurn:
        case BubbleType::Waterballoon:
        // These kinds need nothing beyond their table sprite, so each must keep its entry in
        // _bubbleName.
        case BubbleType::Carrot: ShowSprite(KindSprite(KindOf(Kind()))); break;
        case BubbleType::Event:
        case BubbleType::Wolf:
        case BubbleType::WolfNeighbor: break;  // no look at all
    }
}

// A code up to 9 is one colour. A larger one holds two, with the smaller colour in the units, as
// CoChangePaintBubble writes it: colours 1 and 3 give 31, drawn as bbl_green under the overlay
// bbl_fusion_yellow.
void BubbleHandler::SetNormal() {
    const int c = ColorCodeOf();
    if (c > ColorCode::Random) {
        Debugger::Assert(false, "bubble color is not match - " + std::to_string(c));
        if (sprite) sprite->SetEnabled(true);
        return;
    }
    // Must come before the code is split into halves, because the random code is itself above 9
    // and would be read as two colours.
    if (c == ColorCode::Random) {
        ShowSprite(placeholderBubble);
        return;
    }
    // The single-colour path leaves sprite2 alone, which is why CoChangePaintBubble switches the
    // overlay off before calling this for a bubble reduced to one colour.
    if (c <= 9) {
        ShowSprite(ColorSprite(c));
        return;
    }
    const std::string lower = ColorSprite(ColorCode::Lower(c));
    const std::string higher = Pick(bubbleFusionName, ColorCode::Higher(c), "two-colour overlay");
    // Both halves are looked up before either is shown, so a bad digit never leaves a half-drawn
    // bubble.
    if (lower.empty() || higher.empty()) return;
    ShowSprite(lower);
    if (sprite2) {
        sprite2->SetSprite(higher);
        sprite2->SetEnabled(true);
    }
}

// Only the random code is valid here, as a bubble with two known colours is a Normal record with a
// two-digit code. The greyed red and orange halves are a placeholder, not its real colours.
void BubbleHandler::SetFusion() {
    const int c = ColorCodeOf();
    if (c != ColorCode::Random) {
        Debugger::Assert(false, "SetFusion color is error- " + std::to_string(c));
        return;
    }
    ShowSprite("bbl_red");
    if (sprite) sprite->color = fusionPlaceholderTint;
    if (sprite2) {
        sprite2->SetSprite("bbl_fusion_orange");
        sprite2->color = fusionPlaceholderTint;
        sprite2->SetEnabled(true);
    }
}

void BubbleHandler::SetGhost() {
    const int c = ColorCodeOf();
    const std::string name = c == ColorCode::Random ? placeholderGhost : Pick(bubbleGhostName, c, "ghost");
    if (name.empty()) return;
    ShowSprite(name);
    // The same two end colours as the fade in CoChangeGhostBubble, so a rebuilt ghost looks just
    // like one that has finished changing.
    if (sprite) sprite->color = Kind() == static_cast<int>(BubbleType::GhostEnable) ? engine::Color::white() : faded;
}

// The disc and the shell sit on separate renderers, which lets CoChangeMorphBubble shrink and
// recolour bubbleIn without touching the shell.
void BubbleHandler::SetMorph() {
    ShowInnerDisc();
    ShowSprite(KindSprite(BubbleType::Morph));
}

void BubbleHandler::SetPlus() {
    ShowInnerDisc();
    ShowSprite(KindSprite(BubbleType::Plus));
}

void BubbleHandler::SetMinus() {
    ShowInnerDisc();
    ShowSprite(KindSprite(BubbleType::Minus));
}

void BubbleHandler::SetPaint() {
    ShowInnerDisc();
    ShowSprite(KindSprite(BubbleType::Paint));
}

// The look comes entirely from the attachment; the piece's own sprite is not set.
void BubbleHandler::SetBomb() { AttachEtc("ReadyBomb"); }

void BubbleHandler::SetRocket() { AttachAnimator("Rocket", "idle"); }

void BubbleHandler::SetLightning() {
    ShowSprite("icon_lightning");
    AttachEtc("ReadyShock");
}

void BubbleHandler::SetRainbow() {
    ShowSprite("icon_rainbow");
    // Brings the icon 0.1 towards the viewer. This moves the sprite's own transform, so the offset
    // outlasts the look until it is reset.
    if (sprite) sprite->transform()->SetLocalPosition({0, 0, -0.1f});
    AttachEtc("ReadyRainbow");
}

// For wood the record's code is a stage, not a colour; only 0 to 2 have a sprite.
void BubbleHandler::SetWood() { ShowSprite(Pick(bubbleWoodName, ColorCodeOf(), "wood stage")); }

void BubbleHandler::SetBeachball() { ShowSprite(KindSprite(BubbleType::Beachball)); }

void BubbleHandler::SetHoney() { ShowSprite(KindSprite(BubbleType::Honey)); }

void BubbleHandler::SetPinata() { ShowSprite(Pick(bubblePinataName, ColorCodeOf(), "pinata stage")); }

void BubbleHandler::SetCloud() {
    ShowSprite("bbl_cloud");
    if (sprite) sprite->transform()->SetLocalPosition({0, 0, -0.1f});
    // The look can be rebuilt on a piece that is already a cloud. Without this stop a second
    // wobble would run beside the first. The name must match the one given to StartCoroutine.
    StopCoroutine("CoCloudAnimation");
    StartCoroutine(CoCloudAnimation(), "CoCloudAnimation");
}

void BubbleHandler::SetSpike() { AttachEtc("PinkSpike"); }

// Starts directly in the resting clip of the current state. CoChangeSpikeBubble ends on the same
// two clips, so the names must stay in step with it.
void BubbleHandler::SetSleepySpike() {
    AttachAnimator("SleepySpike", Kind() == static_cast<int>(BubbleType::SpikeEnable) ? "awakeIdle" : "sleepIdle");
}

void BubbleHandler::SetWaterBomb() {
    ShowSprite("bbl_waterbomb");
    AttachEtc("WaterBombIdle");
}

void BubbleHandler::SetSpinner() {
    // If the template can't be attached, animator keeps its previous value and nothing is played.
    engine::GameObject* g = Attach("LoverDuck", {0, 0, 0});
    if (!g) return;
    animator = g->GetComponent<engine::Animator>();
    if (animator) animator->Play("idle");
}

void BubbleHandler::SetRope() {
    ShowSprite("bbl_rope");
    if (sprite) sprite->transform()->SetLocalPosition({0, 0, -0.1f});
}

void BubbleHandler::SetWing() { AttachAnimator("WingBubble", "idle"); }

void BubbleHandler::SetCreateBee() { AttachAnimator("Bee", "idle"); }

void BubbleHandler::SetCreateLadybird() { AttachAnimator("Ladybug", "idle"); }

// The picture belongs to the attached duck, not to the piece's sprite, so it is set through the
// object AttachEtc has just stored in etc. A random code shows a faded yellow duck.
void BubbleHandler::SetRubberDuck() {
    AttachEtc("BabyLoverDuck");
    auto* duck = etc ? etc->GetComponent<BabyLoverDuckHandler>() : nullptr;
    if (!duck) return;
    const int c = ColorCodeOf();
    if (c == ColorCode::Random) {
        duck->SetSprite("duck_yellow", faded);
        return;
    }
    const std::string name = Pick(bubbleRubberDuckName, c, "rubber duck");
    if (!name.empty()) duck->SetSprite(name, engine::Color::white());
}

void BubbleHandler::SetLego() {
    ShowSprite("bbl_lego");
    // On a rotating board SetLegoRotate decides the angle. Elsewhere the world angles are zeroed,
    // so the brick stands straight even under a turned parent.
    if (isSpinner) SetLegoRotate();
    else transform()->SetEulerAngles({0, 0, 0});
}

// Uses the resting clips that CoChangeFrogBubble finishes with, so a rebuild between shots shows
// the same open or closed frog.
void BubbleHandler::SetFrog() {
    AttachAnimator("Frog", Kind() == static_cast<int>(BubbleType::FrogOpen) ? "idleOpen" : "idleClose");
}
