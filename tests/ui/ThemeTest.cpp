// Themes from a settings resource of their own: registering applies the current theme,
// a new name re-applies every themed object (shown or hidden, coloured, moved from
// where it was placed), sprite collections pair across themes, and the press feedback
// takes a theme's colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/res/Resources.h"
#include "support/EngineFixture.h"
#include "ui/UIColorUpDown.h"
#include "ui/ZVTheme.h"
#include "ui/ZVThemeBitmapText.h"
#include "ui/ZVThemeColorUpDown.h"
#include "ui/ZVThemeDefault.h"
#include "ui/ZVThemeHelper.h"
#include "ui/ZVThemeSprite.h"
#include "ui/ZVThemeText.h"

using namespace engine;
using testing_support::ExpectVector;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Compared with a small tolerance because some of these colours are the end of a tween.
void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// Fills only the fields that each kind of entry shares; callers set the kind's own fields, such as
// a sprite name or a down colour, on the returned pointer. An entry may be put into several
// objects, since it is held by a shared pointer.
template <typename T = ThemeItem>
std::shared_ptr<T> Entry(const std::string& theme, Color color, Vector2 offset = {}, bool enabled = true) {
    auto e = std::make_shared<T>();
    e->themeName = theme;
    e->color = color;
    e->offset = offset;
    e->enabled = enabled;
    return e;
}

// Two themes, "Day" first, whose collections pair "dayA"/"nightA" and "dayB"/"nightB".
class ThemeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp writes the generated name into this buffer, so it has to be a writable array and
        // not a literal.
        char name[] = "/tmp/themetestXXXXXX";
        dir = mkdtemp(name);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the root is pointed at it.
        std::ofstream(dir + "/ZVThemeSettings.json") << R"({ "type": "ZVTheme", "themeInfos": [
            { "themeName": "Day", "collections": ["dayA", "dayB"] },
            { "themeName": "Night", "collections": ["nightA", "nightB"] } ] })";
        Resources::SetRoot(dir);
    }
    void TearDown() override {
        // The engine goes down while its resource root still exists; the root is reset next, and
        // the directory is removed last.
        EngineTest::TearDown();
        Resources::SetRoot("");
        std::filesystem::remove_all(dir);
    }
    // A themed sprite placed at (2, 3, 0), activated only once its entries are in.
    ZVThemeSprite* ThemedSprite(const std::string& name, GameObject* parent = nullptr) {
        auto* g = new GameObject(name);
        if (parent) g->transform()->SetParent(parent->transform(), false);
        // Activation registers the object and applies the current theme on the spot, so entries
        // added afterwards would miss that first pass.
        g->SetActive(false);
        // This has to be set before activation, because theme offsets are counted from the
        // position where the object was placed.
        g->transform()->SetLocalPosition({2, 3, 0});
        g->AddComponent<SpriteRenderer>()->SetSprite("dayA", "panel");
        return g->AddComponent<ZVThemeSprite>();
    }

    std::string dir;
    LogCapture log;
};

// The offset is added to the placed position, (2, 3) + (0.5, -1) = (2.5, 2), and not to wherever
// the last theme left the object. Adding it up would give (3, 1) after the first round.
TEST_F(ThemeTest, ThemesShowHideAndMoveFromThePlacedPositionNeverAddingUp) {
    ZVThemeSprite* themed = ThemedSprite("panel");
    themed->useOffset = true;
    themed->themeItems = {Entry<ThemeItemSprite>("Day", kRed, {0.5f, -1}),
                          Entry<ThemeItemSprite>("Night", kBlue, {}, false)};
    themed->gameObject()->SetActive(true);
    EXPECT_EQ(ZVThemeHelper::ThemeName(), "Day") << "the first authored theme is current";
    ExpectColor(themed->GetComponent<SpriteRenderer>()->color, kRed, "registering applies the current theme");
    ExpectVector(themed->transform()->localPosition(), {2.5f, 2, 0}, "placed position plus the offset");

    // An object hidden by a theme has to stay in the registry, or the next theme could not show it
    // again. The second round catches changes that pile up.
    for (int round = 0; round < 2; ++round) {
        ZVThemeHelper::ThemeName("Night");
        EXPECT_FALSE(themed->gameObject()->activeSelf()) << "hidden by the night theme";
        EXPECT_FALSE(themed->Change("Night")) << "a hiding entry reports false";
        ZVThemeHelper::ThemeName("Day");
        EXPECT_TRUE(themed->gameObject()->activeSelf()) << "shown again";
        ExpectColor(themed->GetComponent<SpriteRenderer>()->color, kRed, "coloured again");
        ExpectVector(themed->transform()->localPosition(), {2.5f, 2, 0}, "still one offset from the placed position");
    }
    EXPECT_EQ(themed->ThemeName(), "Day");
}

TEST_F(ThemeTest, TheSameNameChangesNothingAndAnObjectWithoutAnEntryKeepsItsLook) {
    ZVThemeSprite* themed = ThemedSprite("panel");
    themed->themeItems = {Entry<ThemeItemSprite>("Day", kRed), Entry<ThemeItemSprite>("Night", kBlue)};
    themed->gameObject()->SetActive(true);
    // This object has no entry for the current theme, so registering leaves it alone.
    ZVThemeSprite* unthemed = ThemedSprite("other");
    unthemed->themeItems = {Entry<ThemeItemSprite>("Night", kBlue)};
    unthemed->GetComponent<SpriteRenderer>()->color = kRed;
    unthemed->gameObject()->SetActive(true);

    // White is in neither entry, so it would be overwritten if the same name applied the theme
    // again.
    themed->GetComponent<SpriteRenderer>()->color = Color::white();
    ZVThemeHelper::ThemeName("Day");
    ExpectColor(themed->GetComponent<SpriteRenderer>()->color, Color::white(), "the current name again is not re-applied");
    ExpectColor(unthemed->GetComponent<SpriteRenderer>()->color, kRed, "no entry for the day theme: as it was");
    // Change reports false for a missing entry as well as for a hiding one, so a caller cannot
    // tell the two apart by the result.
    EXPECT_FALSE(unthemed->Change("Day"));
}

// The objects here have night entries only, so they come up as dayA/panel and change for the first
// time with the switch.
TEST_F(ThemeTest, SpritesShowTheEntrysSpriteOrTheirOwnNameFromTheEntrysCollection) {
    ZVThemeSprite* named = ThemedSprite("named");
    auto night = Entry<ThemeItemSprite>("Night", kBlue);
    night->collection = "nightA";
    night->spriteName = "moon";
    named->themeItems = {night};
    named->gameObject()->SetActive(true);
    ZVThemeSprite* keepsName = ThemedSprite("keepsName");
    // No sprite name is set in this entry, so the object takes its own name, panel, to the new
    // collection.
    auto nightB = Entry<ThemeItemSprite>("Night", kBlue);
    nightB->collection = "nightB";
    keepsName->themeItems = {nightB};
    keepsName->gameObject()->SetActive(true);
    ZVThemeSprite* fixed = ThemedSprite("fixed");
    // The flag holds back the collection and the sprite, but not the colour. The entry is the same
    // shared one that turns the first object into nightA/moon.
    fixed->dontChangeSprite = true;
    fixed->themeItems = {night};
    fixed->gameObject()->SetActive(true);

    ZVThemeHelper::ThemeName("Night");
    EXPECT_EQ(named->GetComponent<SpriteRenderer>()->collection + "/" + named->GetComponent<SpriteRenderer>()->sprite, "nightA/moon");
    EXPECT_EQ(keepsName->GetComponent<SpriteRenderer>()->collection + "/" + keepsName->GetComponent<SpriteRenderer>()->sprite, "nightB/panel");
    EXPECT_EQ(fixed->GetComponent<SpriteRenderer>()->collection + "/" + fixed->GetComponent<SpriteRenderer>()->sprite, "dayA/panel");
    ExpectColor(fixed->GetComponent<SpriteRenderer>()->color, kBlue, "a fixed sprite still takes the colour");
}

// A collection is found by its index in the theme that lists it, and the result is the one at the
// same index in the wanted theme: dayB is second in Day, so Night gives nightB. It works in both
// directions, and a name that cannot be paired comes back unchanged.
TEST_F(ThemeTest, CollectionsPairByTheirPlaceInTheThemes) {
    const struct {
        const char* theme;
        const char* current;
        const char* expected;
        const char* warning;
    } cases[] = {
        {"Night", "dayB", "nightB", nullptr},
        {"Day", "nightA", "dayA", nullptr},
        {"Dusk", "dayA", "dayA", nullptr},
        {"Night", "elsewhere", "elsewhere", "Can't find pair theme collection."},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that a warning can only come from the lookup just made.
        log.Clear();
        EXPECT_EQ(ZVTheme::Instance()->GetCollection(c.theme, c.current), c.expected) << c.theme << " " << c.current;
        // A null warning means that the log is not checked for that case, not that it must be
        // empty.
        if (c.warning) EXPECT_TRUE(log.Contains(c.warning)) << c.current;
    }
    EXPECT_TRUE(ZVThemeHelper::ContainsTheme("Night"));
    EXPECT_FALSE(ZVThemeHelper::ContainsTheme("Dusk"));
    // A settings object without themes takes another way out, with its own warning, and still
    // returns the name it was given.
    ZVTheme none;
    EXPECT_EQ(none.GetCollection("Night", "dayA"), "dayA");
    EXPECT_TRUE(log.Contains("Can't find theme item."));
}

// Several kinds can sit on one object and each applies its own entry. Two of them write to the
// same label, so the order in which they are applied decides the colour.
TEST_F(ThemeTest, EachKindColoursWhatItThemes) {
    auto* g = new GameObject("kinds");
    g->SetActive(false);
    auto* label = g->AddComponent<TextMesh>();
    // Added before the plain text kind, so its red is overwritten by the blue that follows.
    auto* bitmap = g->AddComponent<ZVThemeBitmapText>();
    auto* plain = g->AddComponent<ZVThemeText>();
    auto* plainOnly = g->AddComponent<ZVThemeDefault>();
    bitmap->themeItems = {Entry("Night", kRed)};
    plain->themeItems = {Entry("Night", kBlue)};
    plainOnly->themeItems = {Entry("Night", kRed)};
    g->SetActive(true);

    ZVThemeHelper::ThemeName("Night");
    ExpectColor(label->color, kBlue, "both text kinds colour the label; the later one applied last");
    ExpectColor(plainOnly->Color(), {0, 0, 0, 0}, "the default kind has no colour");
    // True means that an enabled entry was found and applied, even though this kind has nothing to
    // colour.
    EXPECT_TRUE(plainOnly->Change("Night"));
    // A direct call applies this one component alone, so its colour now wins.
    bitmap->Change("Night");
    ExpectColor(label->color, kRed, "the bitmap-text kind");
}

// The theme replaces the two colours that the feedback moves between, and the press and release
// that follow have to end on the new ones.
TEST_F(ThemeTest, ThePressFeedbackTakesTheThemesColoursAndPressesWithThem) {
    auto* b = new GameObject("button");
    b->SetActive(false);
    auto* sprite = b->AddComponent<SpriteRenderer>();
    auto* feedback = b->AddComponent<UIColorUpDown>();
    feedback->tweenDuration = 0.1f;
    auto* themed = b->AddComponent<ZVThemeColorUpDown>();
    // The common colour field serves as the up colour; the down colour is a field of this kind
    // only.
    auto night = Entry<ThemeItemColorUpDown>("Night", kBlue);
    night->downColor = kRed;
    themed->themeItems = {night};
    b->SetActive(true);
    // One frame lets the components start before the theme changes their colours.
    Frames(1);

    ZVThemeHelper::ThemeName("Night");
    ExpectColor(feedback->upColor, kBlue, "up colour");
    // No frame runs between the switch and this check, so the colour is set directly and not
    // tweened.
    ExpectColor(sprite->color, kBlue, "the target takes the theme's up colour at once");
    feedback->OnDown(nullptr);
    // Twelve frames of 1/60 s are 0.2 s, twice the tween's 0.1 s, so the end colour has been
    // reached.
    Frames(12);
    ExpectColor(sprite->color, kRed, "pressed: the theme's down colour");
    feedback->OnUp(nullptr);
    Frames(12);
    ExpectColor(sprite->color, kBlue, "released: back to the theme's up colour");
}

// Showing the parent activates its children, and they register while the registry is still being
// walked. The pass has to bear this growth, reach the entries behind the parent and leave the new
// ones themed as well.
TEST_F(ThemeTest, ObjectsAThemeShowsMayRegisterWhileItIsApplied) {
    auto* parent = new GameObject("parent");
    parent->SetActive(false);
    auto* shown = parent->AddComponent<ZVThemeDefault>();
    shown->themeItems = {Entry("Day", Color::white(), {}, false), Entry("Night", Color::white())};
    parent->SetActive(true);
    EXPECT_FALSE(parent->activeSelf()) << "the day theme hides it";
    // Registered behind the parent, so it is reached only after the children have joined; a pass
    // cut short by them would leave it white.
    ZVThemeSprite* later = ThemedSprite("registered after the parent");
    later->themeItems = {Entry<ThemeItemSprite>("Night", kRed)};
    later->gameObject()->SetActive(true);
    // Its children first become active, and join, when the night theme shows the parent.
    std::vector<ZVThemeSprite*> children;
    // Eight at once make it likely that a registry held in a growing array has to move its storage
    // during the pass.
    for (int i = 0; i < 8; ++i) {
        ZVThemeSprite* child = ThemedSprite("child" + std::to_string(i), parent);
        child->themeItems = {Entry<ThemeItemSprite>("Night", kBlue)};
        // The child's own flag is on but its parent is inactive, so it is not yet active in the
        // scene and does not register here.
        child->gameObject()->SetActive(true);
        children.push_back(child);
    }

    ZVThemeHelper::ThemeName("Night");
    ASSERT_TRUE(parent->activeSelf());
    for (ZVThemeSprite* child : children) ExpectColor(child->GetComponent<SpriteRenderer>()->color, kBlue, child->name());
    ExpectColor(later->GetComponent<SpriteRenderer>()->color, kRed, "the rest of the registry is applied too");

    // One registered child is destroyed between two switches, and the next pass still has to get
    // as far as hiding the parent.
    DestroyImmediate(children[3]->gameObject());
    ZVThemeHelper::ThemeName("Day");
    EXPECT_FALSE(parent->activeSelf()) << "a destroyed member is passed over";
}

// With no settings to load there is no current theme, so its name is empty and the day entry's red
// is never applied. The sprite keeps the white it started with.
TEST_F(ThemeTest, WithoutSettingsThemedObjectsKeepTheirLook) {
    // Moved before the first themed object comes up, because registering already asks for the
    // current theme.
    Resources::SetRoot(dir + "/none");
    ZVThemeSprite* themed = ThemedSprite("panel");
    themed->themeItems = {Entry<ThemeItemSprite>("Day", kRed)};
    themed->gameObject()->SetActive(true);
    EXPECT_EQ(ZVThemeHelper::ThemeName(), "");
    ExpectColor(themed->GetComponent<SpriteRenderer>()->color, Color::white(), "nothing applied");
    // Asking for a reset without a theme name only leaves a line in the log.
    themed->ResetTheme();
    EXPECT_TRUE(log.Contains("ThemeName is null."));
}

}  // namespace
