#pragma once
// Builds object trees from the JSON scene and template format: objects with name,
// active, tag, layer, transform, components (registry types and their reflected
// fields) and children; "@path" or "@path:Type" refers to an object or component of
// the same file, "template:NAME" to a template and "asset:NAME" to a settings object.
// An entry {"include": "FILE"} (optionally with "active") builds the tree of another
// resource file in its place; that file's references resolve inside its own tree.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Value.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Object;
struct TypeInfo;

class SceneLoader {
public:
    // Builds one tree (a template or a single object) into world; null on a broken
    // description. Every problem is appended to errors as "file: path: message".
    static GameObject* BuildTemplate(const nlohmann::json& root, World* world, const std::string& file,
                                     std::vector<std::string>& errors);
    // Builds the roots of a scene file ({"name": ..., "roots": [...]}) into world.
    static std::vector<GameObject*> BuildScene(const nlohmann::json& scene, World* world, const std::string& file,
                                               std::vector<std::string>& errors);
    // Reads fields of a settings object from JSON (every key but "type").
    static bool ApplyAssetFields(Object& target, const TypeInfo& type, const nlohmann::json& fields,
                                 const std::string& file, std::vector<std::string>& errors);
    // Plain JSON to Value: objects become maps; no reference, template or asset is
    // resolved. Throws std::invalid_argument on a value nested more than 64 levels deep.
    static Value ToValue(const nlohmann::json& j);
    static nlohmann::json ToJson(const Value& v);
};

}  // namespace engine
