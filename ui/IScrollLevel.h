#pragma once
// The listener of a paged view of level grids: besides the pages, it decides for each
// level item of a page being filled whether it shows (enable) and fills it.
#include "ui/IScrollPage.h"

class IScrollLevel : public IScrollPage {
public:
    // enable comes in as the answer for the level before (false for the first).
    virtual void OnUpdateLevel(UIScrollPage* scrollPage, engine::GameObject* level, int pageIndex, int levelIndex,
                               bool& enable) = 0;
};
