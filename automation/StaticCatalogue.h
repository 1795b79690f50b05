#pragma once
// The static operations CallStatic can name. Code registers them here; the bridge's
// settings decide which of them a request may reach (none by default).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace HCP {

class StaticCatalogue {
public:
    enum class ParamKind { Text, Other };
    // Arguments in parameter order: a text, or none for a parameter of another kind.
    using Function = std::function<std::optional<std::string>(const std::vector<std::optional<std::string>>&)>;
    struct Entry {
        std::string className;
        std::string method;
        std::vector<ParamKind> params;
        Function call;
    };

    static void Register(Entry entry);
    static void Unregister(const std::string& className, const std::string& method);
    // Only entries whose "Class.Method" the allow-list holds are found.
    static bool HasAllowedClass(const std::string& className);
    static const Entry* FindAllowed(const std::string& className, const std::string& method);
};

}  // namespace HCP
