/*
 * Turns a mangled type name into dotted form, so that A::B reads A.B.
 */
#include "framework/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>

std::string DemangledDottedName(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : type.name();
    // The demangler allocates raw with malloc; freeing null does nothing.
    std::free(raw);
    for (std::size_t p; (p = name.find("::")) != std::string::npos;) name.replace(p, 2, ".");
    return name;
}
