#pragma once
// The one query value of a control-center request: the parameters joined as
// key=value&key=value (nothing escaped), encrypted with the channel key, and the
// Base64 text URL-escaped ("+" %2b, "/" %2f, "=" %3d).
#include <string>
#include <utility>
#include <vector>

namespace Zorvane {

class WWWZorvane {
public:
    // In the order the pairs were added.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Throws EncryptorException when no channel key is set; at least one pair is expected.
    static std::string GetParametar(const Parameters& parameters);
    // The parameter string before encryption.
    static std::string Join(const Parameters& parameters);
};

}  // namespace Zorvane
