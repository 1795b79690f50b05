/*
 * Picks one language and serves texts by key from a dictionary filled out of CSV tables. The
 * language, the dictionary and the loaded flag sit in one shared state, and both the language and
 * the tables are worked out on first use. GetString and LoadStringTable pass through EnsureInit,
 * which loads the two standard tables first, so their texts win over those of a table loaded later
 * under the same key.
 */
#include "ui/Locale.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/res/Resources.h"
#include "framework/Debugger.h"
#include "ui/CSVReader.h"

using Zorvane::Diagnostics::Debugger;

namespace {

struct State {
    // MAX_LOCALE means that no language has been chosen yet.
    LocaleType current = LocaleType::MAX_LOCALE;
    std::unique_ptr<std::map<std::string, std::string>> stringTable;
    bool initialised = false;
};

State& S() {
    static State state;
    return state;
}

std::optional<LocaleType> TypeOfName(const std::string& text) {
    // The match is exact, so "DE" is found while "de" gives nullopt.
    for (int i = 0; i < static_cast<int>(LocaleType::MAX_LOCALE); ++i)
        if (text == Locale::NameOf(static_cast<LocaleType>(i))) return static_cast<LocaleType>(i);
    return std::nullopt;
}

LocaleType ChooseLanguage() {
    // An unset or empty setting is passed over silently; an unknown name is logged and the system
    // language is used.
    if (const char* setting = std::getenv(Locale::kLanguageSetting); setting && *setting) {
        if (auto type = TypeOfName(setting)) return *type;
        Debugger::LogWarning(std::string(Locale::kLanguageSetting) + " '" + setting +
                             "' is not one of EN, SE, DK, NO, DE; the system language decides");
    }
    switch (engine::Device::systemLanguage()) {
        case engine::SystemLanguage::Swedish: return LocaleType::SE;
        case engine::SystemLanguage::Danish: return LocaleType::DK;
        case engine::SystemLanguage::Norwegian: return LocaleType::NO;
        case engine::SystemLanguage::German: return LocaleType::DE;
        default: return LocaleType::EN;
    }
}

void EnsureInit() {
    State& s = S();
    if (s.initialised) return;
    // Set before the loads because LoadStringTable calls back into this function; with the flag
    // still false the two would recurse without end. The dictionary must also exist by then, as
    // the loads write into it.
    s.initialised = true;
    s.stringTable = std::make_unique<std::map<std::string, std::string>>();
    Locale::LoadStringTable("platformCommonText");
    Locale::LoadStringTable("StringTable");
}

}  // namespace

LocaleType Locale::current() {
    State& s = S();
    if (s.current == LocaleType::MAX_LOCALE) s.current = ChooseLanguage();
    return s.current;
}

const char* Locale::name() { return NameOf(current()); }

const char* Locale::NameOf(LocaleType type) {
    switch (type) {
        case LocaleType::EN: return "EN";
        case LocaleType::SE: return "SE";
        case LocaleType::DK: return "DK";
        case LocaleType::NO: return "NO";
        case LocaleType::DE: return "DE";
        case LocaleType::MAX_LOCALE: break;
    }
    return "MAX_LOCALE";
}

bool Locale::LoadStringTable(const std::string& resourceName) {
    EnsureInit();
    const std::optional<std::string> text = engine::Resources::LoadText(resourceName);
    if (!text) {
        Debugger::LogWarning("stringTable [" + resourceName + "] not found");
        return false;
    }
    CSVReader reader(*text);
    std::vector<std::string> header;
    reader.ReadRow(header);
    // Without a row of the language the last row read stands in, whatever its language.
    std::vector<std::string> row = header;
    std::vector<std::string> next;
    // Stops at the row of the current language, at an empty row or when there are no more rows.
    while (reader.ReadRow(next) && !next.empty()) {
        row = next;
        if (row.front() == name()) break;
    }
    auto& table = *S().stringTable;
    // Pairs only the cells both rows have. With 4 header cells and a row of 3, common is 3, the
    // keys in cells 1 and 2 are stored, and the error below names the header cell at index 3.
    const std::size_t common = std::min(header.size(), row.size());
    // A key a table already holds keeps its first text.
    for (std::size_t i = 1; i < common; ++i) table.emplace(header[i], row[i]);
    if (row.size() < header.size())
        Debugger::LogError("Miss match Locale String Table : " + header[row.size()]);
    else if (row.size() > header.size())
        Debugger::LogError("Miss match Locale String Table : " + row[header.size()]);
    // Also true after a length mismatch, since the cells that pair up have been stored.
    return true;
}

std::string Locale::GetString(const std::string& key) {
    EnsureInit();
    const auto* table = S().stringTable.get();
    if (!table) {
        Debugger::LogError("StringTable is null");
        return "<StringTable not found>";
    }
    auto it = table->find(key);
    return it == table->end() ? key : it->second;
}

// The loaded flag is cleared too, so the next lookup loads the two standard tables again; any
// further table must be loaded again by its caller.
void Locale::Reset() { S() = State{}; }
