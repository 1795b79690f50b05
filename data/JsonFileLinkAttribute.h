#pragma once
// The name of a file-linked member's own text: the link pattern with every
// "$field$" placeholder replaced by the text of the owner's field of that name.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class JsonFileLinkAttribute {
public:
    using FieldText = std::function<std::optional<std::string>(const std::string& field)>;

    // A placeholder naming no field is an argument error ("Custom Field " + name + " is not found").
    static std::string GetJsonLinkName(const std::string& pattern, const FieldText& fieldText);
    // The field names between dollar signs, in order: "$a$_$b$" gives a and b.
    static std::vector<std::string> PlaceholderNames(const std::string& pattern);
};
