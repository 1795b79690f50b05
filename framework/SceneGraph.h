#pragma once
// The app's scene files with the screen and popup names in each, read from the
// JSON text resource "SceneGraph" for the test driver.
#include <optional>
#include <string>
#include <vector>

template <typename T>
class JsonMembers;

namespace ZVCommon {

class SceneGraph {
public:
    class SceneFile {
    public:
        std::string name;
        std::vector<std::string> scenes;
        std::vector<std::string> popups;

        static void DescribeJson(JsonMembers<SceneFile>& m);
    };

    std::vector<SceneFile> uScenes;

    // Loaded and parsed on every call; nothing (with an error line) when the
    // resource is missing or not JSON.
    static std::optional<SceneGraph> Get();

    static void DescribeJson(JsonMembers<SceneGraph>& m);
};

}  // namespace ZVCommon
