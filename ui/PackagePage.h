#pragma once
// One page of a paged view of levels: a centred grid of level items, row 0 at the top,
// made from the view's level template.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

class UIScrollPage;

class PackagePage : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> levels;
    int packageWidth = 0;
    int packageHeight = 0;

    // The level item at index; null when the index is not below the count.
    engine::GameObject* Item(int index) const;
    // Takes the view's grid size and fills and lays out the grid from its level template.
    void Reset(const UIScrollPage* scrollPage);

    static void Reflect(engine::TypeBuilder<PackagePage>& t);
};
