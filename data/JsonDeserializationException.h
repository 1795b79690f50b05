#pragma once
// A JSON text that could not be read: the fault and where it is.
#include <stdexcept>
#include <string>

class JsonDeserializationException : public std::runtime_error {
public:
    JsonDeserializationException(const std::string& message, long long index, std::string source = {},
                                 std::string sourceName = {})
        : std::runtime_error(message), index(index), source(std::move(source)), sourceName(std::move(sourceName)) {}

    // Character index of the fault in the text that failed.
    long long Index() const { return index; }
    // The text that failed and its name (empty for the text a reader was made with).
    const std::string& Source() const { return source; }
    const std::string& SourceName() const { return sourceName; }

    // line = 1 + line feeds before the index; column = 1 + characters after the last of them.
    void GetLineAndColumn(const std::string& sourceText, int& line, int& column) const;

private:
    long long index;
    std::string source;
    std::string sourceName;
};

// A value that cannot be written (a cycle, a broken mark, a missing link field).
class JsonSerializationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
