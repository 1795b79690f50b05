#pragma once
// One theme's look for one themed object: whether it shows, its colour, how far it
// sits from where it was placed and, by kind, the press-feedback colours or the sprite.
// The themes themselves (ThemeInfo) pair sprite collections across themes by position.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ValueCodec.h"
#include "engine/math/Math.h"

struct ThemeItem {
    std::string themeName;
    bool enabled = true;
    engine::Color color = engine::Color::white();
    engine::Vector2 offset;

    virtual ~ThemeItem() = default;
    // Scene-file fields; a field of the wrong kind is false and keeps its default.
    virtual bool Read(const engine::ValueMap& fields);
    virtual void Write(engine::ValueMap& fields) const;
};

struct ThemeItemColorUpDown : ThemeItem {
    engine::Color downColor = engine::Color::white();

    bool Read(const engine::ValueMap& fields) override;
    void Write(engine::ValueMap& fields) const override;
};

struct ThemeItemSprite : ThemeItem {
    std::string collection;  // sprite collection name
    std::string spriteName;  // empty: the sprite shown now, from the entry's collection

    bool Read(const engine::ValueMap& fields) override;
    void Write(engine::ValueMap& fields) const override;
};

// The k-th collection of every theme is the counterpart of the k-th of the others.
struct ThemeInfo {
    std::string themeName;
    std::vector<std::string> collections;
};

// A component's entries; an empty slot holds an entry of another kind that was dropped.
using ThemeItemList = std::vector<std::shared_ptr<ThemeItem>>;

namespace engine {

template <typename T>
struct ValueCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<ThemeItem, T>>> {
    static constexpr bool isReference = false;
    static Value To(const std::shared_ptr<T>& item) {
        if (!item) return {};
        ValueMap fields;
        item->Write(fields);
        return fields;
    }
    static bool From(const Value& v, std::shared_ptr<T>& out) {
        if (v.IsNull()) return out = nullptr, true;
        const ValueMap* fields = v.AsMap();
        if (!fields) return false;
        auto item = std::make_shared<T>();
        const bool whole = item->Read(*fields);
        out = std::move(item);
        return whole;
    }
};

template <>
struct ValueCodec<ThemeInfo> {
    static constexpr bool isReference = false;
    static Value To(const ThemeInfo& info);
    static bool From(const Value& v, ThemeInfo& out);
};

}  // namespace engine
