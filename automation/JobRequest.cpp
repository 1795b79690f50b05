/*
 * Turns the body of an action request into an ActionRequest and gives commands typed access to its
 * parameters. ParseActionRequest feeds the JSON through ParamsSax, which builds the document and
 * keeps the text of scalars under "params"; both then move into one RequestData. Number and Bool
 * read through Text, so a parameter may arrive as a string or as a bare scalar. A malformed
 * request comes back with an error message and without ok set.
 */
#include "automation/JobRequest.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "automation/JobResponse.h"

namespace HCP {

namespace {

std::string Trim(const std::string& s) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto b = std::find_if_not(s.begin(), s.end(), blank);
    // base() of the reverse search points just past the last non-blank character. For an all-blank
    // string b is the end and e the beginning, so the test below yields an empty string.
    auto e = std::find_if_not(s.rbegin(), s.rend(), blank).base();
    return b < e ? std::string(b, e) : std::string();
}

// Only a is lowered, so b must be given in lower case.
bool EqualsIgnoreCase(const std::string& a, const char* b) {
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// Builds the document and remembers the written text of every number and boolean
// directly inside the root's "params" object.
class ParamsSax : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

public:
    // The false turns off exceptions in the base parser; errors show up through the return value
    // and is_errored.
    ParamsSax(nlohmann::json& root, std::unordered_map<std::string, std::string>& texts)
        : Base(root, false), texts(texts) {}

    bool boolean(bool v) {
        Record(v ? "true" : "false");
        return Base::boolean(v);
    }
    bool number_integer(number_integer_t v) {
        Record(std::to_string(v));
        return Base::number_integer(v);
    }
    bool number_unsigned(number_unsigned_t v) {
        Record(std::to_string(v));
        return Base::number_unsigned(v);
    }
    bool number_float(number_float_t v, const string_t& raw) {
        // Keeps the digits as they were sent, so 1.50 stays "1.50" instead of being printed anew
        // from a double.
        Record(raw);
        return Base::number_float(v, raw);
    }
    bool null() {
        Forget();
        return Base::null();
    }
    bool string(string_t& v) {
        Forget();
        return Base::string(v);
    }
    bool key(string_t& k) {
        // Depth is 1 among the root's own members and 2 inside one of them, so a nested "params"
        // deeper down is not mistaken for the real one.
        if (depth == 1) inParamsKey = k == "params";
        if (depth == 2 && inParams) currentKey = k;
        return Base::key(k);
    }
    bool start_object(std::size_t n) {
        if (!Deeper()) return false;
        // Deeper has already counted this object, so 2 means it sits directly under the root.
        if (depth == 2 && inParamsKey) inParams = true;
        return Base::start_object(n);
    }
    bool end_object() {
        // Tested before the decrement: objects nested inside "params" close at 3 or more and leave
        // the flag set.
        if (depth == 2) inParams = false;
        --depth;
        return Base::end_object();
    }
    bool start_array(std::size_t n) {
        Forget();
        if (!Deeper()) return false;
        return Base::start_array(n);
    }
    bool end_array() {
        --depth;
        return Base::end_array();
    }

    bool tooDeep = false;

private:
    // Stops the parse before the document is built any deeper.
    bool Deeper() {
        // The root counts as level 1, so exactly kMaxRequestDepth levels are still accepted.
        if (++depth <= kMaxRequestDepth) return true;
        tooDeep = true;
        return false;
    }
    void Record(std::string text) {
        if (depth == 2 && inParams) texts[currentKey] = std::move(text);
    }
    // A later duplicate key that is not a scalar replaces the earlier member.
    void Forget() {
        if (depth == 2 && inParams) texts.erase(currentKey);
    }

    std::unordered_map<std::string, std::string>& texts;
    int depth = 0;
    bool inParamsKey = false;
    bool inParams = false;
    std::string currentKey;
};

}  // namespace

std::optional<std::string> RequestData::Text(const std::string& key) const {
    auto it = params.find(key);
    if (it == params.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // The type test matters when a key appears twice: a text recorded for an earlier number must
    // not answer for an object that replaced it.
    if (auto t = scalarTexts.find(key); t != scalarTexts.end() && (it->is_number() || it->is_boolean()))
        return t->second;
    return std::nullopt;
}

// Surrounding blanks are ignored, but the rest must be a number in full: " 2 " gives 2 while "2x"
// gives 0, as does a missing key.
float RequestData::Number(const std::string& key) const {
    auto text = Text(key);
    if (!text) return 0;
    std::string t = Trim(*text);
    float value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size()) return 0;
    return value;
}

// Anything but a missing or empty value or "false" in any case counts as true, so "0" is true.
bool RequestData::Bool(const std::string& key) const {
    auto text = Text(key);
    if (!text || text->empty()) return false;
    std::string t = Trim(*text);
    if (EqualsIgnoreCase(t, "false")) return false;
    return true;
}

// The reference points into this object's params, or to one shared null for a missing key, so it
// must not outlive the RequestData.
const nlohmann::json& RequestData::Json(const std::string& key) const {
    static const nlohmann::json none;
    auto it = params.find(key);
    return it == params.end() ? none : *it;
}

ActionRequest ParseActionRequest(const std::string& body) {
    ActionRequest out;
    nlohmann::json root;
    std::unordered_map<std::string, std::string> texts;
    ParamsSax sax(root, texts);
    // The final true makes the parser refuse text after the end of the document.
    bool parsed = nlohmann::json::sax_parse(body, &sax, nlohmann::json::input_format_t::json, true);
    // Tested first, because stopping at the depth limit also makes the parse fail and the general
    // message below would hide the cause.
    if (sax.tooDeep) {
        out.error = out.replyMessage =
            "Server: the request is nested more than " + std::to_string(kMaxRequestDepth) + " levels deep";
        return out;
    }
    if (!parsed || sax.is_errored() || !root.is_object()) {
        out.error = "Server: the request is not a JSON object";
        return out;
    }
    auto cmd = root.find("cmd");
    std::string cmdText = cmd != root.end() && cmd->is_string() ? cmd->get<std::string>() : std::string();
    if (cmdText != "action") {
        out.error = "Server: Cannot queue an action of unknown command type: " + cmdText;
        return out;
    }
    auto params = root.find("params");
    if (params == root.end() || !params->is_object()) {
        out.error = "Server: the request has no \"params\" object";
        return out;
    }
    auto action = root.find("action");
    // A missing action name is not an error here; it is passed on empty.
    out.action = action != root.end() && action->is_string() ? action->get<std::string>() : std::string();
    out.data = std::make_shared<RequestData>(std::move(*params), std::move(texts));
    out.ok = true;
    return out;
}

JobRequest::JobRequest(std::shared_ptr<const RequestData> data) : m_data(std::move(data)) {
    // Refusing null at construction means the commands can use their data without checking it.
    if (!m_data) throw std::invalid_argument("JobRequest cannot assign null data");
}

}  // namespace HCP
