#pragma once
// What a bridge command answers: a status code and a value (a text, an object or an
// array), written as the driver's exact, non-standard JSON text.
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace HCP {

// A response value: a text, an object with members in insertion order, or an array.
class ResponseValue {
public:
    using Members = std::vector<std::pair<std::string, ResponseValue>>;
    using Elements = std::vector<ResponseValue>;

    ResponseValue() : data(std::string()) {}
    ResponseValue(std::string text) : data(std::move(text)) {}
    ResponseValue(const char* text) : data(std::string(text)) {}
    static ResponseValue Object(Members members);
    static ResponseValue Array(Elements elements);

    // The text at depth d: objects and arrays open with "{ " / "[ ", put each entry on
    // a line of its own 2(d+1) blanks deep, and close on such a line.
    void WriteTo(std::string& out, int depth) const;

private:
    struct Obj {
        Members members;
    };
    struct Arr {
        Elements elements;
    };
    std::variant<std::string, std::shared_ptr<Obj>, std::shared_ptr<Arr>> data;
};

// Puts a backslash before | " LF CR TAB BS FF and keeps the character; nothing else
// changes (a backslash stays single), which is what the driver's reader expects.
std::string EscapeText(const std::string& text);

// The text as UTF-8 with every byte that starts no valid character replaced by U+FFFD,
// so a reply never leaves with bytes a UTF-8 reader refuses.
std::string ToValidUtf8(const std::string& text);

class JobResponse {
public:
    // The WebDriver wire protocol's codes; only Success and UnhandledError are sent.
    enum class EStatus {
        Success = 0,
        IndexOutOfBounds = 1,
        NoCollection = 2,
        NoString = 3,
        NoStringLength = 4,
        NoStringWrapper = 5,
        NoSuchDriver = 6,
        NoSuchElement = 7,
        NoSuchFrame = 8,
        UnknownCommand = 9,
        ObsoleteElement = 10,
        ElementNotDisplayed = 11,
        InvalidElementState = 12,
        UnhandledError = 13,
        ExpectedError = 14,
        ElementNotSelectable = 15,
        NoSuchDocument = 16,
        UnexpectedJavaScriptError = 17,
        NoScriptResult = 18,
        XPathLookupError = 19,
        NoSuchCollection = 20,
        Timeout = 21,
        NullPointer = 22,
        NoSuchWindow = 23,
        InvalidCookieDomain = 24,
        UnableToSetCookie = 25,
        UnexpectedAlertOpen = 26,
        NoAlertPresent = 27,
        AsyncScriptTimeout = 28,
        InvalidElementCoordinates = 29,
        InvalidSelector = 32,
    };

    virtual ~JobResponse() = default;

    int Status() const { return status; }
    void Status(int value) { status = value; }
    const ResponseValue& Content() const { return content; }

    // "status" (the code as text) first, then "value".
    std::string ToJsonText(int depth = 0) const;

protected:
    explicit JobResponse(ResponseValue value, int status = 0) : status(status), content(std::move(value)) {}

private:
    int status;
    ResponseValue content;
};

namespace Responses {

class StringResponse : public JobResponse {
public:
    explicit StringResponse(std::string text = "") : JobResponse(ResponseValue(std::move(text))) {}
};

class JSONResponse : public JobResponse {
public:
    explicit JSONResponse(ResponseValue value) : JobResponse(std::move(value)) {}
    // A record: one member per field, in field order, each value its text.
    static JSONResponse FromObject(ResponseValue::Members fields);
    static JSONResponse FromArray(std::vector<ResponseValue::Members> records);
};

class ErrorResponse : public JobResponse {
public:
    ErrorResponse() : JobResponse(ResponseValue(""), static_cast<int>(EStatus::UnhandledError)) {}
};

// The error response's text, written once.
const std::string& ErrorText();

}  // namespace Responses

}  // namespace HCP
