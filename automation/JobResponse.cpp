/*
 * Builds response values and turns them into the reply text the driver reads. ToJsonText wraps a
 * status and a content value in a two-member object, and WriteTo walks that tree recursively,
 * appending to one string and passing text values through EscapeText. Repairing UTF-8 is a
 * separate step that the writer does not call, so bytes pass through it as they come.
 */
#include "automation/JobResponse.h"

namespace HCP {

ResponseValue ResponseValue::Object(Members members) {
    ResponseValue v;
    // Copies of a value share this one node through the pointer; copying a response value does not
    // duplicate the tree below it.
    v.data = std::make_shared<Obj>(Obj{std::move(members)});
    return v;
}

ResponseValue ResponseValue::Array(Elements elements) {
    ResponseValue v;
    v.data = std::make_shared<Arr>(Arr{std::move(elements)});
    return v;
}

std::string EscapeText(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
            case '|':
            case '"':
            case '\n':
            case '\r':
            case '\t':
            case '\b':
            case '\f':
                out += '\\';
                break;
            default:
                break;
        }
        // The character itself follows its backslash, so a line feed leaves as a backslash and a
        // real line feed, not as the letter n.
        out += c;
    }
    return out;
}

namespace {

void Indent(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(2 * (depth + 1)), ' ');
}

}  // namespace

void ResponseValue::WriteTo(std::string& out, int depth) const {
    if (auto* text = std::get_if<std::string>(&data)) {
        out += '"';
        out += EscapeText(*text);
        out += '"';
    } else if (auto* obj = std::get_if<std::shared_ptr<Obj>>(&data)) {
        out += "{ ";
        bool first = true;
        for (auto& [key, value] : (*obj)->members) {
            if (!first) out += ", ";
            first = false;
            Indent(out, depth);
            // Keys are ours, never the driver's: they go out unescaped.
            out += '"';
            out += key;
            out += "\": ";
            value.WriteTo(out, depth + 1);
        }
        // Same depth as the entries, so the brace lines up with the keys. An empty object at depth
        // 0 is "{ ", a line feed, two blanks and "}".
        Indent(out, depth);
        out += '}';
    } else {
        auto& arr = std::get<std::shared_ptr<Arr>>(data);
        out += "[ ";
        bool first = true;
        for (auto& element : arr->elements) {
            if (!first) out += ", ";
            first = false;
            Indent(out, depth);
            element.WriteTo(out, depth + 1);
        }
        Indent(out, depth);
        out += ']';
    }
}

std::string ToValidUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        std::size_t n = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
        // The length is tested before the loop reads ahead, so a character cut off by the end of
        // the text is invalid and nothing past the end is touched.
        bool valid = n > 0 && i + n <= text.size();
        char32_t cp = n == 1 ? b0 : b0 & (0x7F >> n);
        for (std::size_t k = 1; valid && k < n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            valid = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Indexed by length, to refuse overlong forms: C0 80 decodes to 0, below the 0x80 a
        // two-byte character must reach.
        static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && n > 1) valid = cp >= smallest[n] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (valid) {
            out.append(text, i, n);
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            // One byte is skipped, not n, so a valid character right after a broken lead byte is
            // kept.
            ++i;
        }
    }
    return out;
}

std::string JobResponse::ToJsonText(int depth) const {
    std::string out;
    ResponseValue::Object({{"status", std::to_string(status)}, {"value", content}}).WriteTo(out, depth);
    return out;
}

namespace Responses {

JSONResponse JSONResponse::FromObject(ResponseValue::Members fields) {
    return JSONResponse(ResponseValue::Object(std::move(fields)));
}

JSONResponse JSONResponse::FromArray(std::vector<ResponseValue::Members> records) {
    ResponseValue::Elements elements;
    elements.reserve(records.size());
    for (auto& r : records) elements.push_back(ResponseValue::Object(std::move(r)));
    return JSONResponse(ResponseValue::Array(std::move(elements)));
}

const std::string& ErrorText() {
    static const std::string text = ErrorResponse().ToJsonText();
    return text;
}

}  // namespace Responses

}  // namespace HCP
