// The commands that find elements and read what a test driver checks of them.
#include "automation/Element.h"
#include "automation/Requests.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace HCP::Requests {

namespace {

using engine::Component;
using engine::GameObject;

std::vector<GameObject*> LoadedObjects() {
    std::vector<GameObject*> out;
    // Objects of the scenes only, pooled ones included; never the templates.
    if (engine::World* world = engine::World::Current())
        for (GameObject* g : world->AllObjects(true))
            if (!g->IsDestroying()) out.push_back(g);
    // Objects marked for destruction are already left out, so callers need to check only the
    // components.
    return out;
}

// Compares the exact name Element::GetName gives and ignores derived kinds, unlike
// ComponentsOfType. The first live match wins; null means the object has none.
Component* ComponentNamed(GameObject* object, const std::string& typeName) {
    if (typeName == "Transform") return object->transform();
    for (const auto& c : object->Components())
        if (!c->IsDestroying() && Element::GetName(c.get()) == typeName) return c.get();
    return nullptr;
}

// Every loaded component of the named type (or a kind derived from it).
std::vector<Component*> ComponentsOfType(const std::string& typeName) {
    std::vector<Component*> out;
    // An unknown type name gives an empty list, so a search by class name reports it like a type
    // with no instances.
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeName);
    if (!type) return out;
    for (GameObject* g : LoadedObjects())
        for (const auto& c : g->Components()) {
            // A component without registered type information cannot be compared and is skipped.
            const engine::TypeInfo* t = engine::TypeRegistry::Of(*c);
            if (t && t->IsA(type) && !c->IsDestroying()) out.push_back(c.get());
        }
    return out;
}

// The object at a path from a root ("/Root/Canvas/Button" or "Root/Canvas/Button") or
// by name, active only.
GameObject* ActiveAtPath(std::string path) {
    // One leading slash is dropped, so both spellings reach Find alike. A path of just "/" becomes
    // empty and finds nothing.
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    return path.empty() ? nullptr : GameObject::Find(path);
}

// A missing id is passed on as an empty string, not reported here.
std::string ElementIdParam(const JobRequest& request) { return request.Data().Text("elementId").value_or(""); }

// Works in two steps: the strategy picks an object from the object part of the selector, then
// ComponentNamed picks the component on it. Only "class name" yields a component directly. The
// chosen element is registered and its id returned; no match throws.
std::unique_ptr<JobResponse> FindOne(const std::string& strategy, const std::string& selector) {
    const std::string objectPart = ElementId::ObjectPart(selector).value_or("");
    const std::string componentPart = ElementId::ComponentPart(selector);
    GameObject* object = nullptr;
    Component* element = nullptr;
    // An empty object part skips the strategies altogether and ends in the "Could not find" error
    // below.
    if (!objectPart.empty()) {
        if (strategy == "name") {
            // Names need not be unique; the first object in the order of the world's list is
            // taken.
            for (GameObject* g : LoadedObjects())
                if (g->name() == objectPart) {
                    object = g;
                    break;
                }
            if (object) engine::Log::Info(object->name());
        } else if (strategy == "id") {
            // The id may belong to any component, because only its object is kept and the
            // component part then chooses on that object. An id that cannot be resolved throws
            // from GetElementById.
            object = JobRequest::GetElementById(objectPart)->gameObject();
        } else if (strategy == "tag name") {
            for (GameObject* g : LoadedObjects())
                if (g->tag() == objectPart) {
                    object = g;
                    break;
                }
        } else if (strategy == "class name") {
            // The type name already selects the component, so a second component name would have
            // nothing left to choose.
            if (ElementId::HasComponentPart(selector))
                throw CommandError("Find strategy type class name cannot have component part: " + selector);
            std::vector<Component*> found = ComponentsOfType(objectPart);
            if (!found.empty()) element = found.front();
        } else if (strategy == "xpath") {
            object = ActiveAtPath(objectPart);
        } else {
            throw CommandError("Find strategy type unsupported: " + strategy);
        }
    }
    // After a "class name" search object is still null, so this step is skipped and the component
    // found there stands.
    if (object && !element) element = ComponentNamed(object, componentPart);
    if (!element) throw CommandError("Could not find <" + componentPart + "> on <" + objectPart + ">");
    const std::string id = JobRequest::ConstructElementId(element);
    // Entering the element now lets later commands resolve the id from the registry without
    // scanning the world.
    JobRequest::RegisterElement(id, element);
    return std::make_unique<Responses::JSONResponse>(Responses::JSONResponse::FromObject({{"ELEMENT", id}}));
}

// Matches are answered by their objects' transforms and not entered in the registry.
std::unique_ptr<JobResponse> FindMany(const std::string& strategy, const std::string& selector) {
    // Answers with an array of element records. Finding nothing gives an empty array, where
    // FindOne would throw.
    if (ElementId::HasComponentPart(selector))
        throw CommandError("FindElement - Multiple strategy does not currently support component selection");
    const std::string objectPart = ElementId::ObjectPart(selector).value_or("");
    std::vector<GameObject*> matches;
    if (strategy == "name" || strategy == "tag name") {
        // The empty check keeps a blank selector from matching objects whose name or tag is empty.
        for (GameObject* g : LoadedObjects())
            if (!objectPart.empty() && (strategy == "name" ? g->name() : g->tag()) == objectPart) matches.push_back(g);
    } else if (strategy == "class name") {
        // Matches are collected per component, so an object with two components of the type is
        // listed twice.
        if (!objectPart.empty())
            for (Component* c : ComponentsOfType(objectPart)) matches.push_back(c->gameObject());
    } else if (strategy == "id") {
        throw CommandError("FindElement - You cannot find multiple of the same id");
    } else if (strategy == "xpath") {
        throw CommandError("FindElement - Do not currently support xpath");
    } else {
        throw CommandError("Find strategy type unsupported: " + strategy);
    }
    std::vector<ResponseValue::Members> records;
    for (GameObject* g : matches) records.push_back({{"ELEMENT", JobRequest::ConstructElementId(g->transform())}});
    return std::make_unique<Responses::JSONResponse>(Responses::JSONResponse::FromArray(std::move(records)));
}

// Wraps a plain string as the reply; the command's status is set later, by Job::Process.
std::unique_ptr<JobResponse> Text(std::string value) {
    return std::make_unique<Responses::StringResponse>(std::move(value));
}

const char* Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

std::unique_ptr<JobResponse> FindElement::Process() {
    const std::string strategy = Data().Text("strategy").value_or("");
    const std::string selector = Data().Text("selector").value_or("");
    Data().Text("context");
    // A missing "multiple" reads as false, so a request searches for a single element unless it
    // asks otherwise.
    return Data().Bool("multiple") ? FindMany(strategy, selector) : FindOne(strategy, selector);
}

// The element is resolved before the attribute name is looked at, so a bad id is reported ahead of
// a bad attribute. Names are matched exactly, including case, and each answer is text, with
// booleans as "true" or "false".
std::unique_ptr<JobResponse> GetElementAttribute::Process() {
    Component* element = GetElementById(ElementIdParam(*this));
    static const std::pair<const char*, EAttribute> kNames[] = {{"name", EAttribute::NAME},
                                                                {"className", EAttribute::CLASSNAME},
                                                                {"displayed", EAttribute::DISPLAYED},
                                                                {"enabled", EAttribute::ENABLED},
                                                                {"selected", EAttribute::SELECTED}};
    const std::string attribute = Data().Text("attribute").value_or("");
    for (const auto& [name, which] : kNames) {
        if (attribute != name) continue;
        switch (which) {
            case EAttribute::NAME:
                return Text(Element::GetName(element));
            case EAttribute::CLASSNAME:
                return Text(Element::GetClassName(element));
            case EAttribute::DISPLAYED:
                return Text(Flag(Element::DetermineDisplayed(element)));
            case EAttribute::ENABLED:
                return Text(Flag(Element::GetEnabled(element)));
            case EAttribute::SELECTED:
                return Text(Flag(Element::GetSelected(element)));
        }
    }
    // Reached when the attribute is missing or not in the table.
    throw CommandError("Unsupported element request");
}

// The coordinates come from the element's screen rectangle, cut to whole numbers and sent as
// strings. The rectangle is flat, so z is a constant "0".
std::unique_ptr<JobResponse> GetElementLocation::Process() {
    engine::Rect r = Element::ConstructScreenRect(GetElementById(ElementIdParam(*this)));
    return std::make_unique<Responses::JSONResponse>(Responses::JSONResponse::FromObject(
        {{"x", std::to_string(Element::Truncate(r.x))}, {"y", std::to_string(Element::Truncate(r.y))}, {"z", "0"}}));
}

// Uses the same rectangle and truncation as GetElementLocation, so position and size describe one
// area; depth is a constant "0".
std::unique_ptr<JobResponse> GetElementSize::Process() {
    engine::Rect r = Element::ConstructScreenRect(GetElementById(ElementIdParam(*this)));
    return std::make_unique<Responses::JSONResponse>(
        Responses::JSONResponse::FromObject({{"width", std::to_string(Element::Truncate(r.width))},
                                             {"height", std::to_string(Element::Truncate(r.height))},
                                             {"depth", "0"}}));
}

// Looks at the whole object and not just the component the id names, so the id of a transform
// works as well as that of the label beside it. If the object has both a text and an input field,
// the text is answered.
std::unique_ptr<JobResponse> GetElementText::Process() {
    Component* element = GetElementById(ElementIdParam(*this));
    GameObject* object = element->gameObject();
    if (auto* label = object->GetComponent<engine::ui::Text>()) return Text(label->text);
    if (auto* field = object->GetComponent<engine::ui::InputField>()) return Text(field->text());
    // The error carries the object's path, which tells the reader of a test log more than an
    // instance id would.
    throw CommandError(Element::ConstructXPath(object->transform()) + " has neither a UI text nor an input field");
}

std::unique_ptr<JobResponse> ElementReflection::Process() {
    Component* element = GetElementById(ElementIdParam(*this));
    const std::string type = Data().Text("type").value_or("");
    const std::string name = Data().Text("name").value_or("");
    ETarget target;
    // Only these two kinds exist; the choice is made outside the try block, so an unsupported kind
    // fails the command.
    if (type == "property")
        target = ETarget::PROPERTY;
    else if (type == "method0")
        target = ETarget::METHOD0;
    else
        throw CommandError("Unsupported element request");
    // A ReflectionError is answered as ordinary text, so the job still completes with the success
    // status. Other exceptions leave this method and Job::Process turns them into an error reply.
    try {
        return Text(target == ETarget::PROPERTY ? Element::ReflectProperty(element, name)
                                                : Element::ReflectMethod0(element, name));
    } catch (const ReflectionError& e) {
        return Text(e.Describe());
    }
}

}  // namespace HCP::Requests
