// The page source: the engine-UI tree as the driver's XML, exactly.
#include <gtest/gtest.h>

#include "ElementFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using HCP::Requests::PageSource;

namespace {

// Expected documents start with exactly this text, and the hierarchy tag follows with no line
// break, so a formatted or indented writer would fail the comparisons.
constexpr const char* kDeclaration = R"(<?xml version="1.0" encoding="utf-16"?>)";

class PageSourceTest : public bridge_test::ElementTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because canvasObject is used right after it.
        ElementTest::SetUp();
        // Only the canvas under test; the fixture's event system is no widget.
        canvasObject->SetActive(false);
    }
    // A root overlay canvas named name.
    GameObject* Canvas(const std::string& name) {
        // Created without a parent, so the object is a root and its name opens the xpath of
        // everything below it.
        auto* root = new GameObject(name);
        ui::RectTransform::Of(root);
        root->AddComponent<ui::Canvas>();
        return root;
    }
    std::string Source() {
        bridge_test::Answer a = Run<PageSource>();
        // A non-fatal check: on failure the text, which then holds the error message, is printed
        // and still returned to the caller.
        EXPECT_EQ(a.status, 0) << a.text();
        return a.text();
    }
    // Builds everything between the tag name and the closing bracket, leading blank included, in
    // the order the writer must keep. Name and path go in as given, so a caller whose texts need
    // XML escaping must pass them escaped already.
    static std::string Attributes(const std::string& name, const std::string& path, int index,
                                  const std::string& bounds, bool clickable, bool checkable) {
        return R"( class="engine.GameObject" package="engine.GameObject" isHCP="true" name=")" + name + R"(" xpath=")" +
               path + R"(" index=")" + std::to_string(index) +
               R"(" resource-id="" enabled="true" displayed="true" bounds=")" + bounds + R"(" clickable=")" +
               (clickable ? "true" : "false") + R"(" checkable=")" + (checkable ? "true" : "false") + R"(")";
    }
};

TEST_F(PageSourceTest, AScreenWithoutEngineUIWidgetsGivesAnEmptyHierarchy) {
    // The object carries no engine-UI component, so it yields no element and the hierarchy tag
    // closes itself.
    new GameObject("Board");
    EXPECT_EQ(Source(), std::string(kDeclaration) + "<hierarchy />");
}

TEST_F(PageSourceTest, ShownObjectsNestThroughPlainOnesWithTheirAttributes) {
    GameObject* root = Canvas("Root");
    // Group has a rectangle but nothing shown: it gets no tag, yet its name stays in the xpath of
    // the button below it.
    GameObject* plain = Rect("Group", root, 0, 0, 540, 960)->gameObject();
    // Panels are placed from the bottom edge while bounds count from the top, as left, top, width,
    // height. With a height of 960 the button's lower edge is at 870 and its upper edge at 910,
    // which leaves a top of 50.
    GameObject* button = Panel("Play Button (1)", plain, 10, kHeight - 90, 100, 40);
    button->AddComponent<ui::Button>();
    GameObject* toggle = Panel("Sound", root, 0, 0, 50, 50);
    toggle->AddComponent<ui::Toggle>();
    // Inactive objects must leave no trace, so this name does not occur in the expected text.
    Panel("Hidden", root, 0, 0, 5, 5)->SetActive(false);

    // The index is the place among siblings, plain ones included: the button is child 0 of Group,
    // and Sound is child 1 of Root because Group comes before it. A button is clickable, a toggle
    // both clickable and checkable.
    const std::string expected =
        std::string(kDeclaration) + "<hierarchy><Root" +
        Attributes("Root", "/Root", 1, "[0,0][540,960]", false, false) + "><Play.Button..1." +
        Attributes("Play Button (1)", "/Root/Group/Play Button (1)", 0, "[10,50][100,40]", true, false) + " /><Sound" +
        Attributes("Sound", "/Root/Sound", 1, "[0,910][50,50]", true, true) + " /></Root></hierarchy>";
    EXPECT_EQ(Source(), expected) << "the event system is the first active root, the canvas the second";
}

TEST_F(PageSourceTest, HostileTextsAreEscapedInAttributes) {
    GameObject* root = Canvas("Root");
    // A plain object is no element, so any name may stand in its children's paths.
    GameObject* plain = Rect("a<b & \"c\"\td\ne\rf", root, 0, 0, 5, 5)->gameObject();
    Panel("Label", plain, 0, 0, 5, 5);
    std::string source = Source();
    // Tab, line feed and carriage return must be written as character references, since an XML
    // parser turns the raw characters in an attribute into blanks.
    EXPECT_NE(source.find(R"(xpath="/Root/a&lt;b &amp; &quot;c&quot;&#x9;d&#xA;e&#xD;f/Label")"), std::string::npos)
        << source;

    // XML 1.0 cannot hold U+0007 even as a reference, so escaping is no way out. The bad name
    // reaches the writer through the xpath of Label, and the whole command fails instead of giving
    // a partial document.
    plain->SetName("bell\x07");
    bridge_test::Answer a = Run<PageSource>();
    EXPECT_EQ(a.status, 13);
    EXPECT_EQ(a.text(), "'U+0007', hexadecimal value 0x07, is an invalid character.");
}

TEST_F(PageSourceTest, NamesAndTextsThatXmlCannotHoldFailTheCommand) {
    struct Case {
        std::string name;
        const char* message;
    };
    // Here the name belongs to an element and so becomes its tag, where stricter rules hold than
    // in an attribute: a digit may follow but not lead, and a colon is refused. The last case ends
    // in the lead byte of a two-byte UTF-8 sequence without its second byte.
    const Case cases[] = {
        {"1st", "Name cannot begin with the '1' character, hexadecimal value 0x31."},
        {"a:b",
         "Invalid name character in 'a:b'. The ':' character, hexadecimal value 0x3A, cannot be included in a name."},
        {"a<b",
         "Invalid name character in 'a<b'. The '<' character, hexadecimal value 0x3C, cannot be included in a name."},
        {"", "The empty string '' is not a valid name."},
        {std::string("bell\x07"),
         "Invalid name character in 'bellU+0007'. The 'U+0007' character, hexadecimal value 0x07, cannot be included "
         "in a name."},
        {std::string("caf\xC3"), "The name 'caf<0xC3>' holds bytes that are not UTF-8."},
    };
    GameObject* root = Canvas("Root");
    for (const Case& c : cases) {
        GameObject* bad = Panel(c.name, root, 0, 0, 5, 5);
        bridge_test::Answer a = Run<PageSource>();
        EXPECT_EQ(a.status, 13) << c.name;
        EXPECT_EQ(a.text(), c.message) << c.name;
        // Removed at once, or the next round would still meet this object first and report the old
        // message.
        DestroyImmediate(bad);
    }
}

TEST_F(PageSourceTest, TheTagTurnsBracketsAndBlanksIntoDots) {
    // Each character is replaced by itself and runs are not merged: the blank and the opening
    // bracket give two dots.
    EXPECT_EQ(PageSource::FormatXMLNodeName("Play Button (1)"), "Play.Button..1.");
    EXPECT_EQ(PageSource::FormatXMLNodeName("a\tb\nc"), "a.b.c");
}

TEST_F(PageSourceTest, ThousandsOfObjectsAreWrittenInOneGo) {
    GameObject* root = Canvas("Root");
    // 50 rows of 40 cells make the 2000 tags counted below; the rows are plain rectangles and add
    // none.
    for (int i = 0; i < 50; ++i) {
        GameObject* row = Rect("row" + std::to_string(i), root, 0, i * 10.0f, 540, 10)->gameObject();
        for (int j = 0; j < 40; ++j) Panel("cell", row, j * 10.0f, 0, 10, 10);
    }
    std::string source = Source();
    std::size_t cells = 0;
    // Stepping one past each match keeps find from returning the same place for ever.
    for (std::size_t at = 0; (at = source.find("<cell ", at)) != std::string::npos; ++at) ++cells;
    EXPECT_EQ(cells, 2000u);
    // The closing tags of Root and hierarchy are 7 and 12 characters long, 19 together; finding
    // them at the very end shows the document was not cut short.
    EXPECT_EQ(source.substr(source.size() - 19), "</Root></hierarchy>");
}

}  // namespace
