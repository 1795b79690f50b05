#include "automation/JobResponse.h"

namespace HCP {

ResponseValue ResponseValue::Object(Members members) {
    ResponseValue v;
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
