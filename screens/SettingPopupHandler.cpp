/*
 * Serves as both settings and pause screen, chosen by the entry parameter, which sets the button
 * places, the visible contents and the title. A click on a setting changes the stored value first,
 * applies it where needed, and then calls SetBtn, which reads the settings back and redraws icons
 * and switches from them. The retry, back and close buttons and OnEscape all go through Close,
 * which passes the choice to the scene layer as an integer.
 */
#include "screens/SettingPopupHandler.h"

#include "data/DataContainer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "framework/Platform.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "screens/Director.h"
#include "services/OutsidePage.h"
#include "services/QuorrelPopAlarm.h"
#include "ui/IOSSwitch.h"

ENGINE_REGISTER(SettingPopupHandler, engine::Behaviour, "SettingPopupHandler")

namespace {

constexpr float kButtonY = 2.28f, kButtonZ = -1.0f;

// Null when no data root exists, so callers test the result before using the record.
std::shared_ptr<Data::UserData> User() {
    auto root = Root::Data();
    return root ? root->userdata : nullptr;
}

// Without user data the notice counts as on.
bool IsNoticeOn() {
    auto user = User();
    return !user || user->record().notice;
}

void Place(const engine::Ref<engine::GameObject>& button, float x) {
    if (button) button->transform()->SetLocalPosition({x, kButtonY, kButtonZ});
}

}  // namespace

void SettingPopupHandler::OnEnterPopup(const engine::Value& param) {
    ZVSoundHelper::Play("popup_in");
    const bool isPause = param.GetString() == "Pause";
    // The pause screen sets the two buttons evenly about the centre, at 1.91 and -1.91; the
    // settings screen puts them at 0 and -2.7.
    Place(bgm, isPause ? 1.91f : 0.0f);
    Place(sfx, isPause ? -1.91f : -2.7f);
    if (pauseContents) pauseContents->SetActive(isPause);
    if (settingContents) settingContents->SetActive(!isPause);
    if (title) title->text = isPause ? "Pause" : "Settings";
    // Cleared before SetBtn, so that each opening puts the switches straight into their state;
    // left true from an earlier opening, they would slide instead.
    isSwitchesShown = false;
    SetBtn();
    if (privacypolicy) privacypolicy->SetActive(Zorvane::Platform::IsEU());
}

// Switch takes no target state, so it is called only when the control disagrees with the setting.
// After a click on music, for example, the effects and notice switches already match and stay
// still.
void SettingPopupHandler::ShowSwitch(IOSSwitch* control, bool isOn, bool isAtOnce) {
    if (!control) return;
    if (isAtOnce) control->InitWithOnState(isOn);
    else if (control->IsOn() != isOn) control->Switch();
}

// Takes its values from the stored settings and not from the click, so the icons and switches
// can't drift from them. Call it after a setting has been changed; the first call after opening
// sets the switches at once, later ones slide them.
void SettingPopupHandler::SetBtn() {
    const bool music = ZVSoundHelper::EnableBGM(), effects = ZVSoundHelper::EnableSFX(), notice = IsNoticeOn();
    if (bgmIcon) bgmIcon->SetSprite(music ? "icon_bgm_on" : "icon_bgm_off");
    if (sfxIcon) sfxIcon->SetSprite(effects ? "icon_sfx_on" : "icon_sfx_off");
    if (noticeIcon) noticeIcon->SetSprite(notice ? "icon_noti_on" : "icon_noti_off");
    ShowSwitch(bgmSwitch.get(), music, !isSwitchesShown);
    ShowSwitch(sfxSwitch.get(), effects, !isSwitchesShown);
    ShowSwitch(noticeSwitch.get(), notice, !isSwitchesShown);
    isSwitchesShown = true;
}

void SettingPopupHandler::OnClickSettingBgm() {
    // Called with no argument EnableBGM reads the setting, with one it writes it. The flip comes
    // before BGMSetting, so the director is told once the new value is in place.
    ZVSoundHelper::EnableBGM(!ZVSoundHelper::EnableBGM());
    // Falls back to searching the scene when Peek has no director, and the result may still be
    // null.
    Director* director = Director::Peek() ? Director::Peek() : engine::FindObjectOfType<Director>();
    if (director) director->BGMSetting();
    ZVSoundHelper::Play("common_button");
    SetBtn();
}

void SettingPopupHandler::OnClickSettingSfx() {
    ZVSoundHelper::EnableSFX(!ZVSoundHelper::EnableSFX());
    // Heard only when effects were just switched on.
    ZVSoundHelper::Play("common_button");
    SetBtn();
}

void SettingPopupHandler::OnClickSettingNotice() {
    ZVSoundHelper::Play("common_button");
    if (auto user = User()) {
        user->record().notice = !user->record().notice;
        user->SaveContext();
    }
    // Reads the value again after the flip, so the alarms follow what was stored: if the notice
    // was on, it is now off and the alarms are unregistered.
    if (IsNoticeOn()) QuorrelPopAlarm::RegisterAlarm();
    else QuorrelPopAlarm::AllUnRegister();
    SetBtn();
}

void SettingPopupHandler::OnClickRate() {
    ZVSoundHelper::Play("common_button");
    if (auto user = User()) {
        // Recorded and saved before the review page opens, so the mark doesn't depend on the
        // player coming back to the game.
        user->record().isOpendReview = true;
        user->SaveContext();
    }
    OutsidePage::OpenReviewPage();
}

void SettingPopupHandler::OnClickFeedBack() {
    ZVSoundHelper::Play("common_button");
    Director::SendFeedback();
}

void SettingPopupHandler::OnClickPrivacyPolice() { Director::ShowPrivacyPolicyNotice(); }

// The result travels as a plain number, RETRY as 1 and QUIT as 2, so the enum's values are part of
// the agreement with whoever opened the popup and must not be renumbered on one side alone.
void SettingPopupHandler::Close(PAUSE_RESULT result) { Scene::ClosePopup(kName, static_cast<int>(result)); }

void SettingPopupHandler::OnClickRetry() {
    ZVSoundHelper::Play("common_button");
    Close(PAUSE_RESULT::RETRY);
}

void SettingPopupHandler::OnClickBack() {
    ZVSoundHelper::Play("common_button");
    Close(PAUSE_RESULT::QUIT);
}

void SettingPopupHandler::OnClickClose() {
    ZVSoundHelper::Play("common_button");
    Close(PAUSE_RESULT::STAY);
}

// Gives the same result as the close button, but without the button sound.
void SettingPopupHandler::OnEscape() { Close(PAUSE_RESULT::STAY); }

void SettingPopupHandler::OnLeavePopup() { ZVSoundHelper::Play("popup_out"); }

// The strings are the names under which these members are registered, so renaming a C++ member
// doesn't require changing its string.
void SettingPopupHandler::Reflect(engine::TypeBuilder<SettingPopupHandler>& t) {
    t.Field("cam", &SettingPopupHandler::cam)
        .Field("curtain", &SettingPopupHandler::curtain)
        .Field("pauseContents", &SettingPopupHandler::pauseContents)
        .Field("settingContents", &SettingPopupHandler::settingContents)
        .Field("bgm", &SettingPopupHandler::bgm)
        .Field("sfx", &SettingPopupHandler::sfx)
        .Field("bgmIcon", &SettingPopupHandler::bgmIcon)
        .Field("sfxIcon", &SettingPopupHandler::sfxIcon)
        .Field("noticeIcon", &SettingPopupHandler::noticeIcon)
        .Field("bgmSwitch", &SettingPopupHandler::bgmSwitch)
        .Field("sfxSwitch", &SettingPopupHandler::sfxSwitch)
        .Field("noticeSwitch", &SettingPopupHandler::noticeSwitch)
        .Field("privacypolicy", &SettingPopupHandler::privacypolicy)
        .Field("title", &SettingPopupHandler::title)
        .Message("DoDataExchange", &SettingPopupHandler::DoDataExchange)
        .Message("OnEnterPopup", &SettingPopupHandler::OnEnterPopup)
        .Message("OnLeavePopup", &SettingPopupHandler::OnLeavePopup)
        .Message("OnEscape", &SettingPopupHandler::OnEscape)
        .Message("OnClickSettingBgm", &SettingPopupHandler::OnClickSettingBgm)
        .Message("OnClickSettingSfx", &SettingPopupHandler::OnClickSettingSfx)
        .Message("OnClickSettingNotice", &SettingPopupHandler::OnClickSettingNotice)
        .Message("OnClickRate", &SettingPopupHandler::OnClickRate)
        .Message("OnClickFeedBack", &SettingPopupHandler::OnClickFeedBack)
        .Message("OnClickPrivacyPolice", &SettingPopupHandler::OnClickPrivacyPolice)
        .Message("OnClickRetry", &SettingPopupHandler::OnClickRetry)
        .Message("OnClickBack", &SettingPopupHandler::OnClickBack)
        .Message("OnClickClose", &SettingPopupHandler::OnClickClose);
}
