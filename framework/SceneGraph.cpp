/*
 * Turns a JSON text resource into a SceneGraph: the DescribeJson functions tie JSON keys to
 * members, and Get loads the text and hands it to the reader. A missing resource and a
 * JsonDeserializationException both end in a logged error and an empty optional, so callers must
 * test the result.
 */
#include "framework/SceneGraph.h"

#include "data/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"

namespace ZVCommon {

void SceneGraph::SceneFile::DescribeJson(JsonMembers<SceneFile>& m) {
    m.TypeName("ZVCommon.SceneGraph+SceneFile");
    m.Field("name", &SceneFile::name);
    m.Field("scenes", &SceneFile::scenes);
    m.Field("popups", &SceneFile::popups);
}

void SceneGraph::DescribeJson(JsonMembers<SceneGraph>& m) {
    m.TypeName("ZVCommon.SceneGraph");
    m.Field("uScenes", &SceneGraph::uScenes);
}

std::optional<SceneGraph> SceneGraph::Get() {
    const std::optional<std::string> text = engine::Resources::LoadText("SceneGraph");
    if (!text) {
        engine::Log::Error("SceneGraph.txt is not exist");
        return std::nullopt;
    }
    try {
        return JsonReader::Deserialize<SceneGraph>(*text);
    } catch (const JsonDeserializationException& e) {
        int line = 0, column = 0;
        // The position is worked out from the same text that was parsed, so the logged line and
        // column point into it.
        e.GetLineAndColumn(*text, line, column);
        engine::Log::Error(std::string("SceneGraph JsonDeserializationException : ") + e.what() + " on Line:" +
                           std::to_string(line) + "  Col:" + std::to_string(column));
        return std::nullopt;
    }
}

}  // namespace ZVCommon
