#pragma once
// A font resource of the UI texts (resources/NAME.json with "type": "Font"). The
// engine sets every text in one face; a font resource picks its weight.
#include "engine/res/Asset.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

class Font : public Asset {
public:
    bool bold = false;
    static void Reflect(TypeBuilder<Font>& t);
};

}  // namespace engine::ui
