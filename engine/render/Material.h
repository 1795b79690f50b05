#pragma once
// A named set of colours that several renderers share (a material's "Main Color"),
// loaded from the resources as a settings object. Renderers do not read it on their
// own: whoever changes a colour hands it on to the renderers that draw with it.
#include <map>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/res/Asset.h"

namespace engine {

class Material : public Asset {
public:
    std::map<std::string, Color> colors;

    // The colour of that name; white when the material has none.
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color color) { colors[property] = color; }
    bool HasProperty(const std::string& property) const { return colors.count(property) != 0; }

    static void Reflect(TypeBuilder<Material>& t) { t.Field("colors", &Material::colors); }
};

}  // namespace engine
