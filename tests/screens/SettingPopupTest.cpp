// The settings and pause popup on the real main scene file: the two screens' layouts,
// the music, effects and reminder switches stored at once (and no click sound once the
// effects are off), the reminders cancelled and registered again, the rate button, and
// what the play screen does with Back, Retry and Quit.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "OutcomeFixture.h"
#include "data/DataContainer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "framework/DateTimeHelper.h"
#include "framework/ZVSoundHelper.h"
#include "screens/SettingPopupHandler.h"
#include "services/Alarm.h"
#include "ui/IOSSwitch.h"

using namespace engine;

namespace {

// Opens the settings popup in its two modes on the scene the outcome fixture loads, taps its
// controls by their paths, and compares what the player sees with what the services and
// PlayerPrefs hold. SetUp fetches the popup's handler once, and all openings in a test go through
// that one pointer. Open shows the popup directly and keeps its closing result, while Pause goes
// through the play screen's own button. Clock, sound switches, stored values and alarms outlive a
// test, so TearDown puts them back.
class SettingPopupTest : public screens_test::OutcomeTest {
protected:
    void SetUp() override {
        OutcomeTest::SetUp();
        Zorvane::Alarm::Init();
        popup = HandlerOf<SettingPopupHandler>(SettingPopupHandler::kName);
        ASSERT_NE(popup, nullptr);
    }
    // The order matters: setting the sound switches writes to PlayerPrefs, so the stored values
    // are deleted after that, and the alarms are set up again once those are gone. The base
    // fixture goes last.
    void TearDown() override {
        Zorvane::DateTimeHelper::SetUtcClock(nullptr);
        ZVSoundHelper::EnableSFX(true);
        ZVSoundHelper::EnableBGM(true);
        PlayerPrefs::DeleteAll();
        Zorvane::Alarm::Init();
        OutcomeTest::TearDown();
    }
    void Open(const char* mode) {
        closed = false;
        // Emptied before each opening, so that an answer left from an earlier one cannot pass for
        // the new one.
        result = Value();
        ASSERT_TRUE(Scene::ShowPopup(SettingPopupHandler::kName, mode, [this](const Value& r) {
            closed = true;
            result = r;
        }));
        ASSERT_TRUE(WaitOpen(SettingPopupHandler::kName));
    }
    // The clock stands at 18:00 local time, before the evening's reminder.
    static void SixInTheEvening() {
        using namespace std::chrono;
        const auto local = time_point_cast<Zorvane::TimeSpan>(sys_days(year_month_day{year(2026), month(6), day(1)}) + hours(18));
        // Finds the zone's offset by converting the local time as if it were UTC, then takes it
        // off. Two hours ahead of UTC, 18:00 converts to 20:00, the offset is 2 hours and the
        // result 16:00. This holds as long as no clock change falls between the two times.
        const auto utc = local - (Zorvane::DateTimeHelper::ToLocalTime(local) - local);
        // The time is captured by value: the clock is called after this function has returned, and
        // it gives the same moment at each call.
        Zorvane::DateTimeHelper::SetUtcClock([utc] { return utc; });
    }
    Vector3 At(const engine::Ref<GameObject>& button) const { return button->transform()->localPosition(); }
    // The pause button of the play screen, as the player taps it between shots.
    void Pause() {
        ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 300));
        GameObject* pause = handler->gameObject()->transform()->Find("top/pause")->gameObject();
        pause->GetComponent<UIItem>()->SimulateClick();
        ASSERT_TRUE(WaitOpen(SettingPopupHandler::kName));
    }

    SettingPopupHandler* popup = nullptr;
    bool closed = false;
    Value result;
};

TEST_F(SettingPopupTest, ThePauseAndTheSettingsScreensLayTheirControlsOut) {
    struct Case {
        const char* mode;
        float bgmX, sfxX;
        const char* title;
        bool isPause;
    };
    // Both modes run on the same popup object, pause first, so the second round also shows that
    // the settings layout replaces the one the pause screen left.
    for (const Case& c : {Case{"Pause", 1.91f, -1.91f, "Pause", true}, Case{"Setting", 0.0f, -2.7f, "Settings", false}}) {
        SCOPED_TRACE(c.mode);
        Open(c.mode);
        EXPECT_NEAR(At(popup->bgm).x, c.bgmX, 1e-6f);
        EXPECT_NEAR(At(popup->sfx).x, c.sfxX, 1e-6f);
        EXPECT_NEAR(At(popup->bgm).y, 2.28f, 1e-6f);
        EXPECT_EQ(popup->title->text, c.title);
        EXPECT_EQ(popup->pauseContents->activeSelf(), c.isPause);
        EXPECT_EQ(popup->settingContents->activeSelf(), !c.isPause);
        EXPECT_FALSE(popup->privacypolicy->activeSelf()) << "the privacy page is for the European Union only";
        EXPECT_EQ(popup->bgmIcon->sprite, "icon_bgm_on");
        EXPECT_TRUE(popup->bgmSwitch->IsOn());
        // Back presses no button of the popup, and in either mode the answer must be STAY, which
        // leaves the level as it was.
        Back();
        ASSERT_TRUE(WaitClosed(SettingPopupHandler::kName));
        EXPECT_EQ(result.GetInt(-1), static_cast<int>(SettingPopupHandler::PAUSE_RESULT::STAY));
    }
}

TEST_F(SettingPopupTest, TheSwitchesAreStoredAtOnceAndNoClickSoundsOnceEffectsAreOff) {
    Open("Setting");
    // Drops the sounds heard so far, so that the checks for the click sound see only the taps made
    // from here on.
    sounds.clear();
    Click(SettingPopupHandler::kName, "content/sfx");
    EXPECT_FALSE(ZVSoundHelper::EnableSFX());
    EXPECT_EQ(PlayerPrefs::GetInt("Sound.enableSFX", -1), 0);
    EXPECT_FALSE(Played("common_button")) << "switched off, the click is not heard";
    EXPECT_EQ(popup->sfxIcon->sprite, "icon_sfx_off");
    // The icon and the stored value are checked right after the tap, but the switch needs time to
    // slide, hence half a second of frames.
    Frames(30);
    EXPECT_FALSE(popup->sfxSwitch->IsOn()) << "the switch slides off";
    Click(SettingPopupHandler::kName, "content/bgm");
    EXPECT_FALSE(Played("common_button"));
    EXPECT_EQ(PlayerPrefs::GetInt("Sound.enableBGM", -1), 0);
    EXPECT_EQ(popup->bgmIcon->sprite, "icon_bgm_off");

    // The sound list has not been cleared since the first tap, and no click was found in it up to
    // here, so the one found below comes from this tap. The setting takes effect before the click
    // is played, in both directions.
    Click(SettingPopupHandler::kName, "content/sfx");
    EXPECT_TRUE(ZVSoundHelper::EnableSFX());
    EXPECT_EQ(PlayerPrefs::GetInt("Sound.enableSFX", -1), 1);
    EXPECT_TRUE(Played("common_button")) << "switched on, it is";
    Click(SettingPopupHandler::kName, "content/close");
    ASSERT_TRUE(WaitClosed(SettingPopupHandler::kName));

    // Music was left off and effects on, so an opening that showed defaults, or mixed the two up,
    // would be noticed.
    Open("Setting");
    EXPECT_EQ(popup->bgmIcon->sprite, "icon_bgm_off") << "the next opening shows what was stored";
    EXPECT_FALSE(popup->bgmSwitch->IsOn());
    EXPECT_TRUE(popup->sfxSwitch->IsOn());
}

TEST_F(SettingPopupTest, RemindersAreCancelledWhenSwitchedOffAndRegisteredWhenSwitchedOn) {
    SixInTheEvening();
    Open("Setting");
    auto& user = *Root::Data()->userdata;
    ASSERT_TRUE(user.record().notice) << "on for a new player";
    Click(SettingPopupHandler::kName, "content/settingContents/notice");
    EXPECT_FALSE(user.record().notice);
    // The record is searched as text, so the match relies on JSON written without a space after
    // the colon.
    EXPECT_NE(PlayerPrefs::GetString(user.key).find("\"notice\":false"), std::string::npos) << "saved at once";
    EXPECT_EQ(Zorvane::Alarm::AlarmCount(), 0);
    EXPECT_EQ(PlayerPrefs::GetString(Zorvane::Alarm::kStoreKey), "[]");
    EXPECT_EQ(popup->noticeIcon->sprite, "icon_noti_off");

    Click(SettingPopupHandler::kName, "content/settingContents/notice");
    EXPECT_TRUE(user.record().notice);
    // The count rests on the fixed clock: at 18:00 this evening's reminder still lies ahead, which
    // makes 1 + 30.
    EXPECT_EQ(Zorvane::Alarm::AlarmCount(), 31) << "this evening and the thirty after it";
    EXPECT_EQ(popup->noticeIcon->sprite, "icon_noti_on");
}

TEST_F(SettingPopupTest, GoingToTheBackgroundRegistersTheRemindersAgain) {
    SixInTheEvening();
    ASSERT_EQ(Zorvane::Alarm::AlarmCount(), 0);
    engine->world().BroadcastApplicationPause(true);
    EXPECT_EQ(Zorvane::Alarm::AlarmCount(), 31);
    // The record is changed without a tap on the switch, so the 31 alarms are still registered.
    // They fall to 0 only if quitting replaces the old plan and does not add to it.
    Root::Data()->userdata->record().notice = false;
    engine->world().BroadcastApplicationQuit();
    EXPECT_EQ(Zorvane::Alarm::AlarmCount(), 0) << "quitting registers the plan too, here with notices off";
}

TEST_F(SettingPopupTest, RateMarksTheReviewAsHandledAndKeepsThePopupOpen) {
    Open("Setting");
    Click(SettingPopupHandler::kName, "content/settingContents/rate");
    Frames(5);
    EXPECT_TRUE(Root::Data()->userdata->record().isOpendReview);
    EXPECT_NE(PlayerPrefs::GetString(Root::Data()->userdata->key).find("\"isOpendReview\":true"), std::string::npos);
    EXPECT_TRUE(Scene::IsPopupOpen(SettingPopupHandler::kName));
}

TEST_F(SettingPopupTest, FromThePauseButtonBackResumesRetryRestartsAndQuitGoesToTheMap) {
    // Aims six units above the shooting position and spends one move. Without that spent move,
    // resuming and restarting would show the same count and could not be told apart.
    Shoot(pc->currentPosition->transform()->position() + Vector3{0, 6, 0});
    const int full = Root::Data()->currentLevel->boardCondition.moveCount;
    ASSERT_EQ(pc->remainCount, full - 1);

    Pause();
    Back();
    ASSERT_TRUE(WaitClosed(SettingPopupHandler::kName));
    EXPECT_EQ(pc->remainCount, full - 1) << "STAY: the level goes on where it was";
    EXPECT_EQ(Scene::CurrentScene()->name(), "PlayScene");

    // The three answers are tried in this order because resuming must find the spent move still
    // missing, retry then brings it back, and quit leaves the play screen altogether.
    Pause();
    Click(SettingPopupHandler::kName, "content/pauseContents/retry");
    ASSERT_TRUE(WaitClosed(SettingPopupHandler::kName));
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 900));
    EXPECT_EQ(pc->remainCount, full) << "RETRY: the level starts over";
    EXPECT_EQ(pc->MoveCount(), 0);

    Pause();
    Click(SettingPopupHandler::kName, "content/pauseContents/quit");
    // The current scene is checked for null first, since this is asked again and again while one
    // scene gives way to another.
    ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene() && Scene::CurrentScene()->name() == "LevelScene"; }, 300))
        << "QUIT: back to the map";
}

}  // namespace
