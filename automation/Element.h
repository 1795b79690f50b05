#pragma once
// Elements as the bridge sees them: one component of a scene object, named by an id
// (a sticky's id and the component's type, or its instance id), with a path, a
// rectangle on screen (pixels, y from the top) and the flags a test driver asks for.
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Component;
}

namespace HCP {

// The parts of an id or a selector "object[:Component]".
class ElementId {
public:
    // The first run of characters that are not ":"; none when there is no such run.
    static std::optional<std::string> ObjectPart(const std::string& id);
    // After the last ":", up to the first "[" after it; the object part when nothing
    // follows that ":"; "Transform" without a ":".
    static std::string ComponentPart(const std::string& id);
    static bool HasComponentPart(const std::string& id);
    static bool IsSticky(const std::string& id);
};

// A reflection that did not answer: the command still succeeds, with this described.
class ReflectionError : public std::runtime_error {
public:
    ReflectionError(std::string kind, const std::string& message)
        : std::runtime_error(message), errorKind(std::move(kind)) {}
    const std::string& kind() const { return errorKind; }
    std::string Describe() const { return errorKind + ": " + what(); }

private:
    std::string errorKind;
};

class Element {
public:
    // "/Root/Canvas/Label" for a transform, "/Root/Canvas/Label:Text" for another component.
    static std::string ConstructXPath(const engine::Component* component);
    // The element's rectangle in screen pixels with y from the top. A UI rectangle is
    // measured through its canvas (height positive); a renderer by its world bounds taken as
    // pixels (height negative); anything else is its position. Fails for a UI rectangle
    // outside every canvas.
    static engine::Rect ConstructScreenRect(const engine::Component* component);
    static std::string GetName(const engine::Component* component);
    static std::string GetClassName(const engine::Component* component);
    // Entirely on screen and active in the hierarchy.
    static bool DetermineDisplayed(const engine::Component* component);
    static bool GetEnabled(const engine::Component* component);
    // The object is the UI event system's selected one; fails without an event system.
    static bool GetSelected(const engine::Component* component);
    // A property or the result of a parameterless operation that the element's kind
    // publishes, as text; throws ReflectionError when it does not answer.
    static std::string ReflectProperty(engine::Component* component, const std::string& name);
    static std::string ReflectMethod0(engine::Component* component, const std::string& name);

    // Toward zero, 0 for a value that is not a number and the nearest end beyond the range.
    static int Truncate(float value);
};

}  // namespace HCP
