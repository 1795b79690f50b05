/*
 * Splits a link pattern at its dollar signs to find the field names, then puts each field's text
 * in place of its placeholder.
 */
#include "data/JsonFileLinkAttribute.h"

#include <stdexcept>

std::vector<std::string> JsonFileLinkAttribute::PlaceholderNames(const std::string& pattern) {
    // Segments between dollar signs; the odd ones that are closed by a later sign are names,
    // the even ones are the text between two placeholders.
    std::vector<std::string> segments;
    std::string::size_type start = 0;
    while (true) {
        auto sign = pattern.find('$', start);
        if (sign == std::string::npos) {
            segments.push_back(pattern.substr(start));
            break;
        }
        segments.push_back(pattern.substr(start, sign - start));
        start = sign + 1;
    }
    std::vector<std::string> names;
    // "$a$_$b$" splits into "", "a", "_", "b", "", so indexes 1 and 3 are names. "$a" splits into
    // "", "a"; the last segment has no closing sign and is left out.
    for (std::size_t i = 1; i + 1 < segments.size(); i += 2) names.push_back(segments[i]);
    return names;
}

std::string JsonFileLinkAttribute::GetJsonLinkName(const std::string& pattern, const FieldText& fieldText) {
    std::string name = pattern;
    for (const auto& field : PlaceholderNames(pattern)) {
        auto text = fieldText(field);
        if (!text) throw std::invalid_argument("Custom Field " + field + " is not found");
        const std::string placeholder = "$" + field + "$";
        // The search resumes after the inserted text, so a value that itself contains the
        // placeholder is not expanded again without end.
        for (auto at = name.find(placeholder); at != std::string::npos; at = name.find(placeholder, at + text->size())) {
            name.replace(at, placeholder.size(), *text);
        }
    }
    return name;
}
