#pragma once
// The string table: one of five languages, chosen once from the system language (or
// the setting PELLOQUIN_LANGUAGE: EN, SE, DK, NO or DE), and one dictionary from text
// keys to that language's texts, read from the CSV text resources
// "platformCommonText" and then "StringTable". In a table the header row holds the
// keys after a first title cell; each further row holds a language name and then its
// texts in the header's order.
#include <string>

enum class LocaleType { EN = 0, SE = 1, DK = 2, NO = 3, DE = 4, MAX_LOCALE = 5 };

class Locale {
public:
    static constexpr const char* kLanguageSetting = "PELLOQUIN_LANGUAGE";

    static LocaleType current();
    static const char* name();
    static const char* NameOf(LocaleType type);

    // Adds the texts of one table resource for the current language; false (with a
    // warning) when there is no such resource.
    static bool LoadStringTable(const std::string& resourceName);
    // The text of key; the key itself when no table holds it.
    static std::string GetString(const std::string& key);
    // The tables are read once for the app's life.
    static void ReloadLocale() {}

    // Forgets the language and the texts; the next use reads them again (tests).
    static void Reset();
};
