#pragma once
// One text in each of the string table's languages; it reads as the current one.
#include <string>

class LocaleString {
public:
    std::string EN, SE, DK, NO, DE;

    std::string ToString() const;
    operator std::string() const { return ToString(); }
    // Sets the text of the language of that name ("EN" ...); other names change nothing.
    void Set(const std::string& language, const std::string& text);
    void SetAll(const std::string& text);
};
