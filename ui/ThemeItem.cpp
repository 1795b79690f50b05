#include "ui/ThemeItem.h"

namespace {

// Reads one field when it is there; false when it is there with the wrong kind.
template <typename T>
bool ReadField(const engine::ValueMap& fields, const char* name, T& out) {
    auto it = fields.find(name);
    return it == fields.end() || engine::ValueCodec<T>::From(it->second, out);
}

}  // namespace

bool ThemeItem::Read(const engine::ValueMap& fields) {
    bool whole = ReadField(fields, "themeName", themeName);
    whole = ReadField(fields, "enabled", enabled) && whole;
    whole = ReadField(fields, "color", color) && whole;
    return ReadField(fields, "offset", offset) && whole;
}

void ThemeItem::Write(engine::ValueMap& fields) const {
    fields["themeName"] = themeName;
    fields["enabled"] = enabled;
    fields["color"] = engine::ValueCodec<engine::Color>::To(color);
    fields["offset"] = engine::ValueCodec<engine::Vector2>::To(offset);
}

bool ThemeItemColorUpDown::Read(const engine::ValueMap& fields) {
    const bool whole = ThemeItem::Read(fields);
    return ReadField(fields, "downColor", downColor) && whole;
}

void ThemeItemColorUpDown::Write(engine::ValueMap& fields) const {
    ThemeItem::Write(fields);
    fields["downColor"] = engine::ValueCodec<engine::Color>::To(downColor);
}

bool ThemeItemSprite::Read(const engine::ValueMap& fields) {
    bool whole = ThemeItem::Read(fields);
    whole = ReadField(fields, "collection", collection) && whole;
    return ReadField(fields, "spriteName", spriteName) && whole;
}

void ThemeItemSprite::Write(engine::ValueMap& fields) const {
    ThemeItem::Write(fields);
    fields["collection"] = collection;
    fields["spriteName"] = spriteName;
}

namespace engine {

Value ValueCodec<ThemeInfo>::To(const ThemeInfo& info) {
    return ValueMap{{"themeName", info.themeName},
                    {"collections", ValueCodec<std::vector<std::string>>::To(info.collections)}};
}

bool ValueCodec<ThemeInfo>::From(const Value& v, ThemeInfo& out) {
    const ValueMap* fields = v.AsMap();
    if (!fields) return false;
    const bool named = ReadField(*fields, "themeName", out.themeName);
    return ReadField(*fields, "collections", out.collections) && named;
}

}  // namespace engine
