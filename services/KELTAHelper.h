#pragma once
// Client of the maker's event log. For now it carries only the data-set prefix
// that every event record is stamped with.
#include <string>

class KELTAHelper {
public:
    // The version prefix of every later event record ("." + the data-set name).
    static void Prefix(const std::string& value);
    static const std::string& Prefix();

private:
    static std::string prefix;
};
