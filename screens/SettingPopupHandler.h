#pragma once
// "SettingPopup": the settings screen from the level map ("Setting": music, sound
// effects and reminder switches, rating, feedback, the privacy page where it applies)
// and the pause screen from the play screen ("Pause": music and effects, retry, quit,
// resume). Every switch takes effect and is stored at once. Closes with a PAUSE_RESULT.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/IHandlerBase.h"

namespace engine {
class Camera;
class SpriteRenderer;
class TextMesh;
}  // namespace engine
class IOSSwitch;

class SettingPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kName = "SettingPopup";
    enum class PAUSE_RESULT { STAY = 0, RETRY = 1, QUIT = 2 };

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> pauseContents, settingContents;
    engine::Ref<engine::GameObject> bgm, sfx;
    engine::Ref<engine::SpriteRenderer> bgmIcon, sfxIcon, noticeIcon;
    // The slide switches that show each setting beside its icon.
    engine::Ref<IOSSwitch> bgmSwitch, sfxSwitch, noticeSwitch;
    engine::Ref<engine::GameObject> privacypolicy;
    engine::Ref<engine::TextMesh> title;

    void DoDataExchange() override {}
    // param: "Pause" for the pause screen, anything else for the settings.
    void OnEnterPopup(const engine::Value& param) override;
    void OnLeavePopup() override;
    void OnEscape();
    void SetBtn();

    void OnClickSettingBgm();
    void OnClickSettingSfx();
    void OnClickSettingNotice();
    void OnClickRate();
    void OnClickFeedBack();
    void OnClickPrivacyPolice();
    void OnClickRetry();
    void OnClickBack();
    void OnClickClose();

    static void Reflect(engine::TypeBuilder<SettingPopupHandler>& t);

private:
    void Close(PAUSE_RESULT result);
    // The switch at once when the popup opens, sliding when the player changes it.
    static void ShowSwitch(IOSSwitch* control, bool isOn, bool isAtOnce);

    bool isSwitchesShown = false;
};
