/*
 * Describes scene components to a test driver as text, paths and pixel rectangles. Ids are split
 * into an object part and a component part by string rules alone, without looking at the scene.
 * Reflection draws on the type registry, a short list of common properties and a fixed table of
 * operations, and reports what it cannot answer by throwing. Nothing here changes a component.
 */
#include "automation/Element.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "automation/JobRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "framework/TypeNames.h"
#include "ui/UIItem.h"

namespace HCP {

namespace {

using engine::Component;

std::string LastSegment(const std::string& dotted) {
    auto dot = dotted.rfind('.');
    return dot == std::string::npos ? dotted : dotted.substr(dot + 1);
}

bool IsTransform(const Component* c) {
    return dynamic_cast<const engine::Transform*>(c) || dynamic_cast<const engine::ui::RectTransform*>(c);
}

// A string is returned as it is and an object by its name; other values use their general text
// form.
std::string Text(const engine::Value& v) {
    if (auto s = v.AsString()) return *s;
    if (auto* o = v.AsObject()) return o->GetName();
    return v.ToString();
}

std::string Text(engine::Vector3 v) { return engine::ValueCodec<engine::Vector3>::To(v).ToString(); }

// A string literal passed to Text would land here, because pointer to bool is a standard
// conversion and is preferred to one through a class.
std::string Text(bool b) { return b ? "true" : "false"; }

std::optional<std::string> CommonProperty(Component* c, const std::string& name) {
    engine::GameObject* g = c->gameObject();
    if (name == "name") return g->name();
    if (name == "tag") return g->tag();
    if (name == "activeSelf") return Text(g->activeSelf());
    if (name == "activeInHierarchy") return Text(g->activeInHierarchy());
    // The cast is valid only after IsBehaviour. For other components "enabled" falls through and
    // counts as not published.
    if (name == "enabled" && c->IsBehaviour()) return Text(static_cast<engine::Behaviour*>(c)->enabled());
    if (auto* t = dynamic_cast<engine::Transform*>(c)) {
        if (name == "position") return Text(t->position());
        if (name == "localPosition") return Text(t->localPosition());
        if (name == "localScale") return Text(t->localScale());
        if (name == "localEulerAngles") return Text(t->localEulerAngles());
        if (name == "childCount") return std::to_string(t->childCount());
    }
    return std::nullopt;
}

// The parameterless operations the bridge may call: reads only, nothing they change.
struct Method0 {
    const char* name;
    std::function<std::optional<std::string>(Component*)> call;  // none: not of this kind
};

// Wraps an operation on T so that it can be tried on any component: the cast yields null for
// another kind, and the empty result lets ReflectMethod0 go on searching.
template <typename T, typename F>
std::function<std::optional<std::string>(Component*)> Of(F f) {
    return [f](Component* c) -> std::optional<std::string> {
        if (auto* t = dynamic_cast<T*>(c)) return f(*t);
        return std::nullopt;
    };
}

// Built on the first call and shared afterwards. An entry added here becomes callable by name from
// the bridge, so it must only read.
const std::vector<Method0>& Methods() {
    static const std::vector<Method0> table = {
        {"GetInstanceID", Of<Component>([](Component& c) { return std::to_string(c.GetInstanceID()); })},
        {"GetType", Of<Component>([](Component& c) { return Element::GetClassName(&c); })},
        {"ToString",
         Of<Component>([](Component& c) { return c.gameObject()->name() + " (" + Element::GetClassName(&c) + ")"; })},
        {"GetSiblingIndex",
         Of<engine::Transform>([](engine::Transform& t) { return std::to_string(t.GetSiblingIndex()); })},
        {"IsInteractable",
         Of<engine::ui::Selectable>([](engine::ui::Selectable& s) { return Text(s.IsInteractable()); })},
        {"IsFocused", Of<engine::ui::InputField>([](engine::ui::InputField& f) { return Text(f.isFocused()); })},
        {"IsDragging", Of<engine::ui::ScrollRect>([](engine::ui::ScrollRect& s) { return Text(s.IsDragging()); })},
        {"IsRootCanvas", Of<engine::ui::Canvas>([](engine::ui::Canvas& c) { return Text(c.isRootCanvas()); })},
        {"IsPressed", Of<UIItem>([](UIItem& i) { return Text(i.IsPressed()); })},
    };
    return table;
}

}  // namespace

std::optional<std::string> ElementId::ObjectPart(const std::string& id) {
    auto start = id.find_first_not_of(':');
    if (start == std::string::npos) return std::nullopt;
    auto end = id.find(':', start);
    return id.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// "12:Text[0]" gives "Text" and "a:b:c" gives "c". "Label:" has nothing after the colon and gives
// "Label", while a lone ":" has no object part either and gives an empty string.
std::string ElementId::ComponentPart(const std::string& id) {
    if (!HasComponentPart(id)) return "Transform";
    auto colon = id.rfind(':');
    std::string part = id.substr(colon + 1);
    part = part.substr(0, part.find('['));
    if (!part.empty()) return part;
    return ObjectPart(id).value_or("");
}

bool ElementId::HasComponentPart(const std::string& id) { return id.find(':') != std::string::npos; }

// A dash anywhere in the id counts, including one in the component part.
bool ElementId::IsSticky(const std::string& id) { return id.find('-') != std::string::npos; }

// The registered name comes first; an unregistered type falls back to its C++ name. The
// dereference makes typeid report the dynamic type, not Component.
std::string Element::GetClassName(const Component* component) {
    if (const engine::TypeInfo* t = engine::TypeRegistry::Of(*component)) return t->fullName;
    return DemangledDottedName(typeid(*component));
}

std::string Element::GetName(const Component* component) { return LastSegment(GetClassName(component)); }

std::string Element::ConstructXPath(const Component* component) {
    std::string path;
    // Walks from the object up to the root, putting each name in front of the path so far.
    for (const engine::Transform* t = component->transform(); t; t = t->parent())
        path = "/" + t->gameObject()->name() + path;
    if (IsTransform(component)) return path;
    std::string type = GetName(component);
    // A component named like its object is left blank after the colon, as in "/Root/Label:", the
    // short form that ComponentPart expands for "Label:".
    return path + ":" + (type == component->gameObject()->name() ? "" : type);
}

engine::Rect Element::ConstructScreenRect(const Component* component) {
    const engine::GameObject* object = component->gameObject();
    engine::Vector3 first, second;
    const engine::Camera* camera = nullptr;
    if (auto* rect = object->GetComponent<engine::ui::RectTransform>()) {
        auto* canvas = object->GetComponentInParent<engine::ui::Canvas>();
        if (!canvas) throw CommandError(ConstructXPath(component) + " has a UI rectangle but no canvas above it");
        camera = canvas->EventCamera();
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 1 and 3 lie opposite each other, so the two points span the whole rectangle.
        first = corners[1];
        second = corners[3];
    } else if (auto* renderer = object->GetComponent<engine::Renderer>()) {
        engine::Bounds b = renderer->bounds();
        first = b.min();
        second = b.max();
    } else {
        first = second = object->transform()->position();
    }
    // Without a camera the world coordinates already stand for pixels and are used unchanged.
    if (camera) {
        first = camera->WorldToScreenPoint(first);
        second = camera->WorldToScreenPoint(second);
    }
    // Flips y to count from the top. On a screen 1080 high, UI corners at y 900 and 800 become 180
    // and 280, a height of 100. Renderer bounds run from min to max, so y 2 and 5 become 1078 and
    // 1075, a height of -3.
    const float height = static_cast<float>(engine::Screen::height());
    first.y = height - first.y;
    second.y = height - second.y;
    return {first.x, first.y, second.x - first.x, second.y - first.y};
}

bool Element::DetermineDisplayed(const Component* component) {
    // The rectangle is worked out before the active check, so a UI object outside every canvas
    // throws here even when it is inactive.
    engine::Rect r = ConstructScreenRect(component);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    return r.y >= 0 && r.y + r.height <= h && r.x >= 0 && r.x + r.width <= w &&
           component->gameObject()->activeInHierarchy();
}

// Reads the component's own flag, not whether its object is active. Kinds without such a flag
// count as enabled.
bool Element::GetEnabled(const Component* component) {
    if (component->IsBehaviour()) return static_cast<const engine::Behaviour*>(component)->enabled();
    return true;
}

bool Element::GetSelected(const Component* component) {
    auto* system = engine::events::EventSystem::current();
    if (!system) throw CommandError("There is no UI event system to ask for the selected object");
    return system->currentSelectedGameObject() == component->gameObject();
}

// A registered field wins over a common property of the same name. If that field is empty the
// search does not go on to the common one; it ends in EmptyResult, which keeps "empty" distinct
// from "not found".
std::string Element::ReflectProperty(Component* component, const std::string& name) {
    std::string result;
    bool found = false;
    if (const engine::TypeInfo* type = engine::TypeRegistry::Of(*component))
        if (const engine::FieldInfo* field = type->FindField(name)) {
            result = Text(field->get(*component));
            found = true;
        }
    if (!found)
        if (auto common = CommonProperty(component, name)) {
            result = *common;
            found = true;
        }
    if (!found) throw ReflectionError("PropertyNotFound", GetName(component) + " publishes no property '" + name + "'");
    if (result.empty())
        throw ReflectionError("EmptyResult", "the property '" + name + "' of " + GetName(component) + " is empty");
    return result;
}

std::string Element::ReflectMethod0(Component* component, const std::string& name) {
    for (const Method0& m : Methods()) {
        if (name != m.name) continue;
        // An entry for another kind gives no result and the loop continues, so one name may be
        // listed for several kinds. An unknown name and a wrong kind both end in MethodNotFound.
        if (auto result = m.call(component)) {
            if (result->empty())
                throw ReflectionError("EmptyResult", name + " of " + GetName(component) + " answered nothing");
            return *result;
        }
    }
    throw ReflectionError("MethodNotFound",
                          GetName(component) + " publishes no parameterless operation '" + name + "'");
}

// Converting a float outside the range of int is undefined in C++, so the ends are handled before
// the cast. The largest int rounds up to 2147483648 as a float, which is why the test is >= and
// not >. Inside the range -3.7 becomes -3; infinities give 0, like NaN.
int Element::Truncate(float value) {
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace HCP
