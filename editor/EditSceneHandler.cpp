/*
 * Connects the condition panel, the board and the level files of the editor scene. Entering the
 * scene subscribes to the panel's events and loads the panel's level number; leaving it or
 * destroying the handler drops the subscriptions. A level travels from its file into the shared
 * member level, and LoadLevel spreads that over the board and the panel, while GetLevel gathers
 * both back into a new record. Play-testing and switching the data set both go through the same
 * file loading and hand level to the root data.
 */
#include "editor/EditSceneHandler.h"

#include <algorithm>

#include "board/BubbleHandler.h"
#include "data/DataContainer.h"
#include "editor/EditCtrl.h"
#include "editor/EditLevelConditions.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "framework/Platform.h"
#include "framework/Scene.h"
#include "screens/Director.h"

ENGINE_REGISTER(EditSceneHandler, engine::Behaviour, "EditSceneHandler")

void EditSceneHandler::Reflect(engine::TypeBuilder<EditSceneHandler>& t) {
    // Messages are found by the quoted name, so a string here and whatever sends it must change
    // together, odd spellings such as OnClickRamdomColor included.
    t.Field("cam", &EditSceneHandler::cam)
        .Field("curtain", &EditSceneHandler::curtain)
        .Field("editCtrl", &EditSceneHandler::editCtrl)
        .Field("conditions", &EditSceneHandler::conditions)
        .Field("currentBubble", &EditSceneHandler::currentBubble)
        .Field("btn", &EditSceneHandler::btn)
        .Field("dataSet", &EditSceneHandler::dataSet)
        .Message("OnEnterScene", &EditSceneHandler::OnEnterScene)
        .Message("OnLeaveScene", &EditSceneHandler::OnLeaveScene)
        .Message("DoDataExchange", &EditSceneHandler::DoDataExchange)
        .Message("OnEscape", &EditSceneHandler::OnEscape)
        .Message("OnClickPlay", &EditSceneHandler::OnClickPlay)
        .Message("OnClickClear", &EditSceneHandler::OnClickClear)
        .Message("OnClickDataSet", &EditSceneHandler::OnClickDataSet)
        .Message("OnClickRamdomColor", &EditSceneHandler::OnClickRamdomColor)
        .Message("OnClickRed", &EditSceneHandler::OnClickRed)
        .Message("OnClickGreen", &EditSceneHandler::OnClickGreen)
        .Message("OnClickBlue", &EditSceneHandler::OnClickBlue)
        .Message("OnClickYellow", &EditSceneHandler::OnClickYellow)
        .Message("OnClickPurple", &EditSceneHandler::OnClickPurple)
        .Message("OnClickOrange", &EditSceneHandler::OnClickOrange)
        .Message("OnClickRandomFusion", &EditSceneHandler::OnClickRandomFusion)
        .Message("OnClickGhostEnable", &EditSceneHandler::OnClickGhostEnable)
        .Message("OnClickGhostDisable", &EditSceneHandler::OnClickGhostDisable)
        .Message("OnClickBomb", &EditSceneHandler::OnClickBomb)
        .Message("OnClickLightning", &EditSceneHandler::OnClickLightning)
        .Message("OnClickLego", &EditSceneHandler::OnClickLego)
        .Message("OnClickCopy", &EditSceneHandler::OnClickCopy)
        .Message("OnClickSpike", &EditSceneHandler::OnClickSpike)
        .Message("OnClickMorph", &EditSceneHandler::OnClickMorph)
        .Message("OnClickRainbow", &EditSceneHandler::OnClickRainbow)
        .Message("OnClickCloud", &EditSceneHandler::OnClickCloud)
        .Message("OnClickSpikeEnable", &EditSceneHandler::OnClickSpikeEnable)
        .Message("OnClickSpikeDisable", &EditSceneHandler::OnClickSpikeDisable)
        .Message("OnClickWood1", &EditSceneHandler::OnClickWood1)
        .Message("OnClickWood2", &EditSceneHandler::OnClickWood2)
        .Message("OnClickWood3", &EditSceneHandler::OnClickWood3)
        .Message("OnClickPlus", &EditSceneHandler::OnClickPlus)
        .Message("OnClickMinus", &EditSceneHandler::OnClickMinus)
        .Message("OnClickPaint", &EditSceneHandler::OnClickPaint)
        .Message("OnClickHoney", &EditSceneHandler::OnClickHoney)
        .Message("OnClickWaterBomb", &EditSceneHandler::OnClickWaterBomb)
        .Message("OnClickWaterballoon", &EditSceneHandler::OnClickWaterballoon)
        .Message("OnClickBeachball", &EditSceneHandler::OnClickBeachball)
        .Message("OnClickPinata", &EditSceneHandler::OnClickPinata)
        .Message("OnClickRope", &EditSceneHandler::OnClickRope)
        .Message("OnClickFrogOpen", &EditSceneHandler::OnClickFrogOpen)
        .Message("OnClickFrogClose", &EditSceneHandler::OnClickFrogClose)
        .Message("OnClickLeaves", &EditSceneHandler::OnClickLeaves)
        .Message("OnClickWing", &EditSceneHandler::OnClickWing)
        .Message("OnClickPlusTurn", &EditSceneHandler::OnClickPlusTurn)
        .Message("OnClickMinusTurn", &EditSceneHandler::OnClickMinusTurn)
        .Message("OnClickBee", &EditSceneHandler::OnClickBee)
        .Message("OnClickLadybird", &EditSceneHandler::OnClickLadybird)
        .Message("OnClickRubberDuck", &EditSceneHandler::OnClickRubberDuck);
}

// --- entering and leaving -------------------------------------------------------

void EditSceneHandler::Subscribe() {
    // Without a panel the list of subscriptions stays empty, and Unsubscribe then has nothing to
    // remove.
    EditLevelConditions* panel = conditions.get();
    if (!panel) {
        engine::Log::Error("EditScene : no condition panel");
        return;
    }
    // Unsubscribe pairs these tokens with their events by position, so a new entry needs a
    // matching Remove there and a new count in its size test. The lambdas capture this, so they
    // must be removed before the handler goes away.
    subscriptions = {
        panel->OnLevelLoad.Add([this](int index) { OnLevelLoad(index); }),
        panel->OnDeleteLevel.Add([this] { OnDeleteLevel(); }),
        panel->OnChangeLevel.Add([this](int a, int b) { OnChangeLevel(a, b); }),
        panel->OnNew.Add([this] { OnNew(); }),
        panel->OnAdd.Add([this] { OnAdd(); }),
        panel->OnSaveLevel.Add([this] { OnSaveLevel(); }),
        panel->OnCopyLevel.Add([this](int to, int from) { OnCopyLevel(to, from); }),
        panel->OnStarCheck.Add([this] { OnClickStarCheck(); }),
        panel->OnSetSpinner.Add([this](bool on) { OnSetSpinner(on); }),
        panel->OnMakeBoard.Add([this] { OnMakeBoard(); }),
        panel->OnMakeLevelInfo.Add([this] { OnMakeLevelInfo(); }),
        panel->OnGenerator.Add([this] { OnGenerator(); }),
        panel->OnRandomGenerator.Add([this] { OnRandomGenerator(); }),
        panel->OnGetRandomGeneratorLevel.Add([this] { OnGetRandomGeneratorLevel(); }),
    };
}

// May be called at any time and more than once: before the first Subscribe, on leaving and again
// on destruction.
void EditSceneHandler::Unsubscribe() {
    EditLevelConditions* panel = conditions.get();
    // The size test keeps the fixed indexes below within the list. If the panel is already gone,
    // the tokens are simply dropped.
    if (panel && subscriptions.size() == 14) {
        panel->OnLevelLoad.Remove(subscriptions[0]);
        panel->OnDeleteLevel.Remove(subscriptions[1]);
        panel->OnChangeLevel.Remove(subscriptions[2]);
        panel->OnNew.Remove(subscriptions[3]);
        panel->OnAdd.Remove(subscriptions[4]);
        panel->OnSaveLevel.Remove(subscriptions[5]);
        panel->OnCopyLevel.Remove(subscriptions[6]);
        panel->OnStarCheck.Remove(subscriptions[7]);
        panel->OnSetSpinner.Remove(subscriptions[8]);
        panel->OnMakeBoard.Remove(subscriptions[9]);
        panel->OnMakeLevelInfo.Remove(subscriptions[10]);
        panel->OnGenerator.Remove(subscriptions[11]);
        panel->OnRandomGenerator.Remove(subscriptions[12]);
        panel->OnGetRandomGeneratorLevel.Remove(subscriptions[13]);
    }
    // Emptying the list makes a second call do nothing, so a token is not removed twice.
    subscriptions.clear();
}

// Dropping old subscriptions first keeps a repeated entry from running each handler twice. The
// board is made before the load because a level number of 0 or an unreadable file places nothing,
// and the scene then still has an empty board to draw on.
void EditSceneHandler::OnEnterScene(const engine::Value&) {
    Unsubscribe();
    Subscribe();
    if (editCtrl) editCtrl->Init();
    RecoverLevelFolder();
    OnLevelLoad(conditions ? conditions->levelNumber : 0);
    SetDataSetLabel();
    // The button's place depends on the view's width to height ratio: 0.75 puts it at x -0.7,
    // while a narrow 9:16 view (0.5625) puts it at 1.1.
    if (btn && cam) btn->transform()->SetLocalPosition({cam->aspect() >= 0.6f ? -0.7f : 1.1f, 0, 0});
}

// The panel is disconnected before the board is given up, so no panel event reaches this handler
// afterwards.
void EditSceneHandler::OnLeaveScene() {
    Unsubscribe();
    if (editCtrl) editCtrl->Delete();
}

// Covers a handler that is destroyed without OnLeaveScene having run.
void EditSceneHandler::OnDestroy() { Unsubscribe(); }

void EditSceneHandler::OnEscape() {
    // The callback tests this reference and the current scene, so an answer that comes after the
    // handler or its scene has gone changes nothing.
    engine::Ref<EditSceneHandler> self = this;
    Zorvane::Platform::SystemAlert("경고", "정말로 나가겠습니까?", "네", "아니요", [self](bool yes) {
        if (self && yes && Scene::CurrentScene() == self->gameObject()) Scene::ChangeTo("LevelScene");
    });
}

void EditSceneHandler::SetDataSetLabel() {
    if (dataSet) dataSet->text = "DataSet : " + Root::GetPostfix();
}

// The star check's package: the one that holds level N of the loaded data set (the
// first package when N lies past them).
void EditSceneHandler::FindEditPackage() {
    // Level numbers run on across the packages, and before counts the levels already passed. With
    // packages of 20 and 30 levels, number 25 fails 25 <= 20, then passes 25 > 20 and 25 <= 50, so
    // the second is chosen. Without root data the result stays null.
    editPackage = nullptr;
    auto root = Root::Data();
    if (!root) return;
    int before = 0;
    const int n = conditions ? conditions->levelNumber : 1;
    for (const auto& package : root->packages) {
        if (!package) continue;
        // The fallback is the first package that is not null; it also serves number 0, which no
        // range contains.
        if (!editPackage) editPackage = package;
        const int count = static_cast<int>(package->levels.size());
        if (n > before && n <= before + count) {
            editPackage = package;
            return;
        }
        before += count;
    }
}

// --- the level on the board -----------------------------------------------------

void EditSceneHandler::OnLevelLoad(int) {
    // Level 0 names no file: the board keeps what the designer drew.
    if (!conditions) return;
    // Done before the test for level 0, so that a board without a file gets a package too.
    FindEditPackage();
    if (conditions->levelNumber <= 0) return;
    LoadFile(conditions->levelNumber);
    // When the file is missing or does not read, level is null and the board and panel keep what
    // they show.
    if (level) LoadLevel();
}

// A failed read clears level, so callers can test it for success. A number of 0 or less returns
// early and leaves the previous level in place.
void EditSceneHandler::LoadFile(int n) {
    if (n <= 0) return;
    const auto file = LevelFile(n);
    level = file ? ReadLevelFile(*file) : nullptr;
}

// Copies level to the board and the panel. The panel's fields are written directly, so none of its
// events is raised and loading does not trigger the handlers subscribed above.
void EditSceneHandler::LoadLevel() {
    if (!level || !editCtrl || !conditions) return;
    // Emptying the board first keeps pieces of the previous level from staying among the new ones.
    // It also resets the brush, which is why the preview is refreshed at the end.
    editCtrl->Init();
    editCtrl->LevelLoad(level);
    EditLevelConditions& panel = *conditions;
    const Data::BoardCondition& condition = level->boardCondition;
    panel.isSpinner = level->isSpinner;
    panel.move = condition.moveCount;
    panel.color.clear();
    for (int c : condition.color) panel.color.push_back(static_cast<BubbleColor>(c));
    // The goal is worked out from the level's data, and the rotating board wins over ducks: a
    // level with isSpinner set and 3 ducks becomes Spinner, and the panel's duck count becomes 0.
    if (level->isSpinner) panel.clearType = EditClearType::Spinner;
    else if (level->rubberDuckCount > 0) panel.clearType = EditClearType::CollectRubberDuck;
    else panel.clearType = EditClearType::AllBurst;
    panel.rubberDuckCount = panel.clearType == EditClearType::CollectRubberDuck ? level->rubberDuckCount : 0;
    panel.fixedBubble.clear();
    for (int c : condition.startColor) panel.fixedBubble.push_back(static_cast<BubbleColor>(c));
    panel.starCount = condition.starScore;
    ShowBrush();
}

// The counterpart of LoadLevel: a field added to one usually needs the other as well. The result
// is a new object and never null; without a panel it holds only the defaults, and the member level
// is not touched.
std::shared_ptr<Data::Level> EditSceneHandler::GetLevel() const {
    auto built = std::make_shared<Data::Level>();
    if (!conditions) return built;
    const EditLevelConditions& panel = *conditions;
    built->isSpinner = panel.isSpinner;
    built->boardCondition.moveCount = panel.move;
    for (BubbleColor c : panel.color) built->boardCondition.color.push_back(static_cast<int>(c));
    // A count left in the panel from an earlier goal is not stored: 5 ducks under AllBurst are
    // written as 0.
    built->rubberDuckCount = panel.clearType == EditClearType::CollectRubberDuck ? panel.rubberDuckCount : 0;
    for (BubbleColor c : panel.fixedBubble) built->boardCondition.startColor.push_back(static_cast<int>(c));
    built->boardCondition.starScore = panel.starCount;
    if (editCtrl) {
        built->bubbles = editCtrl->GetBubbles();
        built->covers = editCtrl->GetCovers();
        built->creators = editCtrl->GetCreators();
    }
    return built;
}

// Resets board and panel together, whereas OnClickClear empties the board and leaves the panel's
// conditions alone.
void EditSceneHandler::Init() {
    if (editCtrl) editCtrl->Init();
    if (conditions) conditions->Init();
}

// The preview gets its own copy of the brush record, so later changes to the brush show only after
// another call.
void EditSceneHandler::ShowBrush() {
    if (currentBubble && editCtrl)
        currentBubble->SetData(std::make_shared<Data::Bubble>(editCtrl->currentBubble), BubbleState::Stay);
}

void EditSceneHandler::OnSetSpinner(bool isSpinner) {
    if (editCtrl) editCtrl->SetSpinnerBoard(isSpinner);
}

void EditSceneHandler::OnMakeBoard() {
    if (!editCtrl || !conditions) return;
    // The board is emptied before the shape is chosen, so the shape replaces the drawing instead
    // of being added to it. CUSTOM draws nothing and leaves an empty board.
    editCtrl->Init();
    const int s = conditions->shapeSize;
    switch (conditions->shape) {
        case BOARD_SHAPE::HEXAGON: editCtrl->MakeHexagon(s); break;
        case BOARD_SHAPE::TRIANGLE: editCtrl->MakeTriangle(s); break;
        case BOARD_SHAPE::STAR: editCtrl->MakeStar(s); break;
        case BOARD_SHAPE::CIRCLE: editCtrl->MakeCircle(s); break;
        case BOARD_SHAPE::DIAMOND: editCtrl->MakeDiamond(s); break;
        case BOARD_SHAPE::PARALLELOGRAM: editCtrl->MakeParallelogram(s); break;
        case BOARD_SHAPE::RECTANGLE: editCtrl->MakeRectangle(s); break;
        default: break;
    }
    // The new board starts with the reset brush; the preview shows it.
    ShowBrush();
}

void EditSceneHandler::OnClickClear() {
    if (editCtrl) editCtrl->Init();
    ShowBrush();
}

// --- play-test and data set -----------------------------------------------------

void EditSceneHandler::OnClickPlay() {
    // The level is saved and then read back, so the play-test runs what the file holds and not the
    // board in memory. A failed save stops here, before level is replaced.
    if (!conditions || !Save("update")) return;
    LoadFile(conditions->levelNumber);
    if (!level) {
        engine::Log::Error("EditScene : level " + std::to_string(conditions->levelNumber) + " does not read back; no play-test");
        return;
    }
    // The level has to be in the root data before the scene changes, since the values passed to
    // PlayScene do not include it.
    if (auto root = Root::Data()) root->currentLevel = level;
    Scene::ChangeTo("PlayScene", engine::ValueMap{{"isEdit", true}, {"addMoveCount", 0}});
}

void EditSceneHandler::OnClickDataSet() {
    const auto& sets = Director::dataSets;
    // With at least one set in the list, next is always a valid index.
    if (sets.empty()) return;
    const auto at = std::find(sets.begin(), sets.end(), Root::GetPostfix());
    // A postfix that is not in the list gives -1, so the next set is the first one. With three
    // sets, index 0 leads to 1, and index 2 reaches 3 and wraps to 0.
    const int i = at == sets.end() ? -1 : static_cast<int>(at - sets.begin());
    const std::size_t next = i + 1 == static_cast<int>(sets.size()) ? 0 : static_cast<std::size_t>(i + 1);
    // The postfix is switched before the reload and the level load, and OnLevelLoad comes after
    // Reload so that FindEditPackage picks a package from the reloaded data.
    Root::SetPostfix(sets[next]);
    Root::Reload();
    Director::SetUnlockItem();
    SetDataSetLabel();
    RecoverLevelFolder();
    OnLevelLoad(conditions ? conditions->levelNumber : 0);
    // The root data is fetched anew after the reload. At level number 0 no file is read, so level
    // is still the one loaded earlier.
    if (auto root = Root::Data()) root->currentLevel = level;
}
