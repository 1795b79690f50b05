#pragma once
// Keeps the widget gallery scene in motion: the chain-pop group pops in again and
// again, the index list steps on by itself while nobody touches the screen, the "on" switch
// starts on, and the render-texture camera's snapshot is taken anew each second and
// shown on a quad.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class MeshRenderer;
class RenderTextureCamera;
class TextMesh;
}  // namespace engine
class IOSSwitch;
class ScrollView;

class WidgetGallery : public engine::Behaviour {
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

    void Start() override;
    void Update() override;
    // The index list came to rest.
    void OnIndexChanged();

    static void Reflect(engine::TypeBuilder<WidgetGallery>& t);

private:
    engine::Routine CoChainPop();
    engine::Routine CoStepList();
    engine::Routine CoSnapshot();

    float lastTouchTime = -1e9f;
};
