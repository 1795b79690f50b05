#pragma once
// What a paged scroll view tells its listener: the current page changed, and a page
// came into the three around the current one and is to be filled.
namespace engine {
class GameObject;
}
class UIScrollPage;

class IScrollPage {
public:
    virtual ~IScrollPage() = default;
    virtual void OnChangedPage(UIScrollPage* scrollPage, engine::GameObject* page, int pageIndex) = 0;
    virtual void OnUpdatePage(UIScrollPage* scrollPage, engine::GameObject* page, int pageIndex) = 0;
};
