/*
 * Stores a text per language and picks one at each read, so an object can be filled before the
 * language has been chosen.
 */
#include "ui/LocaleString.h"

#include "ui/Locale.h"

std::string LocaleString::ToString() const {
    switch (Locale::current()) {
        case LocaleType::SE: return SE;
        case LocaleType::DK: return DK;
        case LocaleType::NO: return NO;
        case LocaleType::DE: return DE;
        // English also covers any value outside the four cases above.
        default: return EN;
    }
}

void LocaleString::Set(const std::string& language, const std::string& text) {
    if (language == "EN") EN = text;
    else if (language == "SE") SE = text;
    else if (language == "DK") DK = text;
    else if (language == "NO") NO = text;
    else if (language == "DE") DE = text;
}

void LocaleString::SetAll(const std::string& text) { EN = SE = DK = NO = DE = text; }
