// The tutorial table, the tutorial popup and the play screen's tutorial steps on the
// real scene file and the manual clock: which row a level and step find, what the
// popup draws and how its aiming finger steers the real aim guide, each step shown at
// most once an attempt and never over an open tutorial, the shooter handed back in
// every case, the unlock gifts, and rows whose target is not on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "OutcomeFixture.h"
#include "board/BubbleGrid.h"
#include "data/DataContainer.h"
#include "data/UserData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "screens/Director.h"
#include "screens/TutorialInfo.h"
#include "screens/ItemStorePopupHandler.h"
#include "screens/TutorialPopupHandler.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/Item.h"
#include "services/Wallet.h"

using namespace engine;

namespace {

// Rows are compared by identity, not content: GetTutorial must return the very row the loop stands
// on. The key set is checked first because two rows sharing a level and step could not both come
// back from one lookup, so the second would be unreachable.
TEST(TutorialInfoTest, EveryRowOfTheMasterTableIsFoundByItsLevelAndStep) {
    // GetTutorial searches the table the current postfix selects, so the postfix has to match the
    // table walked below.
    Root::SetPostfix("MASTER");
    const auto& table = TutorialInfo::tutorialsA();
    ASSERT_EQ(table.size(), 29u);
    std::set<std::pair<int, int>> keys;
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row->num) + "/" + std::to_string(row->step));
        EXPECT_TRUE(keys.insert({row->num, row->step}).second) << "one row a level and step";
        EXPECT_EQ(TutorialInfo::GetTutorial(row->num, row->step), row);
        EXPECT_TRUE(row->popupType == "small" || row->popupType == "full");
    }
    // Level 1 has rows, but none for step 3. A miss gives null, not a neighbouring step, and
    // callers rely on that to tell that there is nothing to show.
    EXPECT_EQ(TutorialInfo::GetTutorial(1, 3), nullptr);
    EXPECT_EQ(TutorialInfo::GetTutorial(2, 0)->arrowType, "guide2");
    EXPECT_EQ(TutorialInfo::GetTutorial(14, 5)->spriteName, "img_tuto_rainbow");
    // The order of the points counts as well as their values: the popup gives the first point to
    // its first hole, the second to its second, and so on.
    EXPECT_EQ(TutorialInfo::GetTutorial(5, 0)->points, (std::vector<Point>{{5, 6}, {1, 11}, {8, 11}}));
    EXPECT_EQ(TutorialInfo::GetTutorial(10, 0)->points, (std::vector<Point>{{9, 10}}));
}

// Two things are checked for each postfix: the size of the table its accessor returns, and that
// GetTutorial follows the postfix. The row for level 1, step 10 shows the second, since it is
// found under C and MASTER but not under B and D.
TEST(TutorialInfoTest, TheDataSetPicksTheTable) {
    struct Case {
        const char* postfix;
        std::size_t rows;
        bool hasStarBoxHint;
    };
    for (const Case& c : {Case{"B", 17, false}, Case{"C", 22, true}, Case{"D", 27, false}, Case{"MASTER", 29, true}}) {
        SCOPED_TRACE(c.postfix);
        Root::SetPostfix(c.postfix);
        const auto& table = std::string(c.postfix) == "B"   ? TutorialInfo::tutorialsB()
                            : std::string(c.postfix) == "C" ? TutorialInfo::tutorialsC()
                            : std::string(c.postfix) == "D" ? TutorialInfo::tutorialsD()
                                                            : TutorialInfo::tutorialsA();
        EXPECT_EQ(table.size(), c.rows);
        EXPECT_EQ(TutorialInfo::GetTutorial(1, 10) != nullptr, c.hasStarBoxHint);
        EXPECT_EQ(TutorialInfo::GetTutorial(1, 0)->message, "Drag to aim,\nRelease to shoot!");
    }
    // The postfix is read when GetTutorial is called, so each row is fetched right after its own
    // switch. The same text sits at 2/0 in C and at 5/0 in MASTER.
    Root::SetPostfix("C");
    const auto ducksC = TutorialInfo::GetTutorial(2, 0);
    // This also leaves MASTER selected when the case ends, as the postfix is shared state that
    // outlives it.
    Root::SetPostfix("MASTER");
    const auto ducksA = TutorialInfo::GetTutorial(5, 0);
    EXPECT_EQ(ducksC->message, ducksA->message) << "S15 and S5 differ only in their cells";
    EXPECT_NE(ducksC->points, ducksA->points);
}

// Angles are degrees counterclockwise for a picture that points up when unturned: Left is 90, Down
// 180. None has to be an empty optional and not 0, because 0 already means Up.
TEST(TutorialPopupTest, TheArrowTurnsTowardItsDirectionAndNoneHasNoArrow) {
    EXPECT_EQ(TutorialPopupHandler::ArrowAngle(ArrowDirection::Up), 0.0f);
    EXPECT_EQ(TutorialPopupHandler::ArrowAngle(ArrowDirection::Down), 180.0f);
    EXPECT_EQ(TutorialPopupHandler::ArrowAngle(ArrowDirection::RightUp), 315.0f);
    EXPECT_EQ(TutorialPopupHandler::ArrowAngle(ArrowDirection::RightDown), 215.0f);
    EXPECT_EQ(TutorialPopupHandler::ArrowAngle(ArrowDirection::Left), 90.0f);
    EXPECT_EQ(TutorialPopupHandler::ArrowAngle(ArrowDirection::LeftUp), 45.0f);
    EXPECT_EQ(TutorialPopupHandler::ArrowAngle(ArrowDirection::LeftDown), 135.0f);
    EXPECT_FALSE(TutorialPopupHandler::ArrowAngle(ArrowDirection::None).has_value());
}

// The play screen with its tutorials left to the case: the fixture's dismisser goes
// once the first level has started.
class TutorialTest : public screens_test::OutcomeTest {
protected:
    // The base set-up must come first, since it brings up the scene and the dismisser removed
    // here. With the dismisser left in place tutorials would not stay open for the cases to look
    // at. The popup's handler can be fetched while the popup is closed, and the same handler
    // serves each later opening.
    void SetUp() override {
        OutcomeTest::SetUp();
        Destroy(GameObject::Find("TutorialDismisser"));
        Frames(1);
        popup = HandlerOf<TutorialPopupHandler>(TutorialPopupHandler::kName);
        ASSERT_NE(popup, nullptr);
    }
    // The unlock levels are statics of Director, so a value changed by one case would leak into
    // the next. The store cases lower the bomb's level to 1, for instance, while the table
    // explains the bomb on level 7.
    void TearDown() override {
        Director::unlockRainbowItem = 14;
        Director::unlockLightningItem = 19;
        Director::unlockBombItem = 7;
        OutcomeTest::TearDown();
    }

    // Plays the shipped level of this running number from its start, as Next would.
    void Start(int levelNumber) {
        // The running number counts from 0 while tutorial rows count levels from 1: Start(6) plays
        // level 7 and meets the rows 7/0 and 7/2. If no level has the number, currentLevel keeps
        // its old value and the previous level is played again.
        for (const auto& package : Root::Data()->packages)
            for (const auto& l : package->levels)
                if (l->levelNumber == levelNumber) Root::Data()->currentLevel = l;
        // Init starts whatever currentLevel holds, so the level has to be chosen before this call.
        handler->Init();
        Frames(2);
    }
    bool TutorialOpen() const {
        // A popup counts as open for these cases only when it is on top and its opening transition
        // is over. Scene::IsPopupOpen is already true during that transition.
        GameObject* top = Scene::CurrentPopup();
        return top && top->name() == TutorialPopupHandler::kName && !Scene::IsPopupShowing();
    }
    bool WaitTutorial(int frames = 900) {
        // Being open is not enough to go on: a close asked for before isCloseable is set may be
        // ignored, and the case would then hang on a popup that stays.
        return RunUntil([this] { return TutorialOpen() && popup->isCloseable; }, frames);
    }
    // The player taps it away and it has gone.
    void CloseTutorial() {
        // A failed ASSERT in a helper returns from the helper only. The calling case carries on,
        // so the first failure reported is the one to read.
        ASSERT_TRUE(popup->isCloseable);
        popup->Close();
        ASSERT_TRUE(WaitClosed(TutorialPopupHandler::kName));
    }
    int TutorialsShown() const {
        // Openings are counted by the line logged for each. The log may hold earlier ones, so a
        // case compares with a count it took beforehand.
        int n = 0;
        for (const auto& entry : log.Entries()) n += entry.message == ">>>>>>>>>>>>>>> [ TutorialPopup ]";
        return n;
    }

    // Not owned: the handler belongs to the scene, and SetUp fetches it anew for each case.
    TutorialPopupHandler* popup = nullptr;
};

// Follows row 1/0 from opening to close: the popup blocks the shooter, moves its finger, and the
// aim guide follows. Closing must undo all of that, which the final shot proves by costing a move.
TEST_F(TutorialTest, TheFirstLevelsAimingFingerDrivesTheRealAimGuideUntilItIsClosed) {
    Start(0);
    ASSERT_TRUE(WaitTutorial());
    EXPECT_EQ(popup->tutorial, TutorialInfo::GetTutorial(1, 0));
    EXPECT_EQ(pc->shooterState, ShooterState::None) << "blocked while the tutorial shows";
    EXPECT_TRUE(Shown(TutorialPopupHandler::kName, "content/small/smallBtnDown")) << "a touch down closes it";
    EXPECT_FALSE(Shown(TutorialPopupHandler::kName, "curtainBg"));
    EXPECT_EQ(popup->smallMessage->text, "Drag to aim,\nRelease to shoot!");
    EXPECT_EQ(popup->smallBg->transform()->localPosition().y, 5.5f);
    // At 30 units the collider is far wider than the screen, so the touch that closes the tutorial
    // need not hit the message itself.
    EXPECT_EQ(popup->smallBtnBoxCollider->size().x, 30.0f);
    ASSERT_TRUE(popup->isGuide);

    // The finger sweeps from left to right above the launcher; the guide follows it.
    const Vector3 shooterAt = popup->sceneCamera->transform()->InverseTransformPoint(pc->currentPosition->transform()->position());
    // Six samples, 20 frames apart, cover 120 frames, which must fall within one pass of the
    // finger. A finger that jumped back to the left in that time would break the sorted order
    // checked after the loop.
    std::vector<float> aims;
    for (int i = 0; i < 6; ++i) {
        Frames(20);
        EXPECT_TRUE(pc->directions.front()->activeSelf()) << "the guide's dots are shown";
        const Vector3 finger = popup->finger->transform()->localPosition();
        // The finger staying well above the launcher also keeps the division by the height below
        // away from zero.
        EXPECT_GT(finger.y, shooterAt.y + 2.9f);
        const Vector3 aim = pc->shooterDirection;
        // Slopes are compared, not vectors, because the aim and the finger's offset may differ in
        // length. A finger 1.5 to the right and 3 above gives 0.5, and so does a unit aim of about
        // (0.447, 0.894).
        EXPECT_NEAR(aim.x / aim.y, (finger.x - shooterAt.x) / (finger.y - shooterAt.y), 0.05f)
            << "the launcher aims at the finger";
        aims.push_back(aim.x);
    }
    EXPECT_TRUE(std::is_sorted(aims.begin(), aims.end())) << "the finger moves to the right";
    // Sorted samples alone would also fit a finger that stood still or began in the middle; a
    // negative first value shows that the sweep starts left of the launcher.
    EXPECT_LT(aims.front(), 0);

    CloseTutorial();
    EXPECT_FALSE(popup->isGuide);
    EXPECT_FALSE(pc->directions.front()->activeSelf()) << "closing hides the guide";
    EXPECT_EQ(pc->shooterState, ShooterState::Stay) << "the shooter is the player's again";
    // Read before the shot, so that the check sees this one shot and not the moves the level began
    // with.
    const int moves = pc->remainCount;
    Shoot(pc->currentPosition->transform()->position() + Vector3{0, 6, 0});
    EXPECT_EQ(pc->remainCount, moves - 1) << "the player shoots";
}

// The popup has three ways to be dismissed, and all must be ignored during the opening transition.
// Otherwise a hurried tap would remove the tutorial before it could be read.
TEST_F(TutorialTest, NothingClosesTheTutorialWhileItIsStillShowing) {
    Start(1);
    ASSERT_TRUE(RunUntil([] { return Scene::IsPopupOpen(TutorialPopupHandler::kName); }, 900));
    // Guards the case itself: if the transition were already over, the three calls below would be
    // allowed to close the popup and the test would prove nothing.
    ASSERT_TRUE(Scene::IsPopupShowing());
    popup->Close();
    popup->Close2();
    popup->OnEscape();
    Frames(1);
    EXPECT_TRUE(Scene::IsPopupOpen(TutorialPopupHandler::kName));
    ASSERT_TRUE(WaitTutorial());
    EXPECT_EQ(popup->tutorial->arrowType, "guide2");
    EXPECT_FALSE(Shown(TutorialPopupHandler::kName, "content/small/smallBtnDown")) << "the bank shot closes on a tap";
    EXPECT_TRUE(Shown(TutorialPopupHandler::kName, "content/small/smallBtnClick"));
    // Clears the sounds of the level's start and the popup's opening, so the button sound found at
    // the end comes from this click.
    sounds.clear();
    Click(TutorialPopupHandler::kName, "content/small/smallBtnClick");
    ASSERT_TRUE(WaitClosed(TutorialPopupHandler::kName));
    EXPECT_TRUE(Played("common_button"));
}

TEST_F(TutorialTest, PointRowsCutAHoleOverEachDuckAndFullCardsSizeTheirMessage) {
    Start(4);
    ASSERT_TRUE(WaitTutorial());
    const auto ducks = TutorialInfo::GetTutorial(5, 0);
    ASSERT_EQ(popup->tutorial, ducks);
    EXPECT_TRUE(Shown(TutorialPopupHandler::kName, "curtainBg"));
    // The loop runs over the holes, not the points, so the unused ones are checked too. With the
    // three points of row 5/0, holes 0 to 2 are open and those from 3 on must be inactive.
    for (std::size_t i = 0; i < popup->masks.size(); ++i) {
        SCOPED_TRACE(i);
        GameObject* mask = popup->masks[i].get();
        if (i >= ducks->points.size()) {
            EXPECT_FALSE(mask->activeSelf()) << "spare holes stay shut";
            continue;
        }
        ASSERT_TRUE(mask->activeSelf());
        BubbleHandler* duck = pc->grid->Get(ducks->points[i]);
        ASSERT_NE(duck, nullptr);
        EXPECT_EQ(duck->Kind(), static_cast<int>(BubbleType::RubberDuck)) << "the level's duck stands on the row's cell";
        // Holes are placed in the scene camera's local space while the ducks live on the board, so
        // the duck's world position is converted before the two are compared.
        const Vector3 at = popup->sceneCamera->transform()->InverseTransformPoint(duck->transform()->position());
        EXPECT_NEAR(mask->transform()->localPosition().x, at.x, 1e-4f);
        EXPECT_NEAR(mask->transform()->localPosition().y, at.y, 1e-4f);
        EXPECT_EQ(mask->transform()->localScale().x, 2.0f);
    }
    CloseTutorial();

    // Level 10 turns about its mother duck, which the row's one hole frames.
    Start(9);
    ASSERT_TRUE(WaitTutorial());
    ASSERT_EQ(popup->tutorial, TutorialInfo::GetTutorial(10, 0));
    BubbleHandler* mother = pc->grid->Get(popup->tutorial->points.front());
    ASSERT_NE(mother, nullptr);
    EXPECT_EQ(mother->Kind(), static_cast<int>(BubbleType::Spinner));
    const Vector3 motherAt = popup->sceneCamera->transform()->InverseTransformPoint(mother->transform()->position());
    ASSERT_TRUE(popup->masks.front()->activeSelf());
    EXPECT_NEAR(popup->masks.front()->transform()->localPosition().x, motherAt.x, 1e-4f);
    EXPECT_NEAR(popup->masks.front()->transform()->localPosition().y, motherAt.y, 1e-4f);
    // The same holes serve each tutorial. Level 5 opened this one just before, so the check shows
    // that a row with fewer points shuts what the last one left open.
    EXPECT_FALSE(popup->masks[1]->activeSelf());
    CloseTutorial();

    struct Card {
        int levelNumber;
        float fontSize, y;
    };
    // Level 4's card has three lines, level 12's two.
    for (const Card& c : {Card{3, 6.0f, -2.01f}, Card{11, 6.7f, -1.92f}}) {
        // The trace names the level as the table does: levelNumber 3 is reported as level 4.
        SCOPED_TRACE(c.levelNumber + 1);
        Start(c.levelNumber);
        ASSERT_TRUE(WaitTutorial());
        EXPECT_TRUE(Shown(TutorialPopupHandler::kName, "content/full"));
        EXPECT_FALSE(Shown(TutorialPopupHandler::kName, "content/small"));
        EXPECT_EQ(popup->fullMessage->fontSize, c.fontSize);
        EXPECT_NEAR(popup->fullMessage->transform()->localPosition().y, c.y, 1e-6f);
        EXPECT_EQ(popup->fullSprite->sprite, popup->tutorial->spriteName);
        EXPECT_FALSE(popup->arrow->activeSelf()) << "a card points at nothing";
        CloseTutorial();
    }
}

// The table is fixed; the shipped levels are authored to agree with the rows naming them.
TEST_F(TutorialTest, TheShippedLevelsHoldWhatTheirTutorialRowsIntroduce) {
    // Levels are flattened in package order, so level n stands at index n - 1. The lookups below
    // need that order to be the order of play.
    std::vector<std::shared_ptr<Data::Level>> levels;
    for (const auto& package : Root::Data()->packages)
        for (const auto& l : package->levels) levels.push_back(l);
    // A piece may be stored as a bubble, a cover or a creator, so all three lists are gathered.
    // Looking at bubbles alone would miss a kind that a level holds only in one of the others.
    const auto kindsOf = [](const Data::Level& level) {
        std::set<int> kinds;
        for (const auto* list : {&level.bubbles, &level.covers, &level.creators})
            for (const auto& b : *list) kinds.insert(b.t);
        return kinds;
    };
    // What each card's picture and text name.
    const std::map<std::string, std::set<int>> cardKinds{
        {"img_tuto_waterbomb", {static_cast<int>(BubbleType::WaterBomb)}},
        {"img_tuto_copybubble", {static_cast<int>(BubbleType::Copy)}},
        {"img_tuto_rainbow", {static_cast<int>(BubbleType::Rainbow)}},
        {"img_tuto_ball", {static_cast<int>(BubbleType::Beachball)}},
        {"img_tuto_lightning", {static_cast<int>(BubbleType::Lightning)}},
        {"img_tuto_brick", {static_cast<int>(BubbleType::Lego)}},
        {"img_tuto_rope", {static_cast<int>(BubbleType::Rope)}},
        {"img_tuto_spike", {static_cast<int>(BubbleType::Spike)}},
        {"img_tuto_fusionbubble", {static_cast<int>(BubbleType::Fusion)}},
        {"img_tuto_honey", {static_cast<int>(BubbleType::Honey)}},
        {"img_tuto_sleepyspike", {static_cast<int>(BubbleType::SpikeEnable), static_cast<int>(BubbleType::SpikeDisable)}},
        {"img_tuto_morphbubble", {static_cast<int>(BubbleType::Morph)}},
        {"img_tuto_toad", {static_cast<int>(BubbleType::FrogOpen), static_cast<int>(BubbleType::FrogClose)}},
        {"img_tuto_leaves", {static_cast<int>(BubbleType::Leaves)}},
        {"img_tuto_wing", {static_cast<int>(BubbleType::Wing)}},
    };
    // Keyed by arrowType, and read from Director so that moving an unlock level without moving its
    // tutorial row fails here.
    const std::map<std::string, int> unlockLevel{{"bomb", Director::unlockBombItem},
                                                 {"rocket", Director::unlockRocketItem},
                                                 {"rainbow", Director::unlockRainbowItem},
                                                 {"lightning", Director::unlockLightningItem}};
    for (const auto& row : TutorialInfo::tutorialsA()) {
        // The table may reach further than the shipped levels. Rows beyond the last one have
        // nothing to be compared with, and indexing for them would run off the vector.
        if (row->num > static_cast<int>(levels.size())) continue;
        SCOPED_TRACE(std::to_string(row->num) + "/" + std::to_string(row->step));
        const Data::Level& level = *levels[static_cast<std::size_t>(row->num - 1)];
        // On a turning board a row's point (9, 10) therefore matches the bubble stored at (5, 6);
        // on any other board the numbers are compared as they are.
        const int shift = level.isSpinner ? 4 : 0;  // a turning board's cells are stored four rows and columns in
        for (const Point& p : row->points) {
            const auto at = std::find_if(level.bubbles.begin(), level.bubbles.end(), [&](const Data::Bubble& b) {
                return b.x + shift == p.x && b.y + shift == p.y;
            });
            // An ASSERT and not an EXPECT, because the iterator is dereferenced next and the end
            // iterator must not be.
            ASSERT_NE(at, level.bubbles.end()) << "a piece at (" << p.x << ", " << p.y << ")";
            EXPECT_TRUE(at->t == static_cast<int>(BubbleType::RubberDuck) || at->t == static_cast<int>(BubbleType::Spinner))
                << "a duck at (" << p.x << ", " << p.y << ")";
        }
        // Other arrow types, such as guide2 or switch, unlock nothing. The count keeps them away
        // from at(), which throws on an unknown key.
        if (unlockLevel.count(row->arrowType)) {
            EXPECT_EQ(row->num, unlockLevel.at(row->arrowType)) << row->arrowType;
        }
        if (row->popupType == "full") {
            ASSERT_TRUE(cardKinds.count(row->spriteName)) << row->spriteName;
            const auto& kinds = cardKinds.at(row->spriteName);
            // One of the card's kinds is enough: the toad card is satisfied by an open or a closed
            // frog. Used the other way round below, the same test means that none of them may
            // appear on an earlier level.
            const auto has = [&](const Data::Level& l) {
                const auto on = kindsOf(l);
                return std::any_of(kinds.begin(), kinds.end(), [&](int k) { return on.count(k) > 0; });
            };
            EXPECT_TRUE(has(level)) << row->spriteName << " on its level";
            // Placing a piece on a level before the one whose card explains it breaks this check,
            // so a level edit may need a different piece or a later place.
            for (int n = 1; n < row->num; ++n)
                EXPECT_FALSE(has(*levels[static_cast<std::size_t>(n - 1)])) << row->spriteName << " already on level " << n;
        }
    }
}

// Separates two reasons for a step not to open. Asked for over an open tutorial it is dropped and
// stays available; once it has been shown it is spent until the next attempt.
TEST_F(TutorialTest, EachStepShowsOnceAnAttemptAndNeverOverAnOpenTutorial) {
    // Start itself opens row 7/0, so the count is taken before it and must be exactly one higher
    // after the two refused steps.
    const int shownBefore = TutorialsShown();
    Start(6);  // level 7: the bomb's rows 7/0 and 7/2
    ASSERT_TRUE(WaitTutorial());
    EXPECT_EQ(popup->tutorial, TutorialInfo::GetTutorial(7, 0));
    EXPECT_TRUE(popup->arrow->activeSelf());
    EXPECT_EQ(popup->arrow->transform()->localEulerAngles().z, 180.0f) << "pointing down at the bomb button";
    handler->ShowTutorial(2);
    handler->ShowTutorial(1);
    Frames(5);
    EXPECT_EQ(popup->tutorial, TutorialInfo::GetTutorial(7, 0)) << "no step over an open tutorial";
    EXPECT_EQ(TutorialsShown(), shownBefore + 1);
    CloseTutorial();
    EXPECT_EQ(pc->shooterState, ShooterState::Stay);

    handler->ShowTutorial(2);
    ASSERT_TRUE(WaitTutorial());
    EXPECT_EQ(popup->tutorial, TutorialInfo::GetTutorial(7, 2)) << "step 2 was dropped, not spent";
    EXPECT_EQ(pc->shooterState, ShooterState::None);
    CloseTutorial();
    EXPECT_EQ(pc->shooterState, ShooterState::Stay) << "a tap on the charged bomb got its shooter back";
    // The step is spent now, so nothing opens. The shooter must stay with the player here, since
    // no popup will come whose close could give it back.
    handler->ShowTutorial(2);
    Frames(5);
    EXPECT_FALSE(Scene::IsPopupOpen()) << "shown once this attempt";
    EXPECT_EQ(pc->shooterState, ShooterState::Stay);

    // A retry is a new attempt.
    handler->RePlay(false);
    ASSERT_TRUE(WaitTutorial());
    CloseTutorial();
    handler->ShowTutorial(2);
    ASSERT_TRUE(WaitTutorial());
    EXPECT_EQ(popup->tutorial, TutorialInfo::GetTutorial(7, 2));
}

// Each step is run through two attempts, which shows both that it is spent after one showing and
// that a replay makes it available again.
TEST_F(TutorialTest, StepsOneToFourEachShowTheirRowOnceAnAttempt) {
    Root::SetPostfix("B");  // its levels 2 and 6 hold a row for each of the four steps
    struct Case {
        int levelNumber, step;
    };
    // The level numbers count from 0, so these are the rows 2/1, 2/2, 6/3 and 6/4.
    for (const Case& c : {Case{1, 1}, Case{1, 2}, Case{5, 3}, Case{5, 4}}) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        const auto row = TutorialInfo::GetTutorial(c.levelNumber + 1, c.step);
        ASSERT_NE(row, nullptr);
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt == 0 ? "first attempt" : "a retry");
            if (attempt == 0) Start(c.levelNumber);
            else handler->RePlay(false);
            // A step asked for while another popup is open would be dropped, so the level has to
            // be quiet and the shooter free first.
            ASSERT_TRUE(RunUntil([this] { return IsReady() && !Scene::IsPopupOpen(); }, 900));
            handler->ShowTutorial(c.step);
            ASSERT_TRUE(WaitTutorial());
            EXPECT_EQ(popup->tutorial, row);
            EXPECT_EQ(pc->shooterState, ShooterState::None) << "blocked while it shows";
            // Includes the open step itself and the steps that have no row on this level; none may
            // replace the row on show.
            for (int other = 0; other <= 6; ++other) handler->ShowTutorial(other);
            Frames(5);
            EXPECT_EQ(popup->tutorial, row) << "nothing opens over it";
            CloseTutorial();
            EXPECT_EQ(pc->shooterState, ShooterState::Stay);
            handler->ShowTutorial(c.step);
            Frames(5);
            EXPECT_FALSE(Scene::IsPopupOpen()) << "once an attempt";
            EXPECT_EQ(pc->shooterState, ShooterState::Stay);
        }
    }
    Root::SetPostfix("MASTER");
}

// However a popup of the play screen goes away, the player can shoot again.
TEST_F(TutorialTest, NoPopupOfThePlayScreenLeavesTheShooterBlocked) {
    // Lets the bomb button of the first level lead to the store; TearDown puts the real level
    // back.
    Director::unlockBombItem = 1;
    struct Case {
        const char* name;
        int levelNumber;
        std::function<void()> openAndClose;
    };
    // The order matters: coins first, then the unlock check and the button refresh, which make the
    // lowered unlock level take effect, and only then the click that should open the store. With 0
    // coins the case leaves by Back; with 150 it goes on to buy.
    const auto storeFromTheBombButton = [this](int coins) {
        Zorvane::Wallet::Gain("coin", coins);
        handler->CheckUnlockItem();
        handler->SetItemActive();
        handler->bomb->GetComponent<UIItem>()->SimulateClick();
        ASSERT_TRUE(WaitOpen(ItemStorePopupHandler::kName));
    };
    const Case cases[] = {
        {"the aiming tutorial, tapped away", 0,
         [this] {
             ASSERT_TRUE(WaitTutorial());
             Click(TutorialPopupHandler::kName, "content/small/smallBtnDown");
         }},
        {"the bank-shot tutorial, by the Back key", 1,
         [this] {
             ASSERT_TRUE(WaitTutorial());
             Back();
         }},
        {"the swap tutorial, closed from outside with no result", 2,
         [this] {
             ASSERT_TRUE(WaitTutorial());
             Scene::ClosePopup(TutorialPopupHandler::kName);
         }},
        {"the booster store, left without buying", 0,
         [&] {
             ASSERT_TRUE(WaitTutorial());
             CloseTutorial();
             storeFromTheBombButton(0);
             Back();
         }},
        {"the booster store, after a purchase", 0,
         [&] {
             ASSERT_TRUE(WaitTutorial());
             CloseTutorial();
             storeFromTheBombButton(150);
             Click(ItemStorePopupHandler::kName, "content/buy");
         }},
        {"the pause popup, resumed", 0,
         [this] {
             ASSERT_TRUE(WaitTutorial());
             CloseTutorial();
             ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 300));
             handler->OnClickPause();
             ASSERT_TRUE(WaitOpen("SettingPopup"));
             Back();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.levelNumber);
        c.openAndClose();
        // A popup that is no longer open may still be closing, so both have to be over before the
        // shooter is judged.
        ASSERT_TRUE(RunUntil([this] { return !Scene::IsPopupOpen() && !Scene::IsPopupClosing(); }, 300));
        ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 300)) << "the shooter is the player's";
        // The state alone could read as ready while input is still blocked, so each way out ends
        // with a real shot.
        Shoot(pc->currentPosition->transform()->position() + Vector3{0, 6, 0});
    }
}

TEST_F(TutorialTest, TheShooterIsHandedBackAfterEveryStepThatShowsNothing) {
    // Level 2 has rows for step 0 only.
    Start(1);
    ASSERT_TRUE(WaitTutorial());
    CloseTutorial();
    struct Case {
        int step;
        ShooterState before, after;
    };
    // A step without a row must still settle who holds the shooter. Step 1 ends the drop and turns
    // None into Stay, or the game would wait for ever. Steps 3 and 6 come up during a turn and
    // leave None alone, since handing over there would allow a shot in mid-turn.
    const Case cases[] = {
        {1, ShooterState::None, ShooterState::Stay},  // bubbles dropping: the controller waits for this
        {1, ShooterState::None, ShooterState::Stay},  // and the second time at once
        {3, ShooterState::None, ShooterState::None},  // raised mid-turn: the turn keeps its shooter
        {6, ShooterState::None, ShooterState::None},
        {4, ShooterState::Stay, ShooterState::Stay},  // a tap on a charged rocket
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The state is forced by hand, so the hand-over is tested without playing a whole turn up
        // to this point.
        pc->shooterState = c.before;
        handler->ShowTutorial(c.step);
        // No frame is run between the call and this check, so the hand-over has to happen inside
        // ShowTutorial.
        EXPECT_EQ(pc->shooterState, c.after) << "at once, without a popup";
        EXPECT_FALSE(Scene::IsPopupOpen());
    }
    pc->shooterState = ShooterState::Stay;

    // Played from the level editor, no tutorial shows.
    handler->isEdit = true;
    // Step 0 blocked by the editor flag has to hand the shooter over as well, or a level tried out
    // from the editor could not be played.
    pc->shooterState = ShooterState::None;
    handler->ShowTutorial(0);
    EXPECT_EQ(pc->shooterState, ShooterState::Stay);
    EXPECT_FALSE(Scene::IsPopupOpen());
    handler->isEdit = false;
}

// Covers both orders of two events: the prompt's close and the turn's drop. Whichever comes second
// hands the shooter over; the first must not, as either the prompt or the turn still needs it
// blocked.
TEST_F(TutorialTest, ADropAskedForWhileAPromptIsOpenIsHandedBackWhenThePromptCloses) {
    Start(6);
    ASSERT_TRUE(WaitTutorial());
    CloseTutorial();
    // The bomb charges in the middle of a turn: the prompt opens while the turn runs.
    pc->shooterState = ShooterState::None;
    handler->ShowTutorial(2);
    ASSERT_TRUE(WaitTutorial());
    // Step 1 opens nothing over the prompt, but its hand-over is remembered. If it were simply
    // dropped, the close would restore the None found at opening and the shooter would stay
    // blocked.
    handler->ShowTutorial(1);  // the turn's drop, while the prompt is open
    EXPECT_EQ(pc->shooterState, ShooterState::None);
    CloseTutorial();
    EXPECT_EQ(pc->shooterState, ShooterState::Stay) << "the drop's hand-over is paid at the close";

    // Closed before the turn ends, a prompt leaves the shooter to the turn.
    handler->RePlay(false);
    ASSERT_TRUE(WaitTutorial());
    CloseTutorial();
    pc->shooterState = ShooterState::None;
    handler->ShowTutorial(2);
    ASSERT_TRUE(WaitTutorial());
    CloseTutorial();
    // A step 2 prompt closes back to the state it found. Here that was None, whereas after a tap
    // on the charged bomb it was Stay.
    EXPECT_EQ(pc->shooterState, ShooterState::None);
    handler->ShowTutorial(1);
    EXPECT_EQ(pc->shooterState, ShooterState::Stay) << "the turn's end hands it over";
}

TEST_F(TutorialTest, AStepOneRowWaitsThreeSecondsWithTheShooterBlocked) {
    Root::SetPostfix("B");  // its level 2 explains the bomb when bubbles drop
    Start(1);
    ASSERT_TRUE(RunUntil([this] { return pc->State() == GAMESTATE::PLAY && !Scene::IsPopupOpen(); }, 900));
    pc->shooterState = ShooterState::None;
    handler->ShowTutorial(1);
    // At 60 frames a second three seconds are 180 frames, so 170 falls just short of the delay.
    // The wait of 60 more frames below leaves room for the rest and for the opening transition.
    Frames(170);
    EXPECT_FALSE(Scene::IsPopupOpen());
    // The shooter stays blocked through the delay too; a shot fired in it would put a bubble in
    // flight under the opening tutorial.
    EXPECT_EQ(pc->shooterState, ShooterState::None);
    ASSERT_TRUE(WaitTutorial(60));
    EXPECT_EQ(popup->tutorial, TutorialInfo::GetTutorial(2, 1));
    CloseTutorial();
    EXPECT_EQ(pc->shooterState, ShooterState::Stay);
    Root::SetPostfix("MASTER");
}

TEST_F(TutorialTest, TheSwitchRowSwapsTheShooterWhenItCloses) {
    Start(2);
    ASSERT_TRUE(WaitTutorial());
    EXPECT_EQ(popup->tutorial->arrowType, "switch");
    EXPECT_TRUE(popup->finger->activeSelf()) << "a finger taps the swap box";
    EXPECT_TRUE(popup->masks.front()->activeSelf());
    // Both colours are read while the tutorial is still open, because closing it is what swaps
    // them.
    const int current = pc->shooter->ColorCodeOf(), next = pc->nextShooter->ColorCodeOf();
    EXPECT_NE(current, next) << "level 3 deals its opening pair in two colours, so the swap shows";
    const int taps = handler->ballChangeCount;
    CloseTutorial();
    // The swap is counted exactly once, like one tap on the swap box. The bubbles then take some
    // frames to change places, so the colours are compared only after the change state is back to
    // None.
    EXPECT_EQ(handler->ballChangeCount, taps + 1);
    ASSERT_TRUE(RunUntil([this] { return pc->ballChangeState == BallChangeState::None; }, 60));
    EXPECT_EQ(pc->shooter->ColorCodeOf(), next);
    EXPECT_EQ(pc->nextShooter->ColorCodeOf(), current);
}

TEST_F(TutorialTest, TheRainbowsUnlockLevelGivesTwoOnceLoadsOneAndIntroducesIt) {
    // The gift is checked against the count held before, so the case does not depend on what the
    // wallet starts with.
    const int before = Zorvane::Wallet::GetItemCount("rainbow");
    const auto unlocked = TutorialInfo::GetTutorial(14, 0), card = TutorialInfo::GetTutorial(14, 5);
    // Both rows use the same popup handler, so open and closeable alone could still describe the
    // unlock row. Comparing the row tells the second tutorial from the first.
    const auto cardOpen = [&] { return TutorialOpen() && popup->isCloseable && popup->tutorial == card; };
    Start(13);  // level 14
    ASSERT_TRUE(WaitTutorial());
    EXPECT_EQ(popup->tutorial, unlocked);
    EXPECT_TRUE(handler->rainbow->itemUnlimit->gameObject()->activeSelf()) << "free on this level";
    // CloseTutorial would not do here: it waits for the popup to be gone, while the card follows
    // in the same popup.
    popup->Close();
    ASSERT_TRUE(RunUntil(cardOpen, 300)) << "then the card of the new item";
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("rainbow"), before + 2);
    // The flag is checked in memory and then in the stored preferences. If it were only in memory,
    // the gift would be given again after a restart.
    EXPECT_TRUE(Root::Data()->userdata->record().isUnlockRainbowItem);
    EXPECT_NE(engine::PlayerPrefs::GetString(Root::Data()->userdata->key).find("\"isUnlockRainbowItem\":true"),
              std::string::npos);
    EXPECT_EQ(pc->CurrentItemType(), static_cast<int>(BubbleType::Rainbow)) << "one is loaded, without cancel";
    EXPECT_FALSE(pc->btnCancel->activeSelf());
    CloseTutorial();
    EXPECT_EQ(pc->shooterState, ShooterState::Stay);

    handler->RePlay(false);
    ASSERT_TRUE(WaitTutorial());
    popup->Close();
    ASSERT_TRUE(RunUntil(cardOpen, 300));
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("rainbow"), before + 2) << "no second gift";
    // The gift and the free load are separate: the saved flag stops the first on a retry, while
    // the second belongs to each attempt at this level.
    EXPECT_EQ(pc->CurrentItemType(), static_cast<int>(BubbleType::Rainbow)) << "but the free load again";
}

TEST_F(TutorialTest, ARowWhoseTargetIsMissingIsSkippedWithAnErrorAndPlayGoesOn) {
    // A duck of level 5 is gone from its cell.
    Start(4);
    ASSERT_TRUE(WaitTutorial());
    CloseTutorial();
    // One of the three cells of row 5/0. A single missing duck is enough to skip the whole row, so
    // no hole is cut over an empty cell.
    pc->grid->Destroy(1, 11);
    log.Clear();
    pc->shooterState = ShooterState::None;
    // Step 0 already showed in this attempt, yet the missing target is still reported, and the
    // shooter comes back at once with no popup to close.
    handler->ShowTutorial(0);
    EXPECT_FALSE(Scene::IsPopupOpen());
    EXPECT_EQ(pc->shooterState, ShooterState::Stay);
    EXPECT_TRUE(log.Contains("Tutorial 5/0 : its target 'point' is missing; the tutorial is skipped"));

    // The bomb button of level 7 is not there.
    Start(6);
    ASSERT_TRUE(WaitTutorial());
    CloseTutorial();
    // Only the handler's reference is cleared, which is enough for the row to find no target to
    // point at.
    handler->bomb = nullptr;
    pc->shooterState = ShooterState::None;
    handler->ShowTutorial(0);
    EXPECT_FALSE(Scene::IsPopupOpen());
    EXPECT_EQ(pc->shooterState, ShooterState::Stay);
    EXPECT_TRUE(log.Contains("Tutorial 7/0 : its target 'bomb' is missing"));
}

// Scene::ShowPopup passes no row, so the popup has nothing to draw. It must close without any tap,
// as the case gives none, and the wait ends only when the closing is over too.
TEST_F(TutorialTest, OpenedByNameWithoutARowItLogsAndClosesItself) {
    Start(1);
    ASSERT_TRUE(WaitTutorial());
    CloseTutorial();
    // Earlier messages are dropped so that the line looked for below can only come from this
    // opening.
    log.Clear();
    Scene::ShowPopup(TutorialPopupHandler::kName);
    ASSERT_TRUE(RunUntil([] { return !Scene::IsPopupOpen() && !Scene::IsPopupClosing(); }, 120));
    EXPECT_TRUE(log.Contains("TutorialPopup : opened without a tutorial row"));
}

}  // namespace
