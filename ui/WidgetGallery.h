#pragma once
// Keeps the widget gallery scene in motion: the chain-pop group pops in again and
// again, the index list steps on by itself while nobody touches the screen, the "on" switch
// starts on, the pager turns its pages of level grids (the gallery fills them as their
// listener), and the render-texture cameras' snapshots are
// taken anew each second and shown on quads: the meshes, and the themed panel under
// the other theme, so the same panel shows under two themes side by side.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "ui/IScrollLevel.h"

namespace engine {
class MeshRenderer;
class RenderTextureCamera;
class TextMesh;
}  // namespace engine
class IOSSwitch;
class ScrollView;
class UIScrollPage;

class WidgetGallery : public engine::Behaviour, public IScrollLevel {
public:
    engine::Ref<IOSSwitch> onSwitch;
    engine::Ref<engine::GameObject> chainGroup;
    float firstChainSec = 1;
    float chainPeriodSec = 3;
    engine::Ref<ScrollView> indexList;
    engine::Ref<engine::TextMesh> indexLabel;
    float listStepSec = 2.5f;
    engine::Ref<engine::RenderTextureCamera> snapshot;
    engine::Ref<engine::MeshRenderer> snapshotView;
    float snapshotSec = 1;
    engine::Ref<UIScrollPage> pager;
    float firstPageSec = 1;
    float pageStepSec = 2;
    engine::Ref<engine::RenderTextureCamera> themeSnapshot;
    engine::Ref<engine::MeshRenderer> themeSnapshotView;
    std::string otherTheme;
    engine::Ref<engine::TextMesh> pagerLabel;
    int levelCount = 47;

    void Start() override;
    void Update() override;
    // The index list came to rest.
    void OnIndexChanged();

    void OnChangedPage(UIScrollPage* scrollPage, engine::GameObject* page, int pageIndex) override;
    void OnUpdatePage(UIScrollPage*, engine::GameObject*, int) override {}
    // Shows the levels there are, each with its number.
    void OnUpdateLevel(UIScrollPage* scrollPage, engine::GameObject* level, int pageIndex, int levelIndex,
                       bool& enable) override;

    static void Reflect(engine::TypeBuilder<WidgetGallery>& t);

private:
    engine::Routine CoChainPop();
    engine::Routine CoStepList();
    engine::Routine CoSnapshot();
    engine::Routine CoTurnPages();
    void SnapshotOtherTheme();

    float lastTouchTime = -1e9f;
};
