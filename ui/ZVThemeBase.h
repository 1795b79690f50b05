#pragma once
// A themed component: it joins the theme registry when activated and takes the current
// theme at once. A theme's entry shows or hides its object, sets its colour and, with
// useOffset, places it at its authored position plus the entry's offset (always from
// the authored position, so themes never add up). It leaves the registry only when
// destroyed: an object a theme hides stays registered, so another theme can show it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "ui/ThemeItem.h"

namespace engine {
class Renderer;
}

class ZVThemeBase : public engine::Behaviour {
public:
    bool useOffset = false;
    engine::Vector3 orgPos;

    // The entries as plain theme items; setting them keeps only the kind a component stores.
    virtual ThemeItemList ThemeItems() const = 0;
    virtual void ThemeItems(const ThemeItemList& items) = 0;
    virtual engine::Color Color() const { return {0, 0, 0, 0}; }
    virtual void Color(engine::Color) {}

    // The last theme applied (empty before the first).
    const std::string& ThemeName() const { return themeName; }
    // Applies the theme's entry; false without one, or when the entry hides the object.
    virtual bool Change(const std::string& name);
    // Applies the last theme again.
    void ResetTheme();
    // The first entry for the theme; null when there is none.
    std::shared_ptr<ThemeItem> GetThemeItem(const std::string& name) const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<ZVThemeBase>& t);

protected:
    // Entries of kind T out of plain ones: any other kind becomes an empty slot.
    template <typename T>
    static std::vector<std::shared_ptr<T>> OfKind(const ThemeItemList& items) {
        std::vector<std::shared_ptr<T>> out;
        out.reserve(items.size());
        for (const auto& item : items) out.push_back(std::dynamic_pointer_cast<T>(item));
        return out;
    }
    // The colour of a renderer a kind themes; transparent black without one.
    static engine::Color ColorOf(const engine::Renderer* renderer);
    static void Paint(engine::Renderer* renderer, engine::Color color);

    template <typename T>
    static ThemeItemList AsPlain(const std::vector<std::shared_ptr<T>>& items) {
        return ThemeItemList(items.begin(), items.end());
    }

private:
    std::string themeName;
};
