/*
 * Builds object trees, settings fields and plain values from JSON. Trees take two passes:
 * BuildObject creates the objects and components and queues each component's fields, then
 * ApplyPending converts and sets them, so a reference may point to an object that comes later in
 * the file. Convert does the conversion for components, settings and plain values alike, and
 * resolves references, templates and assets only when given a context. Problems in a file are
 * collected in the caller's error list, and building goes on with the rest where it can.
 */
#include "engine/res/SceneLoader.h"

#include <functional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/res/Asset.h"
#include "engine/res/Resources.h"

namespace engine {

namespace {

using json = nlohmann::json;

// One component's fields, waiting for the second pass. description points into the parsed JSON,
// which must therefore outlive ApplyPending.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const json* description;
    std::string path;
};

struct BuildContext {
    World* world;
    std::string file;
    std::vector<std::string>* errors;
    std::vector<GameObject*> roots;
    // Decides how ResolvePath reads a reference: in a scene it starts with the name of a root, in
    // a template or include it starts below the single root.
    bool multiRoot = false;
    std::vector<PendingFields> pending;

    void Error(const std::string& path, const std::string& message) const {
        errors->push_back(file + ": " + path + ": " + message);
    }
};

// Parts that are missing or not numbers keep the default: [2, 3] with the default (1, 1, 1) gives
// (2, 3, 1).
Vector3 ReadVector(const json& j, Vector3 def) {
    if (!j.is_array()) return def;
    float v[3] = {def.x, def.y, def.z};
    for (std::size_t i = 0; i < 3 && i < j.size(); ++i)
        if (j[i].is_number()) v[i] = j[i].get<float>();
    return {v[0], v[1], v[2]};
}

void ApplyPending(BuildContext& ctx);
GameObject* BuildObject(const json& d, Transform* parent, const std::string& parentPath, BuildContext& ctx);

// {"include": "screens/NAME"} stands for the object tree of that file, built in place.
// Its references resolve inside the included tree, as a template's do, so one screen
// can live in a file of its own and still be checked on its own.
GameObject* BuildInclude(const json& d, Transform* parent, const std::string& parentPath, BuildContext& ctx) {
    std::string where = parentPath.empty() ? "include" : parentPath + "/include";
    for (auto it = d.begin(); it != d.end(); ++it)
        if (it.key() != "include" && it.key() != "active") ctx.Error(where, "unknown key '" + it.key() + "' of an include");
    if (!d["include"].is_string()) {
        ctx.Error(where, "'include' must name a file");
        return nullptr;
    }
    std::string name = d["include"].get<std::string>();
    auto text = Resources::LoadText(name);
    if (!text) {
        ctx.Error(where, "missing include '" + name + "'");
        return nullptr;
    }
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        ctx.Error(where, "include '" + name + "' is not valid JSON");
        return nullptr;
    }
    // A context of its own makes references start at the included root and errors name the
    // included file, while the world and the error list stay shared with the outer build.
    BuildContext inner{ctx.world, name, ctx.errors, {}, false, {}};
    GameObject* g = BuildObject(j, parent, "", inner);
    if (!g) return nullptr;
    inner.roots.push_back(g);
    // Must run before returning, because the queued fields point into the local j, and after the
    // root is added, because references are looked up through it.
    ApplyPending(inner);
    // Set last, so the including file overrides the active state that the included file gives its
    // own root.
    if (d.contains("active") && d["active"].is_boolean()) g->SetActive(d["active"].get<bool>());
    return g;
}

// Creates one object and, recursively, its children; fields are only queued. Unknown keys, unknown
// components and broken children are reported and skipped, so one run lists as many mistakes as
// possible. Returns null only when the description is no JSON object or its include fails.
GameObject* BuildObject(const json& d, Transform* parent, const std::string& parentPath, BuildContext& ctx) {
    if (!d.is_object()) {
        ctx.Error(parentPath, "an object must be a JSON object");
        return nullptr;
    }
    if (d.contains("include")) return BuildInclude(d, parent, parentPath, ctx);
    std::string name = d.value("name", std::string("GameObject"));
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    static const char* known[] = {"name", "active", "tag", "layer", "transform", "components", "children"};
    for (auto it = d.begin(); it != d.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok |= it.key() == k;
        if (!ok) ctx.Error(path, "unknown key '" + it.key() + "'");
    }
    auto* g = new GameObject(name, ctx.world);
    if (parent) g->transform()->SetParent(parent, false);
    if (d.contains("tag") && d["tag"].is_string()) g->SetTag(d["tag"].get<std::string>());
    if (d.contains("layer") && d["layer"].is_number_integer()) g->SetLayer(d["layer"].get<int>());
    if (d.contains("transform")) {
        const json& t = d["transform"];
        Transform* tr = g->transform();
        tr->SetLocalPosition(ReadVector(t.value("position", json()), {0, 0, 0}));
        tr->SetLocalEulerAngles(ReadVector(t.value("rotation", json()), {0, 0, 0}));
        tr->SetLocalScale(ReadVector(t.value("scale", json()), {1, 1, 1}));
    }
    if (d.contains("components")) {
        const json& comps = d["components"];
        if (!comps.is_array()) ctx.Error(path, "'components' must be an array");
        else
            for (const json& c : comps) {
                std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
                const TypeInfo* info = TypeRegistry::Find(type);
                // Transform is refused here because the object already has one, filled from the
                // "transform" key above.
                if (!info || !info->factory || type == "Transform") {
                    ctx.Error(path, "unknown component type '" + type + "'");
                    continue;
                }
                Component* comp = g->AddComponent(type);
                if (comp) ctx.pending.push_back({comp, info, &c, path});
            }
    }
    if (d.contains("children")) {
        const json& kids = d["children"];
        if (!kids.is_array()) ctx.Error(path, "'children' must be an array");
        else
            for (const json& k : kids) BuildObject(k, g->transform(), path, ctx);
    }
    // Active last, so children are built under an object in its final state.
    if (d.contains("active") && d["active"].is_boolean()) g->SetActive(d["active"].get<bool>());
    return g;
}

// Resolves a reference, already without its '@', to an object or, after a colon, to one of its
// components. In a scene "Hud/Panel/Title:Label" picks the root "Hud", finds "Panel/Title" below
// it and returns its Label component. In a template the same reference reads "Panel/Title:Label",
// and an empty path or "." means the root itself. On failure it returns null and fills problem.
Object* ResolvePath(const std::string& ref, const BuildContext& ctx, std::string& problem) {
    std::string path = ref;
    std::string typeName;
    auto colon = path.find(':');
    if (colon != std::string::npos) {
        typeName = path.substr(colon + 1);
        path = path.substr(0, colon);
    }
    GameObject* target = nullptr;
    if (ctx.multiRoot) {
        auto slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (auto* r : ctx.roots)
            if (r->name() == rootName) {
                // Of several roots with the same name, the first in the file wins.
                target = r;
                break;
            }
        if (target && slash != std::string::npos) {
            Transform* t = target->transform()->Find(path.substr(slash + 1));
            target = t ? t->gameObject() : nullptr;
        }
    } else if (!ctx.roots.empty()) {
        if (path.empty() || path == ".") target = ctx.roots.front();
        else {
            Transform* t = ctx.roots.front()->transform()->Find(path);
            target = t ? t->gameObject() : nullptr;
        }
    }
    if (!target) {
        problem = "unresolved reference '@" + ref + "'";
        return nullptr;
    }
    if (typeName.empty()) return target;
    Component* c = target->GetComponent(typeName);
    if (!c) problem = "unresolved reference '@" + ref + "': no component " + typeName;
    return c;
}

// Deeper values are refused: every reader of a Value walks it recursively.
constexpr int kMaxValueDepth = 64;

// ctx: none converts plain JSON, with no reference, template or asset resolved.
Value Convert(const json& j, const BuildContext* ctx, const std::string& where, bool& ok, int depth = 1) {
    // The outermost value has depth 1, so a number inside 63 nested arrays is at depth 64 and
    // passes, while one inside 64 is refused.
    if (depth > kMaxValueDepth) {
        if (ctx) ctx->Error(where, "a value nested more than " + std::to_string(kMaxValueDepth) + " levels deep");
        ok = false;
        return {};
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // A lone "@" has nothing to resolve and stays a plain string.
        if (ctx && s.size() > 1 && s[0] == '@') {
            std::string problem;
            Object* o = ResolvePath(s.substr(1), *ctx, problem);
            if (!o) {
                ctx->Error(where, problem);
                ok = false;
                return {};
            }
            return Value(o);
        }
        if (ctx && s.rfind("template:", 0) == 0) {
            GameObject* t = Resources::LoadTemplate(s.substr(9));
            if (!t) {
                ctx->Error(where, "missing template '" + s.substr(9) + "'");
                ok = false;
                return {};
            }
            return Value(t);
        }
        if (ctx && s.rfind("asset:", 0) == 0) {
            Asset* a = Resources::LoadAsset(s.substr(6));
            if (!a) {
                ctx->Error(where, "missing asset '" + s.substr(6) + "'");
                ok = false;
                return {};
            }
            return Value(a);
        }
        return s;
    }
    if (j.is_boolean()) return j.get<bool>();
    // Tested before is_number, which is true for integers too: 3 stays an integer and 3.0 becomes
    // a double.
    if (j.is_number_integer()) return j.get<std::int64_t>();
    if (j.is_number()) return j.get<double>();
    if (j.is_array()) {
        ValueArray a;
        for (const json& e : j) {
            a.push_back(Convert(e, ctx, where, ok, depth + 1));
            // With a context the loop goes on after a failure, so each bad element gets its own
            // error; without one nothing is reported and the first failure ends the conversion.
            if (!ok && !ctx) return {};
        }
        return a;
    }
    if (j.is_object()) {
        ValueMap m;
        for (auto it = j.begin(); it != j.end(); ++it) {
            m[it.key()] = Convert(it.value(), ctx, where, ok, depth + 1);
            if (!ok && !ctx) return {};
        }
        return m;
    }
    return {};
}

void ApplyFields(Object& target, const TypeInfo& type, const json& d, const std::string& path,
                 const BuildContext* ctx, const std::function<void(const std::string&)>& error) {
    // nlohmann::json keeps object keys sorted, so fields are set in the order of their names, not
    // in the order of the file. A setter must not count on a field written above it.
    for (auto it = d.begin(); it != d.end(); ++it) {
        if (it.key() == "type") continue;
        const FieldInfo* f = type.FindField(it.key());
        if (!f) {
            error(path + ": unknown field '" + it.key() + "' of " + type.name);
            continue;
        }
        bool ok = true;
        Value v = Convert(it.value(), ctx, path + "." + it.key(), ok);
        // Convert has already reported the problem; the field keeps its value and the others are
        // still set.
        if (!ok) continue;
        if (!f->set(target, v)) error(path + ": field '" + it.key() + "' of " + type.name + " does not take " + it.value().dump());
    }
}

// Second pass, run once the context's roots are complete. Includes have run theirs by then, in
// their own contexts.
void ApplyPending(BuildContext& ctx) {
    for (auto& p : ctx.pending)
        ApplyFields(*p.component, *p.type, *p.description, p.path, &ctx,
                    [&](const std::string& e) { ctx.errors->push_back(ctx.file + ": " + e); });
    ctx.pending.clear();
}

}  // namespace

GameObject* SceneLoader::BuildTemplate(const json& root, World* world, const std::string& file,
                                       std::vector<std::string>& errors) {
    BuildContext ctx{world, file, &errors, {}, false, {}};
    world->BeginConstruct();
    GameObject* g = BuildObject(root, nullptr, "", ctx);
    if (g) ctx.roots.push_back(g);
    // Fields are applied before EndConstruct, so construction ends on objects that already have
    // their values and references.
    ApplyPending(ctx);
    world->EndConstruct();
    return g;
}

std::vector<GameObject*> SceneLoader::BuildScene(const json& scene, World* world, const std::string& file,
                                                 std::vector<std::string>& errors) {
    BuildContext ctx{world, file, &errors, {}, true, {}};
    // Checked before BeginConstruct, so this early return leaves no construction open.
    if (!scene.is_object() || !scene.contains("roots") || !scene["roots"].is_array()) {
        errors.push_back(file + ": a scene file needs a 'roots' array");
        return {};
    }
    for (auto it = scene.begin(); it != scene.end(); ++it)
        if (it.key() != "name" && it.key() != "roots") errors.push_back(file + ": unknown key '" + it.key() + "'");
    world->BeginConstruct();
    // All roots are built before any field is applied, so the first root can refer to the last. A
    // root that fails is left out and the others remain.
    for (const json& r : scene["roots"])
        if (GameObject* g = BuildObject(r, nullptr, "", ctx)) ctx.roots.push_back(g);
    ApplyPending(ctx);
    world->EndConstruct();
    return ctx.roots;
}

// Sets fields on an existing object and builds none, hence the null world. The context has no
// roots, so an '@' reference is reported as unresolved, while "template:" and "asset:" values
// work.
bool SceneLoader::ApplyAssetFields(Object& target, const TypeInfo& type, const json& fields, const std::string& file,
                                   std::vector<std::string>& errors) {
    std::size_t before = errors.size();
    BuildContext ctx{nullptr, file, &errors, {}, false, {}};
    ApplyFields(target, type, fields, type.name, &ctx, [&](const std::string& e) { errors.push_back(file + ": " + e); });
    // The list may already hold errors of earlier calls, so only growth during this one counts as
    // failure.
    return errors.size() == before;
}

// Without a context "@Panel" or "asset:x" stays an ordinary string. Excess depth is the one way
// Convert can fail here, and it is thrown because there is no error list to put it in.
Value SceneLoader::ToValue(const json& j) {
    bool ok = true;
    Value v = Convert(j, nullptr, "", ok);
    if (!ok) throw std::invalid_argument("a value nested more than " + std::to_string(kMaxValueDepth) + " levels deep");
    return v;
}

json SceneLoader::ToJson(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Bool: return *v.AsBool();
        case Value::Kind::Int: return *v.AsInt();
        case Value::Kind::Double: return *v.AsNumber();
        case Value::Kind::String: return *v.AsString();
        case Value::Kind::Array: {
            json a = json::array();
            for (auto& e : *v.AsArray()) a.push_back(ToJson(e));
            return a;
        }
        case Value::Kind::Map: {
            json m = json::object();
            for (auto& [k, e] : *v.AsMap()) m[k] = ToJson(e);
            return m;
        }
        // An object is written as its bare name, so reading the result back with ToValue gives a
        // string, not the reference.
        case Value::Kind::ObjectRef: {
            Object* o = v.AsObject();
            return o ? json(o->GetName()) : json(nullptr);
        }
        case Value::Kind::Payload: return nullptr;
    }
    return nullptr;
}

}  // namespace engine
