// The page source: the engine-UI tree of the screen as the XML a mobile test driver
// reads, written exactly as the driver's peers wrote it (one line, " />" for empty
// elements, tab and line ends as character references).
#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>

#include "automation/Element.h"
#include "automation/Requests.h"
#include "automation/Sticky.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace HCP::Requests {

// Tested before the other lists: engine.ui.RectTransform lies in a namespace that would otherwise
// let it count as a widget.
const std::vector<std::string> PageSource::s_uninterestingTypes = {"Transform", "engine.ui.RectTransform", "Renderer"};
const std::vector<std::string> PageSource::s_interestingTypes = {"engine.ui.Canvas", "engine.ui.CanvasGroup"};
const std::vector<std::string> PageSource::s_namespaceInterests = {"engine.ui"};
const std::vector<std::string> PageSource::s_clickableTypes = {"engine.ui.Button", "engine.ui.InputField",
                                                               "engine.ui.Toggle"};
const std::vector<std::string> PageSource::s_checkableTypes = {"engine.ui.Toggle"};

namespace {

using engine::Component;
using engine::GameObject;

// The scene object's type in the engine's object model: the same for every element.
constexpr const char* kObjectClass = "engine.GameObject";

bool Listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Cuts at the last dot: "engine.ui.Button" gives "engine.ui", and "Transform", which has no dot,
// gives an empty text.
std::string Namespace(const std::string& fullName) {
    auto dot = fullName.rfind('.');
    return dot == std::string::npos ? std::string() : fullName.substr(0, dot);
}

std::string FullName(const Component& c) { return Element::GetClassName(&c); }

bool IsInteresting(const Component& c) {
    if (!c.IsBehaviour()) return false;
    const std::string name = FullName(c);
    if (Listed(PageSource::s_uninterestingTypes, name)) return false;
    return Listed(PageSource::s_namespaceInterests, Namespace(name)) || Listed(PageSource::s_interestingTypes, name);
}

// Compares full type names, so a type derived from a listed one does not match under its own name.
// Whether the component is enabled plays no part.
bool AnyExactly(const GameObject& g, const std::vector<std::string>& kinds) {
    for (const auto& c : g.Components())
        if (c->IsBehaviour() && Listed(kinds, FullName(*c))) return true;
    return false;
}

// One character of UTF-8 text: its code point and length; false for bytes that are not UTF-8.
bool DecodeUtf8(const std::string& s, std::size_t at, char32_t& cp, std::size_t& length) {
    // The caller must pass an index inside the text. On failure the length is not set, so callers
    // either step one byte or give up.
    const auto b0 = static_cast<unsigned char>(s[at]);
    if (b0 < 0x80) {
        cp = b0;
        length = 1;
        return true;
    }
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    // The negative case must be tested first, before extra enters the unsigned sum. The sum is the
    // index of the character's last byte, which has to lie inside the text.
    if (extra < 0 || at + extra >= s.size()) return false;
    // Keeps the payload bits of the lead byte. For C3 A9, extra is 1, C3 & 0x1F is 3, and the loop
    // makes (3 << 6) | 0x29 = 0xE9.
    cp = b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[at + i]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, values past the end of Unicode and surrogate halves, which are not
    // characters in UTF-8.
    if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    length = static_cast<std::size_t>(extra) + 1;
    return true;
}

std::string Hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, cp > 0xFF ? "0x%04X" : "0x%02X", static_cast<unsigned>(cp));
    return buf;
}

std::string CodePoint(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// A text safe to put in a message (the reply's writer doubles no backslash): bytes that
// are not UTF-8 as <0xHH>, control characters as U+HHHH.
std::string Printable(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        std::size_t n;
        if (!DecodeUtf8(s, i, cp, n)) {
            // The byte is shown as a number and skipped alone, so reading resumes at the next byte
            // and later valid characters survive in the message.
            out += "<" + Hex(static_cast<unsigned char>(s[i])) + ">";
            ++i;
            continue;
        }
        // A backslash is treated like a control character and becomes U+005C; left as it is, the
        // driver's reader could take it for the start of an escape.
        if (cp < 0x20 || cp == 0x7F || cp == '\\')
            out += CodePoint(cp);
        else
            out.append(s, i, n);
        i += n;
    }
    return out;
}

// The name start characters of XML 1.0 without the colon. The gaps at 0xD7 and 0xF7 leave out the
// multiplication and division signs.
bool IsNameStart(char32_t c) {
    return (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// Digits, "-", "." and a few marks may follow in a name but not open it; CheckName uses this
// difference to choose its message.
bool IsNameChar(char32_t c) {
    return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Names without a namespace prefix: a ":" is no name character here.
void CheckName(const std::string& name) {
    // Nothing in this command catches the error, so one shown object with an empty name fails the
    // whole page source instead of being left out.
    if (name.empty()) throw CommandError("The empty string '' is not a valid name.");
    for (std::size_t i = 0; i < name.size();) {
        char32_t cp;
        std::size_t n;
        if (!DecodeUtf8(name, i, cp, n))
            throw CommandError("The name '" + Printable(name) + "' holds bytes that are not UTF-8.");
        // Two messages for the first character, depending on whether it would be allowed later on.
        // An object named "(1)" has the tag ".1." and is told that a name cannot begin with ".",
        // value 0x2E; "$x" is told that "$", value 0x24, cannot be in a name.
        if (i == 0 && !IsNameStart(cp)) {
            if (IsNameChar(cp) && cp != ':')
                throw CommandError("Name cannot begin with the '" + Printable(name.substr(0, n)) +
                                   "' character, hexadecimal value " + Hex(cp) + ".");
            throw CommandError("Invalid name character in '" + Printable(name) + "'. The '" +
                               Printable(name.substr(i, n)) + "' character, hexadecimal value " + Hex(cp) +
                               ", cannot be included in a name.");
        }
        if (!IsNameChar(cp))
            throw CommandError("Invalid name character in '" + Printable(name) + "'. The '" +
                               Printable(name.substr(i, n)) + "' character, hexadecimal value " + Hex(cp) +
                               ", cannot be included in a name.");
        i += n;
    }
}

// Needed beside CheckName because some values, such as the sticky id, are not part of the tag and
// have not been checked by then.
void CheckAttributeValue(const std::string& value) {
    for (std::size_t i = 0; i < value.size();) {
        char32_t cp;
        std::size_t n;
        if (!DecodeUtf8(value, i, cp, n))
            throw CommandError("The text '" + Printable(value) + "' holds bytes that are not UTF-8.");
        if (!IsXmlChar(cp))
            throw CommandError("'" + CodePoint(cp) + "', hexadecimal value " + Hex(cp) + ", is an invalid character.");
        i += n;
    }
}

// Works byte by byte, which suits UTF-8: the characters replaced here are ASCII, and ASCII bytes
// do not occur inside longer characters.
void AppendEscaped(std::string& out, const char* value) {
    for (const char* p = value; *p; ++p) {
        switch (*p) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            // An XML reader turns a literal tab or line end in an attribute into a blank; as a
            // character reference it comes back unchanged.
            case '\t':
                out += "&#x9;";
                break;
            case '\n':
                out += "&#xA;";
                break;
            case '\r':
                out += "&#xD;";
                break;
            default:
                out += *p;
        }
    }
}

// Writes the document on one line: the declaration, then every element with its
// attributes in order, an element without children closed as " />".
class Writer : public tinyxml2::XMLVisitor {
public:
    explicit Writer(std::string& out) : out(out) {}
    bool VisitEnter(const tinyxml2::XMLDocument&) override {
        out += "<?xml version=\"1.0\" encoding=\"utf-16\"?>";
        return true;
    }
    bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* attribute) override {
        out += '<';
        out += element.Name();
        for (; attribute; attribute = attribute->Next()) {
            out += ' ';
            out += attribute->Name();
            out += "=\"";
            AppendEscaped(out, attribute->Value());
            out += '"';
        }
        out += element.FirstChildElement() ? ">" : " />";
        return true;
    }
    bool VisitExit(const tinyxml2::XMLElement& element) override {
        // Must be the same test as in VisitEnter: an element closed there as " />" gets no end tag
        // here. The tree holds no text nodes, so looking for child elements is enough.
        if (element.FirstChildElement()) {
            out += "</";
            out += element.Name();
            out += '>';
        }
        return true;
    }

private:
    std::string& out;
};

class TreeBuilder {
public:
    explicit TreeBuilder(tinyxml2::XMLDocument& doc) : doc(doc) {}

    // Walks depth first and writes an object before its children, so document order follows the
    // scene. Both callers have already tested that the object is active and not being destroyed;
    // this method does not test it again.
    void Visit(GameObject* object, int index, tinyxml2::XMLElement* parent) {
        bool shown = false;
        for (const auto& c : object->Components())
            if (IsInteresting(*c)) {
                shown = true;
                break;
            }
        // From here on parent is the new element. When the object is not shown it stays the
        // caller's, so a Button under a plain group under a Canvas becomes a direct child of the
        // Canvas element.
        if (shown) parent = Append(object, index, parent);
        // Children that are not active add nothing; their shown descendants hang on the
        // nearest shown ancestor and keep their index among their own siblings.
        const auto& children = object->transform()->Children();
        for (int i = 0; i < static_cast<int>(children.size()); ++i) {
            GameObject* child = children[i]->gameObject();
            // A skipped child takes its whole branch with it, yet still uses up an index: if child
            // 0 is inactive, the next one is written with index 1.
            if (child->activeSelf() && !child->IsDestroying()) Visit(child, i, parent);
        }
    }

private:
    tinyxml2::XMLElement* Append(GameObject* object, int index, tinyxml2::XMLElement* parent) {
        const std::string tag = PageSource::FormatXMLNodeName(object->name());
        CheckName(tag);
        engine::Rect r = Element::ConstructScreenRect(object->transform());
        // The second pair is the size, not the far corner: a rect at 10,20 that is 300 wide and 40
        // high gives "[10,20][300,40]".
        const std::string bounds =
            "[" + std::to_string(Element::Truncate(r.x)) + "," + std::to_string(Element::Truncate(r.y)) + "][" +
            std::to_string(Element::Truncate(r.width)) + "," + std::to_string(Element::Truncate(r.height)) + "]";
        auto* sticky = object->GetComponent<Sticky>();
        // The order here is the order in the XML, since tinyxml2 appends each new attribute.
        // "name" carries the object's name unchanged, while the tag holds the formatted one.
        const std::pair<const char*, std::string> attributes[] = {
            {"class", kObjectClass},
            {"package", kObjectClass},
            {"isHCP", "true"},
            {"name", object->name()},
            {"xpath", Element::ConstructXPath(object->transform())},
            {"index", std::to_string(index)},
            {"resource-id", sticky ? sticky->Id() : ""},
            {"enabled", object->activeSelf() ? "true" : "false"},
            {"displayed", object->activeInHierarchy() ? "true" : "false"},
            {"bounds", bounds},
            {"clickable", AnyExactly(*object, PageSource::s_clickableTypes) ? "true" : "false"},
            {"checkable", AnyExactly(*object, PageSource::s_checkableTypes) ? "true" : "false"},
        };
        // The document owns the element from the moment it is made, so a value refused below leaks
        // nothing although the element is not yet in the tree.
        tinyxml2::XMLElement* element = doc.NewElement(tag.c_str());
        for (const auto& [name, value] : attributes) {
            // Comes before SetAttribute, which takes a C string: a zero byte is refused here
            // rather than silently cutting the value short.
            CheckAttributeValue(value);
            element->SetAttribute(name, value.c_str());
        }
        parent->InsertEndChild(element);
        return element;
    }

    tinyxml2::XMLDocument& doc;
};

}  // namespace

// Replaces one character by one, so "Play Button (1)" becomes "Play.Button..1.". Different names
// can share a tag, and an empty name stays empty for CheckName to refuse.
std::string PageSource::FormatXMLNodeName(const std::string& name) {
    std::string tag = name;
    for (char& c : tag)
        if (c == '(' || c == ')' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') c = '.';
    return tag;
}

std::unique_ptr<JobResponse> PageSource::Process() {
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* hierarchy = doc.NewElement("hierarchy");
    doc.InsertEndChild(hierarchy);
    TreeBuilder builder(doc);
    // Without a world the reply is still a complete document, with an empty hierarchy element.
    if (engine::World* world = engine::World::Current()) {
        int index = 0;
        // Unlike children, roots are numbered after filtering: index grows only for a root that is
        // visited, so an inactive first root leaves 0 to the next one.
        for (GameObject* root : world->Roots())
            if (root->activeSelf() && !root->IsDestroying()) builder.Visit(root, index++, hierarchy);
    }
    std::string out;
    Writer writer(out);
    doc.Accept(&writer);
    // The XML travels as a text value, so its quotation marks gain a backslash when the response
    // is written.
    return std::make_unique<Responses::StringResponse>(std::move(out));
}

}  // namespace HCP::Requests
