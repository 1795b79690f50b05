/*
 * Checks how Widget::Create turns a handler type into a live object: the type's name gives a
 * template name, the JSON file of that name under widgets/ is loaded and cached, and an instance
 * is made from it. Each test writes its own templates into a scratch resources folder and then
 * creates widgets from them. The cache outlives a test, so a template name may be used by one
 * fixture test only. Failures are observed through a null result and the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "support/EngineFixture.h"
#include "ui/IWidget.h"
#include "ui/Widget.h"

namespace {

// Widget kinds of these tests only, each with a template of its own so that the
// factory's app-long cache does not carry over from one test to the next.
template <int Kind>
class TestWidget : public engine::Behaviour, public IWidget {
public:
    std::string label;
    void DoDataExchange() override {}
    // Makes the field known by name, so that "label" in a template's JSON can fill it. The tests
    // read it back to see which version of a file an object came from.
    static void Reflect(engine::TypeBuilder<TestWidget>& t) { t.Field("label", &TestWidget::label); }
};
using BadgeHandler = TestWidget<0>;
using RibbonHandler = TestWidget<1>;
using StarHandler = TestWidget<2>;
using PlainHandler = TestWidget<3>;

// The registered name does two jobs: it is the "type" a template's component entry refers to, and
// the template name is derived from it, here "Badge".
ENGINE_REGISTER(BadgeHandler, engine::Behaviour, "BadgeHandler")
ENGINE_REGISTER(RibbonHandler, engine::Behaviour, "RibbonHandler")
ENGINE_REGISTER(StarHandler, engine::Behaviour, "StarHandler")
ENGINE_REGISTER(PlainHandler, engine::Behaviour, "PlainHandler")

// The resources folder is a scratch folder holding only the templates a test writes.
class WidgetTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::random_device seed;
        // The random suffix keeps test processes that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("pelloquin-widgets-" + std::to_string(seed()));
        std::filesystem::create_directories(root / "widgets");
        // Remembered before it is replaced, because the root is shared state that TearDown has to
        // put back.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(root.string());
    }
    void TearDown() override {
        engine::Resources::SetRoot(previousRoot);
        std::error_code ignored;
        // The error_code form does not throw, so a file that cannot be deleted does not keep the
        // base TearDown from running.
        std::filesystem::remove_all(root, ignored);
        EngineTest::TearDown();
    }
    void WriteTemplate(const std::string& name, const std::string& json) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before Rescan looks for it.
        std::ofstream(root / "widgets" / (name + ".json")) << json;
        engine::Resources::Rescan();
    }
    // The position and rotation are deliberately not zero. A created widget found at the origin
    // then proves that the factory resets them.
    static std::string TemplateWith(const std::string& type, const std::string& label) {
        return R"({"name": "Widget", "transform": {"position": [3, 4, 5], "rotation": [0, 0, 45]},
                   "components": [{"type": ")" +
               type + R"(", "label": ")" + label + R"("}]})";
    }

    std::filesystem::path root;
    std::string previousRoot;
    engine::LogCapture log;
};

// The part after the last dot counts, and "Handler" is removed wherever it occurs, not just at the
// end: "HandlerBadgeHandler" becomes "Badge", and "Handler" alone leaves an empty name.
TEST(WidgetTemplateName, IsTheTypesShortNameWithEveryHandlerTakenOut) {
    const std::pair<const char*, const char*> cases[] = {
        {"MissionIconHandler", "MissionIcon"},
        {"Zorvane.UI.ComboHandler", "Combo"},
        {"HandlerBadgeHandler", "Badge"},
        {"Ribbon", "Ribbon"},
        {"Handler", ""},
    };
    for (const auto& [type, name] : cases) EXPECT_EQ(Widget::TemplateName(type), name) << type;
}

TEST_F(WidgetTest, EachCreateMakesAFreshObjectAtTheOriginWithTheTemplatesFields) {
    WriteTemplate("Badge", TemplateWith("BadgeHandler", "gold"));

    BadgeHandler* first = Widget::Create<BadgeHandler>();
    BadgeHandler* second = Widget::Create<BadgeHandler>();

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->gameObject(), second->gameObject());
    EXPECT_EQ(first->label, "gold");
    engine::Transform* t = first->transform();
    EXPECT_EQ(t->position(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(t->eulerAngles(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_TRUE(first->gameObject()->activeInHierarchy());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(WidgetTest, TheTemplateIsLoadedOnceAndLaterCallsUseTheCache) {
    WriteTemplate("Ribbon", TemplateWith("RibbonHandler", "first"));
    ASSERT_NE(Widget::Create<RibbonHandler>(), nullptr);
    EXPECT_TRUE(Widget::IsCached("Ribbon"));

    // The file changes and the resources forget what they read: the cache still
    // holds the template as first loaded.
    WriteTemplate("Ribbon", TemplateWith("RibbonHandler", "second"));
    // Setting the same root again makes the resources drop what they hold, so "first" can only
    // come from the widget cache.
    engine::Resources::SetRoot(root.string());
    RibbonHandler* later = Widget::Create<RibbonHandler>();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->label, "first");
}

TEST_F(WidgetTest, AMissingTemplateIsLoggedByNameNotCachedAndTriedAgainNextTime) {
    EXPECT_EQ(Widget::Create<StarHandler>(), nullptr);
    EXPECT_TRUE(log.Contains("widgets/Star"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    // A failed load must leave no entry behind. A cached failure would make the second Create
    // return null even though the file exists by then.
    EXPECT_FALSE(Widget::IsCached("Star"));

    WriteTemplate("Star", TemplateWith("StarHandler", "late"));
    StarHandler* star = Widget::Create<StarHandler>();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->label, "late");
}

TEST_F(WidgetTest, ATemplateWithoutTheWidgetComponentFailsWithTheTypesFullNameAndLeavesNoObject) {
    WriteTemplate("Plain", R"({"name": "Plain", "components": []})");
    // The template itself loads, so an object may already exist when the component is found
    // missing. Comparing the counts shows that it does not stay in the world.
    const std::size_t before = world().AllObjects().size();

    EXPECT_EQ(Widget::Create<PlainHandler>(), nullptr);

    EXPECT_TRUE(log.Contains("Widget.Create Fail : PlainHandler"));
    EXPECT_EQ(world().AllObjects().size(), before);
}

}  // namespace
