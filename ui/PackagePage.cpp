/*
 * Fills one page with level objects and sets them out in a grid centred on the view's offset.
 * Reset copies the grid size from the view, adds whatever items are missing under this page's
 * transform, then places each through Item, whose index runs along a row before moving down to the
 * next.
 */
#include "ui/PackagePage.h"

#include "ui/UIScrollPage.h"

ENGINE_REGISTER(PackagePage, engine::Behaviour, "PackagePage")

engine::GameObject* PackagePage::Item(int index) const {
    // Both ends are checked, so a negative index also gives null.
    if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
    return levels[static_cast<std::size_t>(index)].get();
}

void PackagePage::Reset(const UIScrollPage* view) {
    packageWidth = view->packageWidth;
    packageHeight = view->packageHeight;
    const int count = std::max(0, packageWidth * packageHeight);
    // Counting from the items already held lets a repeated Reset reuse them instead of making a
    // second set.
    while (static_cast<int>(levels.size()) < count) {
        engine::GameObject* level = view->levelTemplate
                                        ? engine::Instantiate(view->levelTemplate.get(), transform())
                                        : new engine::GameObject("Level");
        if (!view->levelTemplate) level->transform()->SetParent(transform(), false);
        levels.emplace_back(level);
    }
    const engine::Vector2 size = view->levelSize, margin = view->packageMargin, offset = view->packageOffset;
    // Margins lie only between items: three columns of size 2 with margin 1 make 8, and their
    // centres fall at offset.x - 3, 0 and + 3.
    const float gridWidth = size.x * packageWidth + margin.x * (packageWidth - 1);
    const float gridHeight = size.y * packageHeight + margin.y * (packageHeight - 1);
    for (int r = 0; r < packageHeight; ++r)
        for (int c = 0; c < packageWidth; ++c) {
            engine::GameObject* level = Item(c + packageWidth * r);
            if (!level) continue;
            const float x = offset.x + size.x / 2 + (margin.x + size.x) * c - gridWidth / 2;
            const float y = offset.y + gridHeight / 2 - (margin.y + size.y) * r - size.y / 2;
            level->transform()->SetLocalPosition({x, y, -1});
        }
}

void PackagePage::Reflect(engine::TypeBuilder<PackagePage>& t) {
    t.Field("levels", &PackagePage::levels)
        .Field("packageWidth", &PackagePage::packageWidth)
        .Field("packageHeight", &PackagePage::packageHeight);
}
