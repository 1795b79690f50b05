// The commands that find elements and read them: strategies and their exact failure
// texts, attributes, location, size, text and published properties.
#include <gtest/gtest.h>

#include "ElementFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/UIItem.h"

using namespace engine;
using namespace HCP::Requests;

namespace {

class ElementCommandsTest : public bridge_test::ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        play = Panel("PlayButton", canvasObject, 20, 30, 100, 40);
        play->AddComponent<ui::Button>();
        play->SetTag("Finish");
        hidden = Panel("HiddenButton", canvasObject, 0, 0, 10, 10);
        hidden->SetActive(false);
    }
    std::string Failure(const nlohmann::json& params) {
        bridge_test::Answer a = Run<FindElement>(params);
        EXPECT_EQ(a.status, 13) << params.dump();
        return a.text();
    }
    GameObject* play = nullptr;
    GameObject* hidden = nullptr;
};

TEST_F(ElementCommandsTest, FindByNameTakesInactiveObjectsAndAnswersTheSameIdAgain) {
    std::string transform = Find("name", "HiddenButton");
    EXPECT_EQ(transform, std::to_string(hidden->transform()->GetInstanceID()));
    std::string image = Find("name", "PlayButton:Image");
    EXPECT_EQ(image, std::to_string(play->GetComponent<ui::Image>()->GetInstanceID()));
    EXPECT_EQ(Find("name", "PlayButton:Image"), image);
    EXPECT_EQ(Find("tag name", "Finish"), std::to_string(play->transform()->GetInstanceID()));
    EXPECT_EQ(Find("id", image + ":Button"), std::to_string(play->GetComponent<ui::Button>()->GetInstanceID()));
    EXPECT_EQ(Find("class name", "Button"), std::to_string(play->GetComponent<ui::Button>()->GetInstanceID()));
}

TEST_F(ElementCommandsTest, FindByXPathTakesOnlyActiveObjectsAtThatPath) {
    EXPECT_EQ(Find("xpath", "/Canvas/PlayButton"), std::to_string(play->transform()->GetInstanceID()));
    EXPECT_EQ(Find("xpath", "/Canvas/PlayButton:RectTransform"),
              std::to_string(play->GetComponent<ui::RectTransform>()->GetInstanceID()));
    EXPECT_EQ(Failure({{"strategy", "xpath"}, {"selector", "/Canvas/HiddenButton"}}),
              "Could not find <Transform> on </Canvas/HiddenButton>");
}

TEST_F(ElementCommandsTest, TheFailureTextsOfTheSearch) {
    struct Case {
        nlohmann::json params;
        const char* text;
    };
    const Case cases[] = {
        {{{"strategy", "class name"}, {"selector", "Button:Image"}},
         "Find strategy type class name cannot have component part: Button:Image"},
        {{{"strategy", "name"}, {"selector", ""}}, "Could not find <Transform> on <>"},
        {{{"strategy", "name"}, {"selector", "PlayButton:Toggle"}}, "Could not find <Toggle> on <PlayButton>"},
        {{{"strategy", "class name"}, {"selector", "NoSuchType"}}, "Could not find <Transform> on <NoSuchType>"},
        {{{"strategy", "css"}, {"selector", "PlayButton"}}, "Find strategy type unsupported: css"},
        {{{"strategy", "name"}, {"selector", "Nobody"}}, "Could not find <Transform> on <Nobody>"},
        {{{"strategy", "name"}, {"selector", "Nobody:Image"}}, "Could not find <Image> on <Nobody>"},
        {{{"strategy", "tag name"}, {"selector", "NoSuchTag"}}, "Could not find <Transform> on <NoSuchTag>"},
        {{{"strategy", "tag name"}, {"selector", "NoSuchTag:Text"}}, "Could not find <Text> on <NoSuchTag>"},
        {{{"strategy", "id"}, {"selector", "abc"}}, "The element id 'abc' is not a number"},
        {{{"strategy", "name"}, {"selector", "PlayButton:Image"}, {"multiple", true}},
         "FindElement - Multiple strategy does not currently support component selection"},
        {{{"strategy", "id"}, {"selector", "12"}, {"multiple", "yes"}},
         "FindElement - You cannot find multiple of the same id"},
        {{{"strategy", "xpath"}, {"selector", "/Canvas"}, {"multiple", "0"}},
         "FindElement - Do not currently support xpath"},
    };
    for (const Case& c : cases) EXPECT_EQ(Failure(c.params), c.text) << c.params.dump();
}

TEST_F(ElementCommandsTest, FindingSeveralAnswersEveryMatchsTransform) {
    Panel("PlayButton", canvasObject, 0, 0, 5, 5);
    bridge_test::Answer a = Run<FindElement>({{"strategy", "name"}, {"selector", "PlayButton"}, {"multiple", true}});
    ASSERT_EQ(a.status, 0);
    ASSERT_TRUE(a.value.is_array());
    ASSERT_EQ(a.value.size(), 2u);
    EXPECT_EQ(a.value[0]["ELEMENT"], std::to_string(play->transform()->GetInstanceID()));
}

TEST_F(ElementCommandsTest, AttributesAreReadByTheirExactNames) {
    const std::string button = Find("name", "PlayButton:Button");
    EXPECT_EQ(Attribute(button, "name"), "Button");
    EXPECT_EQ(Attribute(button, "className"), "engine.ui.Button");
    EXPECT_EQ(Attribute(button, "displayed"), "true");
    EXPECT_EQ(Attribute(button, "enabled"), "true");
    EXPECT_EQ(Attribute(button, "selected"), "false");
    eventSystem->SetSelectedGameObject(play);
    EXPECT_EQ(Attribute(button, "selected"), "true");
    play->GetComponent<ui::Button>()->SetEnabled(false);
    EXPECT_EQ(Attribute(button, "enabled"), "false");
    EXPECT_EQ(Attribute(Find("name", "HiddenButton"), "displayed"), "false");
    EXPECT_EQ(Run<GetElementAttribute>({{"elementId", button}, {"attribute", "Displayed"}}).text(),
              "Unsupported element request");
    eventSystem->gameObject()->SetActive(false);
    EXPECT_EQ(Run<GetElementAttribute>({{"elementId", button}, {"attribute", "selected"}}).status, 13)
        << "no event system to ask";
}

TEST_F(ElementCommandsTest, LocationAndSizeAreWholePixelsTowardZero) {
    auto* rect = play->GetComponent<ui::RectTransform>();
    rect->SetAnchoredPosition({10.9f, kHeight + 0.5f - 40.25f});
    rect->SetSizeDelta({100.7f, 40.25f});
    const std::string id = Find("name", "PlayButton");
    bridge_test::Answer location = Run<GetElementLocation>({{"elementId", id}});
    EXPECT_EQ(location.value, (nlohmann::json{{"x", "10"}, {"y", "0"}, {"z", "0"}})) << "y is -0.5";
    bridge_test::Answer size = Run<GetElementSize>({{"elementId", id}});
    EXPECT_EQ(size.value, (nlohmann::json{{"width", "100"}, {"height", "40"}, {"depth", "0"}}));
}

TEST_F(ElementCommandsTest, TextComesFromTheLabelElseTheInputField) {
    auto* label = Rect("Label", canvasObject, 0, 0, 10, 10)->gameObject()->AddComponent<ui::Text>();
    label->text = "Score | \"1\"";
    auto* field = Panel("Name", canvasObject, 0, 0, 10, 10)->AddComponent<ui::InputField>();
    field->SetText("Ada");
    EXPECT_EQ(Run<GetElementText>({{"elementId", Find("name", "Label")}}).text(), "Score | \"1\"");
    EXPECT_EQ(Run<GetElementText>({{"elementId", Find("name", "Name")}}).text(), "Ada");
    bridge_test::Answer neither = Run<GetElementText>({{"elementId", Find("name", "PlayButton")}});
    EXPECT_EQ(neither.status, 13);
    EXPECT_EQ(neither.text(), "/Canvas/PlayButton has neither a UI text nor an input field");
}

TEST_F(ElementCommandsTest, ReflectionReadsPublishedPropertiesAndDescribesWhatItCannot) {
    const std::string image = Find("name", "PlayButton:Image");
    const std::string button = Find("name", "PlayButton:Button");
    auto reflect = [&](const std::string& id, const std::string& name, const std::string& type) {
        return Run<ElementReflection>({{"elementId", id}, {"name", name}, {"type", type}});
    };
    EXPECT_EQ(reflect(image, "raycastTarget", "property").text(), "true");
    EXPECT_EQ(reflect(image, "name", "property").text(), "PlayButton");
    EXPECT_EQ(reflect(button, "interactable", "property").text(), "true");
    EXPECT_EQ(reflect(button, "IsInteractable", "method0").text(), "true");
    EXPECT_EQ(reflect(button, "GetType", "method0").text(), "engine.ui.Button");

    bridge_test::Answer missing = reflect(image, "secret", "property");
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.text(), "PropertyNotFound: Image publishes no property 'secret'");
    bridge_test::Answer notPublished = reflect(button, "Select", "method0");
    EXPECT_EQ(notPublished.status, 0) << "only operations without side effects are published";
    EXPECT_EQ(notPublished.text(), "MethodNotFound: Button publishes no parameterless operation 'Select'");
    EXPECT_EQ(reflect(image, "sprite", "property").text(), "EmptyResult: the property 'sprite' of Image is empty");
    bridge_test::Answer badType = reflect(image, "name", "field");
    EXPECT_EQ(badType.status, 13);
    EXPECT_EQ(badType.text(), "Unsupported element request");
}

TEST_F(ElementCommandsTest, ACommandOnAnElementDestroyedSinceItWasFoundFails) {
    const std::string id = Find("name", "PlayButton:Image");
    Destroy(play);
    Frames(1);
    for (const char* attribute : {"name", "displayed"}) {
        bridge_test::Answer a = Run<GetElementAttribute>({{"elementId", id}, {"attribute", attribute}});
        EXPECT_EQ(a.status, 13);
        EXPECT_EQ(a.text(), "The element " + id + " has been destroyed");
    }
    EXPECT_EQ(Run<GetElementText>({{"elementId", "not an id"}}).status, 13);
}

}  // namespace
