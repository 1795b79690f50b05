/*
 * Builds the query value in three steps, join, encrypt, escape; escaping comes last because Base64
 * text can hold characters that a query treats specially.
 */
#include "services/WWWZorvane.h"

#include "framework/Debugger.h"
#include "services/Encryptor.h"
#include "services/KELTAHelper.h"

namespace Zorvane {

std::string WWWZorvane::Join(const Parameters& parameters) {
    std::string text;
    for (const auto& [key, value] : parameters) text += key + "=" + value + "&";
    // Drops the last '&'; pop_back on an empty string is undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

std::string WWWZorvane::GetParametar(const Parameters& parameters) {
    Diagnostics::Debugger::Assert(!parameters.empty(), "WWWZorvane.GetParametar needs a parameter");
    return KELTAHelper::EscapeDataString(Encryptor::Encrypt(Join(parameters)));
}

}  // namespace Zorvane
