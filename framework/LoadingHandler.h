#pragma once
// The loading screen of the boot file: reports that it is up, loads the main scene
// file "Play" with its activation held back, moves a progress bar and a "Loading"
// text with up to three dots, and lets "Play" replace the boot file once the bar is
// full. A load that fails is reported on the screen and tried again; a load that
// has not finished after a long wait is reported in the log.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class SceneLoadOperation;
class TextMesh;
}  // namespace engine
class Progress;

class LoadingHandler : public engine::Behaviour {
public:
    static constexpr const char* kMainSceneFile = "Play";
    // Real seconds after which an unfinished load is reported.
    static constexpr float kLoadTimeoutSeconds = 30;
    // Real seconds between a failed load and the next try.
    static constexpr float kRetrySeconds = 5;
    static constexpr const char* kFailedText = "Loading failed";

    engine::Ref<engine::Camera> cam;
    engine::Ref<Progress> progress;
    engine::Ref<engine::TextMesh> loadingText;
    std::shared_ptr<engine::SceneLoadOperation> asyncOp;

    // progressValue in percent: the bar's fill, then the dots for its tens.
    void SetProgress(float progressValue);
    // 2 or less "Loading"; 3 or 4 "Loading."; 5 to 7 "Loading.."; 8 or more "Loading...".
    void LoadingText(int i);
    engine::Routine CoMoveProgress();

    void Start() override;

    static void Reflect(engine::TypeBuilder<LoadingHandler>& t);

private:
    void BeginLoad();
    void SetText(const std::string& text);
};
