// The ready popup and the ready ribbon inside the real main scene file, with a
// recording sound device: what they show, when they answer and what they answer.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "data/DataContainer.h"
#include "data/Level.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/res/SceneFiles.h"
#include "framework/PopupAnimation.h"
#include "framework/Scene.h"
#include "screens/ReadyPopupHandler.h"
#include "screens/ReadyRibbonPopupHandler.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"
#include "support/EngineFixture.h"
#include "ui/UIItem.h"

using namespace engine;

namespace {

using screens_test::RecordingBackend;

// The level number counts from zero: the default 11 is shown by the ready popup as "Level 12". The
// key is built from the number, so levels made with the same number share a key.
std::shared_ptr<Data::Level> MakeLevel(bool spinner, int ducks, int levelNumber = 11) {
    auto level = std::make_shared<Data::Level>();
    level->key = "ReadyTestLevel" + std::to_string(levelNumber);
    level->isSpinner = spinner;
    level->rubberDuckCount = ducks;
    level->levelNumber = levelNumber;
    return level;
}

class ReadyPopupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Preferences are wiped before the data is reloaded and the scene is loaded, so progress
        // saved by an earlier test cannot change what opens here.
        PlayerPrefs::DeleteAll();
        // Empty senders swallow whatever the two services send while a test runs; TearDown takes
        // them out again.
        KELTALight::SetSender([](const std::string&) {});
        KELTAHelper::SetSender([](const std::string&) {});
        Root::SetPostfix("MASTER");
        Root::Reload();
        // The backend writes into this fixture's own list through a plain pointer, so TearDown
        // resets the audio while that list still exists.
        Audio::SetBackend(std::make_unique<RecordingBackend>(&sounds));
        // With the first level cleared the director opens the level map, so no level
        // starts and no ribbon of its own opens beside the popups these tests show.
        screens_test::MarkFirstLevelCleared();
        ASSERT_TRUE(SceneFiles::Load("Play"));
        Frames(41);  // the director's first change has ended
        ASSERT_EQ(Scene::CurrentScene()->name(), "LevelScene");
        // Sounds from loading the scene are dropped, so Played answers for what the test itself
        // causes.
        sounds.clear();
    }
    void TearDown() override {
        Audio::Reset();
        KELTALight::SetSender(nullptr);
        KELTAHelper::SetSender(nullptr);
        EngineTest::TearDown();
    }

    // Looks the path up below the popup window object and gives null if that object or the path is
    // missing. Text and Tap use the result unchecked, so their paths must exist in the scene.
    GameObject* Find(const std::string& path) {
        GameObject* top = GameObject::Find(Scene::kPopupWndName);
        Transform* t = top ? top->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    TextMesh* Text(const std::string& path) { return Find(path)->GetComponent<TextMesh>(); }
    // True if the clip was recorded at least once since the last clear; neither order nor count is
    // looked at.
    bool Played(const std::string& clip) const { return std::find(sounds.begin(), sounds.end(), clip) != sounds.end(); }

    // Each answer is appended rather than overwritten, so a popup that answered twice would show
    // up as a size of 2.
    void OpenReady(std::shared_ptr<Data::Level> level) {
        ASSERT_TRUE(Scene::ShowPopup("ReadyPopup", Value::Payload(std::move(level)), [this](const Value& r) {
            results.push_back(r);
        }));
    }
    void OpenRibbon(std::shared_ptr<Data::Level> level, int target) {
        // The ribbon takes a map with the level and the target, whereas the ready popup takes the
        // level alone as its payload.
        ASSERT_TRUE(Scene::ShowPopup("ReadyRibbonPopup",
                                     Value(ValueMap{{"level", Value::Payload(std::move(level))}, {"target", target}}),
                                     [this](const Value& r) { results.push_back(r); }));
    }
    // A tap on a button: press and release on its item, as the UI manager does.
    void Tap(const std::string& path) {
        UIItem* item = Find(path)->GetComponent<UIItem>();
        // Press must be accepted even when the popup will ignore the tap: in the play test the
        // first tap passes here and still gives no answer.
        ASSERT_TRUE(item->Press());
        item->Release();
    }

    std::vector<std::string> sounds;
    std::vector<Value> results;
};

TEST_F(ReadyPopupTest, GoalFollowsRotatingBoardThenDucksThenPopAll) {
    struct Row {
        bool spinner;
        int ducks;
        const char* readyText;
        float fontSize;
        const char* ribbonText;
        const char* icon;
        bool spinnerShown;
    };
    // The first row has both a spinner and 3 ducks and still expects the mom duck, so the spinner
    // outranks the ducks. Ducks decide only without a spinner, and pop all is what remains when
    // there are neither.
    const Row rows[] = {
        {true, 3, "Save a Mom Duck", 8, "Save a Mom Duck!", "icon_momduck", true},
        {true, 0, "Save a Mom Duck", 8, "Save a Mom Duck!", "icon_momduck", true},
        {false, 2, "Save Rubber Ducks", 6.8f, "Save Rubber Ducks!", "icon_duck", false},
        {false, 0, "Pop All Bubbles", 8, "Pop All Bubbles!", "icon_bubbles", false},
    };
    for (const Row& row : rows) {
        const auto level = MakeLevel(row.spinner, row.ducks);
        OpenReady(level);
        EXPECT_EQ(Text("ReadyPopup/content/mission")->text, row.readyText);
        EXPECT_FLOAT_EQ(Text("ReadyPopup/content/mission")->fontSize, row.fontSize);
        // The show has to end first, since a close asked for during it can be refused. The 30
        // frames after the close let the popup leave before the ribbon opens.
        Frames(60);
        Scene::ClosePopup("ReadyPopup", {});
        Frames(30);

        OpenRibbon(level, 7);
        EXPECT_EQ(Text("ReadyRibbonPopup/content/mission")->text, row.ribbonText);
        EXPECT_EQ(Find("ReadyRibbonPopup/content/icon")->GetComponent<SpriteRenderer>()->sprite, row.icon);
        EXPECT_EQ(Find("ReadyRibbonPopup/content/spinner")->activeSelf(), row.spinnerShown);
        // Nothing closes the ribbon from here: 60 frames are its own second and the other 30 cover
        // its closing.
        Frames(90);
        ASSERT_FALSE(Scene::IsPopupOpen()) << row.readyText;
    }
}

TEST_F(ReadyPopupTest, ReadyPopupShowsTheLevelNumberAndTheStarsWon) {
    auto level = MakeLevel(false, 0, 11);
    // Two stars must light star0 and star1 and leave star2 dark. The record is filled before
    // opening because the checks follow with no frame in between.
    level->record().starCount = 2;
    OpenReady(level);
    EXPECT_EQ(Text("ReadyPopup/content/titleBar/text")->text, "Level 12");
    EXPECT_TRUE(Find("ReadyPopup/content/stars/star0")->activeSelf());
    EXPECT_TRUE(Find("ReadyPopup/content/stars/star1")->activeSelf());
    EXPECT_FALSE(Find("ReadyPopup/content/stars/star2")->activeSelf());
    EXPECT_TRUE(Played("popup_in"));
}

TEST_F(ReadyPopupTest, PlayDuringTheShowDoesNothingAndAfterItAnswersPlay) {
    OpenReady(MakeLevel(false, 0));
    Tap("ReadyPopup/content/play");
    // Long enough for the show to end and for a wrongly accepted tap to have closed the popup and
    // answered.
    Frames(60);
    EXPECT_TRUE(results.empty()) << "the tap while showing was ignored";
    EXPECT_TRUE(Scene::IsPopupOpen("ReadyPopup"));

    Tap("ReadyPopup/content/play");
    Frames(30);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], Value(ValueMap{{"isPlay", true}}));
    EXPECT_TRUE(Played("common_button"));
    EXPECT_TRUE(Played("popup_out"));
}

TEST_F(ReadyPopupTest, CloseButtonAndBackKeyAnswerNoPlayAndOnlyTheButtonSounds) {
    struct Row {
        bool byButton;
        bool clickSound;
    };
    for (const Row row : {Row{true, true}, Row{false, false}}) {
        OpenReady(MakeLevel(false, 0));
        Frames(60);
        // Clearing after the show removes the opening sounds and the previous row's click and
        // answer, so the back key row cannot pass or fail on what the button row left.
        sounds.clear();
        results.clear();
        if (row.byButton)
            Tap("ReadyPopup/content/close");
        else
            Scene::GetHandlerTyped<ReadyPopupHandler>(Find("ReadyPopup"))->OnEscape();
        Frames(30);
        ASSERT_EQ(results.size(), 1u) << row.byButton;
        EXPECT_EQ(results[0], Value(ValueMap{{"isPlay", false}})) << row.byButton;
        EXPECT_EQ(Played("common_button"), row.clickSound) << row.byButton;
    }
}

TEST_F(ReadyPopupTest, RibbonShowsTheTargetAndClosesItselfOnceAfterOneSecond) {
    OpenRibbon(MakeLevel(false, 0), 5);
    EXPECT_EQ(Text("ReadyRibbonPopup/content/count")->text, "5");
    EXPECT_TRUE(Played("play_ready"));
    // 59 frames stay just short of the second and the next one completes it, which pins the close
    // to frame 60.
    Frames(59);
    EXPECT_FALSE(Scene::IsPopupClosing()) << "still within its second";
    Frames(1);
    EXPECT_TRUE(Scene::IsPopupClosing());
    Frames(30);
    ASSERT_EQ(results.size(), 1u);
    // The ribbon answers null, unlike the ready popup's isPlay map.
    EXPECT_TRUE(results[0].IsNull());
    // Two more seconds would expose a timer that fired again and answered twice.
    Frames(120);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ReadyPopupTest, RibbonCloseIsRetriedUntilTheManagerAcceptsIt) {
    // A show that outlasts the second: the manager refuses the close at first.
    Find("ReadyRibbonPopup")->GetComponent<PopupAnimation>()->showDuration = 2.0f;
    OpenRibbon(MakeLevel(false, 0), 5);
    // At frame 70 the ribbon's second is over but its two-second show, about 120 frames, is not,
    // so no answer may have come. The next 180 frames cover the rest of the show, a repeated close
    // and the closing itself.
    Frames(70);
    EXPECT_TRUE(results.empty());
    Frames(180);
    ASSERT_EQ(results.size(), 1u) << "play starts once the show has ended";
    EXPECT_FALSE(Scene::IsPopupOpen());
}

TEST_F(ReadyPopupTest, RibbonWaitsBelowAnotherPopupAndNeverClosesIt) {
    OpenRibbon(MakeLevel(false, 0), 5);
    Frames(40);
    // A separate list keeps the upper popup's answers apart from the ribbon's, which go to
    // results.
    std::vector<Value> readyResults;
    ASSERT_TRUE(Scene::ShowPopup("ReadyPopup", Value::Payload(MakeLevel(false, 0)),
                                 [&](const Value& r) { readyResults.push_back(r); }));
    // With the 40 frames before, the ribbon has been open for 160, well past its 60, yet it must
    // neither answer nor close while covered.
    Frames(120);
    EXPECT_TRUE(Scene::IsPopupOpen("ReadyPopup")) << "the ribbon's close is not turned on the popup above it";
    EXPECT_TRUE(readyResults.empty());
    EXPECT_TRUE(results.empty());

    Scene::ClosePopup("ReadyPopup", Value(ValueMap{{"isPlay", false}}));
    // Time for two closings in a row: first the ready popup's, then the ribbon's, which can start
    // once nothing lies above it.
    Frames(90);
    EXPECT_EQ(readyResults.size(), 1u);
    ASSERT_EQ(results.size(), 1u) << "the ribbon closed once it was on top again";
    EXPECT_FALSE(Scene::IsPopupOpen());
}

}  // namespace
