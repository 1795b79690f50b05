// The desktop's stand-ins for a store, a review page and a help site on the real main
// scene file: what they have to tell the player comes up in the game's own alert
// popup, with the texts and buttons the system alert had, and its buttons answer the
// same callbacks; nothing of it sets a recover point, so the next trip to the
// background is an ordinary one. Where a host is set, the page opens instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "OutcomeFixture.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Alert.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/TextMesh.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "screens/AlertPopupHandler.h"
#include "screens/Director.h"
#include "screens/SettingPopupHandler.h"
#include "screens/StorePopupHandler.h"
#include "services/ControlCenter.h"
#include "services/PlatformContext.h"
#include "services/StoreService.h"
#include "services/ServiceSettings.h"
#include "ui/IndicatorWithMessage.h"

// Hears "OnGamePause" on the module object, as a module's component would.
class StandInPauseListener : public engine::Behaviour {
public:
    // Static, so a test can read it without finding the component. It is shared by all tests of
    // the program, which is why SetUp empties it.
    static inline std::vector<bool> heard;
    void OnGamePause(const engine::Value& paused) { heard.push_back(paused.GetBool()); }
    // Ties the message's name to the method, so that a message sent by name can find it.
    static void Reflect(engine::TypeBuilder<StandInPauseListener>& t) {
        t.Message("OnGamePause", &StandInPauseListener::OnGamePause);
    }
};
ENGINE_REGISTER(StandInPauseListener, engine::Behaviour, "StandInPauseListener")

namespace {

using engine::Value;

class StandInAlertTest : public screens_test::OutcomeTest {
protected:
    void SetUp() override {
        OutcomeTest::SetUp();
        engine::Alert::Reset();
        Zorvane::ServiceSettings::Reload();
        // An address is noted before the answer is given, so a refused one is in the list too.
        // Setting browser to false plays a device on which no page can be opened.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return browser;
        });
        Zorvane::ControlCenter::SetFetcher([this] { ++fetches; });
        StandInPauseListener::heard.clear();
        Zorvane::Platform::Holder()->AddComponent<StandInPauseListener>();
        alert = HandlerOf<AlertPopupHandler>(AlertPopupHandler::kName);
        ASSERT_NE(alert, nullptr);
    }
    // The opener and the fetcher hold a pointer to this fixture, so both are taken out before it
    // goes. Reloading the settings drops the hosts a test has written into them.
    void TearDown() override {
        Zorvane::ControlCenter::SetFetcher(nullptr);
        engine::Application::SetUrlOpener(nullptr);
        Zorvane::ServiceSettings::Reload();
        engine::Alert::Reset();
        OutcomeTest::TearDown();
    }
    void OpenPopup(const std::string& name, const Value& param = {}) {
        ASSERT_TRUE(Scene::ShowPopup(name, param));
        ASSERT_TRUE(WaitOpen(name)) << name;
    }
    void WaitAlert() { ASSERT_TRUE(WaitOpen(AlertPopupHandler::kName)) << "the alert comes up in the game"; }
    // A label of the alert as read aloud: its lines, which the panel's width breaks, joined.
    std::string AlertText(const std::string& path) const {
        engine::GameObject* part = Part(AlertPopupHandler::kName, path);
        // A missing or hidden label gives a text that no expected one equals, so the comparison
        // fails with a readable value and no null pointer is followed. A label under a hidden
        // parent counts as hidden too.
        if (!part || !part->activeInHierarchy()) return "<hidden>";
        std::string text = part->GetComponent<engine::TextMesh>()->text;
        // Turns "not available\non this device." into "not available on this device.", so the
        // expected texts need not know where the panel breaks them.
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    // Every line of the message fits the panel.
    void ExpectMessageFits() const {
        auto* message = Part(AlertPopupHandler::kName, "content/message")->GetComponent<engine::TextMesh>();
        // The text is copied because the loop overwrites the label: each line is put into it alone
        // and measured by the label's own rectangle. The whole message goes back at the end, so
        // that later checks read it unchanged.
        const std::string text = message->text;
        std::stringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            message->text = line;
            EXPECT_LE(message->localRect().width, AlertPopupHandler::kMessageWidth) << line;
        }
        message->text = text;
    }
    // A picture of the screen, kept when a folder for them is named.
    void Keep(const std::string& name) {
        const char* dir = std::getenv("PELLOQUIN_ALERT_SHOTS");
        // Without the variable nothing is installed or drawn, and the test runs on as if this call
        // were not there.
        if (!dir) return;
        // The plain name is the fixture's member, while before "::" the same word is looked up as
        // the namespace. The backend has to be in place before the draw is requested, and one
        // frame has to run before there is a picture to save.
        engine::render::Graphics::Install(*engine, std::make_unique<engine::render::OffscreenBackend>(
                                                       engine::render::kScreenWidth, engine::render::kScreenHeight));
        engine::render::Graphics::RequestDraw();
        Frames(1);
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::render::Graphics::SaveScreenshot((std::filesystem::path(dir) / name).string()));
    }
    // The app goes to the background and comes back.
    void PauseAndReturn() {
        // No frame runs between the two calls, so whatever a test sees of the trip was done by the
        // pause and the return themselves.
        engine->SetPaused(true);
        engine->SetPaused(false);
    }

    AlertPopupHandler* alert = nullptr;
    std::vector<std::string> opened;
    bool browser = true;
    int fetches = 0;
};

TEST_F(StandInAlertTest, APurchaseWithoutAStoreIsToldInTheGamesAlertWhoseOkAnswersIt) {
    OpenPopup("StorePopup");
    Click("StorePopup", "content/list/coin15/buy");
    EXPECT_TRUE(Scene::IsLocked()) << "the purchase waits";
    WaitAlert();
    Keep("purchase-alert.png");
    EXPECT_TRUE(engine::Alert::Shown().empty()) << "no system message box";
    EXPECT_EQ(AlertText("content/title"), "Store");
    EXPECT_EQ(AlertText("content/message"), "Purchases are not available on this device.");
    ExpectMessageFits();
    EXPECT_EQ(AlertText("content/ok/label"), "OK");
    EXPECT_FALSE(Shown(AlertPopupHandler::kName, "content/cancel"));
    EXPECT_FALSE(IndicatorWithMessage::IsActivityIndicatorOn()) << "the busy overlay does not cover the alert";

    // The answer must travel back through the alert's callback: the lock set by the purchase is
    // released only after OK, and the store popup is on top again with no coins added.
    Click(AlertPopupHandler::kName, "content/ok");
    ASSERT_TRUE(WaitClosed(AlertPopupHandler::kName));
    Frames(2);
    EXPECT_FALSE(Scene::IsLocked()) << "the purchase was answered (false), so the store unlocked";
    EXPECT_FALSE(IndicatorWithMessage::IsActivityIndicatorOn());
    EXPECT_EQ(Scene::CurrentPopup()->name(), "StorePopup");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Zorvane::Platform::Info()->recoverPoint, "");
}

TEST_F(StandInAlertTest, TheRestoreQuestionAsksWithBothButtonsAndEachAnswersTheRestore) {
    OpenPopup("StorePopup");
    struct Case {
        const char* press;
        bool restored;
    };
    // The test tells a restore from a refusal by a line in the log, so local logging has to be on
    // while the cases run. It is switched off again after the loop.
    Zorvane::Diagnostics::Debugger::EnableLocalLog(true);
    // Closing the alert by its corner button must count as a refusal, just like cancel; only the
    // third case expects the restore to run.
    for (const Case c : {Case{"content/cancel", false}, Case{"content/close", false}, Case{"content/ok", true}}) {
        SCOPED_TRACE(c.press);
        // Made anew in each round, so a line logged in one case cannot answer for the next.
        engine::LogCapture heard;
        Click("StorePopup", "content/restore");
        WaitAlert();
        if (c.restored) Keep("restore-question.png");
        EXPECT_EQ(AlertText("content/title"), "restore");
        EXPECT_EQ(AlertText("content/message"), "Restore the purchases made with this account?");
        ExpectMessageFits();
        EXPECT_EQ(AlertText("content/ok/label"), "ok");
        EXPECT_EQ(AlertText("content/cancel/label"), "cancel");
        Click(AlertPopupHandler::kName, c.press);
        ASSERT_TRUE(WaitClosed(AlertPopupHandler::kName));
        Frames(3);
        EXPECT_FALSE(Scene::IsLocked());
        EXPECT_FALSE(IndicatorWithMessage::IsActivityIndicatorOn());
        EXPECT_EQ(heard.Contains("StoreService.ProcessRestoreAllPurchasesDetail <<< "), c.restored)
            << "only ok goes on to restore";
    }
    Zorvane::Diagnostics::Debugger::EnableLocalLog(false);
    EXPECT_TRUE(engine::Alert::Shown().empty());
    EXPECT_EQ(Zorvane::Platform::Info()->recoverPoint, "") << "no store was there to go to";
}

TEST_F(StandInAlertTest, RateAndFeedbackSayInTheAlertThatNothingIsThereOrOpenThePageOfTheirHost) {
    struct Case {
        const char* button;
        const char* title;
        const char* message;
        // A pointer to a member lets each row name the setting it fills; the loop applies it to
        // the live settings with ".*".
        std::string Zorvane::ServiceSettings::*setting;
        const char* host;
        const char* url;
    };
    const Case cases[] = {
        {"content/settingContents/rate", "Rate us", "Rating is not available on this device.",
         &Zorvane::ServiceSettings::webSiteHost, "www.example.com", "http://www.example.com/"},
        {"content/settingContents/feedback", "Feedback", "Feedback is not available on this device.",
         &Zorvane::ServiceSettings::helpSiteHost, "help.example.com", "http://help.example.com/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case starts from the loaded settings, without the host that the previous round
        // wrote.
        Zorvane::ServiceSettings::Reload();
        OpenPopup(SettingPopupHandler::kName, "Setting");
        Click(SettingPopupHandler::kName, c.button);
        WaitAlert();
        EXPECT_EQ(AlertText("content/title"), c.title);
        EXPECT_EQ(AlertText("content/message"), c.message);
        EXPECT_TRUE(opened.empty());
        // Back closes only the alert on top. The settings popup stays open beneath it and takes
        // the next tap.
        Back();
        ASSERT_TRUE(WaitClosed(AlertPopupHandler::kName));

        Zorvane::ServiceSettings::Get().*c.setting = c.host;
        Click(SettingPopupHandler::kName, c.button);
        Frames(5);
        EXPECT_EQ(opened, std::vector<std::string>{c.url});
        EXPECT_FALSE(Scene::IsPopupOpen(AlertPopupHandler::kName)) << "the page opened; nothing to tell";
        EXPECT_NE(Zorvane::Platform::Info()->recoverPoint, "") << "the browser took the player away";
        // Plays the trip to the browser to its end before the button is tapped again; after that
        // tap the recover point is expected to be empty.
        PauseAndReturn();
        opened.clear();

        // The host stays set and only the opener refuses, so the alert must come from the failed
        // opening and not from a missing address.
        browser = false;
        Click(SettingPopupHandler::kName, c.button);
        WaitAlert();
        EXPECT_EQ(AlertText("content/message"), c.message) << "no browser opened it";
        EXPECT_EQ(Zorvane::Platform::Info()->recoverPoint, "");
        Click(AlertPopupHandler::kName, "content/close");
        ASSERT_TRUE(WaitClosed(AlertPopupHandler::kName));
        browser = true;
        // The refused address was noted as well, and the next case begins by expecting an empty
        // list.
        opened.clear();
        Back();
        ASSERT_TRUE(WaitClosed(SettingPopupHandler::kName));
    }
}

TEST_F(StandInAlertTest, TheReviewPromptsPathsEndInTheirThanksWithTheAlertOnTop) {
    struct Case {
        const char* popup;
        const char* button;
        const char* message;
    };
    for (const Case c : {Case{"RatePopup", "content/rate", "Rating is not available on this device."},
                         Case{"FeedBackPopup", "content/mail", "Feedback is not available on this device."}}) {
        SCOPED_TRACE(c.popup);
        OpenPopup(c.popup);
        Click(c.popup, c.button);
        WaitAlert();
        EXPECT_EQ(AlertText("content/message"), c.message);
        const auto& stack = Scene::PopupStack();
        // Two entries mean the prompt itself has left the stack: the thanks lie at the bottom, at
        // index 0, and the alert above them. The size is asserted first because the next check
        // indexes the stack.
        ASSERT_EQ(stack.size(), 2u);
        EXPECT_EQ(stack[0].popup->name(), "HavingFunCompletePopup") << "the prompt went on to its thanks";
        Click(AlertPopupHandler::kName, "content/ok");
        ASSERT_TRUE(WaitClosed(AlertPopupHandler::kName));
        EXPECT_EQ(Scene::CurrentPopup()->name(), "HavingFunCompletePopup");
        Back();
        ASSERT_TRUE(WaitClosed("HavingFunCompletePopup"));
    }
}

// Runs the errands one after another and looks at the recover point only at the end, so a single
// one that leaves it set is enough to fail the test.
TEST_F(StandInAlertTest, ErrandsThatOpenNothingLeaveTheNextTripToTheBackgroundAnOrdinaryOne) {
    OpenPopup(SettingPopupHandler::kName, "Setting");
    Click(SettingPopupHandler::kName, "content/settingContents/rate");
    WaitAlert();
    Click(AlertPopupHandler::kName, "content/ok");
    ASSERT_TRUE(WaitClosed(AlertPopupHandler::kName));
    Click(SettingPopupHandler::kName, "content/close");
    ASSERT_TRUE(WaitClosed(SettingPopupHandler::kName));
    Director::ShowPrivacyPolicyNotice();
    OpenPopup("StorePopup");
    Click("StorePopup", "content/restore");
    WaitAlert();
    Click(AlertPopupHandler::kName, "content/ok");
    ASSERT_TRUE(WaitClosed(AlertPopupHandler::kName));
    // The restore goes on for some frames after its alert has closed; the next purchase is tapped
    // once these have passed.
    Frames(3);
    Click("StorePopup", "content/list/coin90/buy");
    WaitAlert();
    Click(AlertPopupHandler::kName, "content/ok");
    ASSERT_TRUE(WaitClosed(AlertPopupHandler::kName));
    EXPECT_EQ(Zorvane::Platform::Info()->recoverPoint, "");

    PauseAndReturn();
    // Exactly one pause and one return are expected, in that order, so an errand that had paused
    // the game on its way would show here as an extra entry.
    EXPECT_EQ(StandInPauseListener::heard, (std::vector<bool>{true, false}));
    // The counter has run since SetUp, so 1 also says that none of the errands before the trip
    // caused a fetch.
    EXPECT_EQ(fetches, 1) << "the return refreshes the control center";
}

}  // namespace
