#pragma once
// The codec of the level data resource: each data class to and from its Protocol
// Buffers message. Decoding keeps the defaults of a freshly made object for absent
// fields and appends repeated fields to what the object already holds. Encoding
// leaves out zero numbers and false flags unless asked to write them (the shipped
// export writes them).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/Root.h"

class DataBuilder {
public:
    static std::string Write(const Data::Bubble& value, bool writeZeroValues = false);
    static std::string Write(const Data::BoardCondition& value, bool writeZeroValues = false);
    static std::string Write(const Data::Level& value, bool writeZeroValues = false);
    static std::string Write(const Data::Package& value, bool writeZeroValues = false);
    static std::string Write(const Data::Root& value, bool writeZeroValues = false);

    // Decode into the given object; false (with the reason in error) when the bytes
    // are not a valid message, in which case the object may be partly filled.
    static bool Read(std::string_view bytes, Data::Bubble& into, std::string* error = nullptr);
    static bool Read(std::string_view bytes, Data::BoardCondition& into, std::string* error = nullptr);
    static bool Read(std::string_view bytes, Data::Level& into, std::string* error = nullptr);
    static bool Read(std::string_view bytes, Data::Package& into, std::string* error = nullptr);

    // A new data set from the bytes, or null with the reason in error.
    static std::shared_ptr<Data::Root> ReadRoot(std::string_view bytes, std::string* error = nullptr);
};
