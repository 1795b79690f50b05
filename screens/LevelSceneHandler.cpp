/*
 * Runs the level map by flattening all packages into one running list of levels and moving a fixed
 * set of buttons along it. Entering the scene builds the list, settles the current level, centres
 * the scroller and places the buttons; scrolling then estimates the level in view and shifts the
 * window of buttons to it. PlaceWindow is the one place that assigns buttons, with levelItems as
 * its book of who shows what. isEnter mutes OnScroll from entry or Refresh until the window has
 * been placed.
 */
#include "screens/LevelSceneHandler.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "data/DataContainer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/DateTimeHelper.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "screens/DailyPopupHandler.h"
#include "screens/Director.h"
#include "screens/LevelHandler.h"
#include "screens/SettingOverlayHandler.h"
#include "ui/QuorrelBannerAnchor.h"
#include "ui/UIScrollableArea.h"

ENGINE_REGISTER(LevelSceneHandler, engine::Behaviour, "LevelSceneHandler")

using Zorvane::Diagnostics::Debugger;

namespace {


// One page of the path; level i stands at entry i mod 18, one page (20) higher per 18 levels.
constexpr std::array<engine::Vector3, LevelSceneHandler::countForCycle> kPath{{
    {-2.47f, 3.13f, -2},  {0.1f, 4.36f, -2},   {3.04f, 5.09f, -2},  {3.64f, 7.36f, -2},   {0.73f, 7.85f, -2},
    {-2.47f, 7.57f, -2},  {-3.78f, 9.52f, -2}, {-1.19f, 10.65f, -2}, {1.95f, 10.93f, -2}, {3.36f, 12.65f, -2},
    {0.4f, 13.51f, -2},   {-2.68f, 14.24f, -2}, {-3.88f, 16.32f, -2}, {-0.93f, 16.67f, -2}, {2.16f, 16, -2},
    {3.94f, 17.6f, -2},   {1.68f, 19.15f, -2},  {-1.37f, 20.07f, -2},
}};

// "yyyy/MM/dd" at the start of the text as a day; none when it does not read so.
std::optional<std::chrono::sys_days> ParseDay(const std::string& text) {
    // Text after the tenth character is ignored, so a time of day may follow the date.
    if (text.size() < 10 || text[4] != '/' || text[7] != '/') return std::nullopt;
    int y = 0, m = 0, d = 0;
    const char* s = text.data();
    // Comparing the end pointers demands that each field is digits over its full width; "0a" as a
    // month stops one character early and fails.
    if (std::from_chars(s, s + 4, y).ptr != s + 4 || std::from_chars(s + 5, s + 7, m).ptr != s + 7 ||
        std::from_chars(s + 8, s + 10, d).ptr != s + 10)
        return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    // Without this check the conversion to sys_days would roll 30 February over into March.
    if (!day.ok()) return std::nullopt;
    return std::chrono::sys_days{day};
}

void SetAlpha(engine::SpriteRenderer* sprite, float alpha) {
    if (!sprite) return;
    engine::Color c = sprite->color;
    c.a = alpha;
    sprite->color = c;
}

}  // namespace

LevelSceneHandler::LevelSceneHandler() { levelPositions = kPath; }

// Files the buttons under -1, -2, -3 and so on. A window starts at 0 or above, so the first
// PlaceWindow finds them all outside it and takes them as free; this must therefore run before any
// window is placed.
void LevelSceneHandler::Awake() {
    for (std::size_t k = 0; k < objLevels.size(); ++k)
        if (objLevels[k])
            if (auto* button = objLevels[k]->GetComponent<LevelHandler>())
                levelItems[-1 - static_cast<int>(k)] = button;
    if (levelItems.size() < kWindow)
        Debugger::LogError("LevelScene : " + std::to_string(levelItems.size()) + " level buttons, the map needs " +
                           std::to_string(kWindow));
}

// Level 20 takes entry 20 % 18 = 2 and is raised by 20 / 18 = 1 page, so its y is 5.09 + 20 =
// 25.09. i must not be negative, as the remainder would then index outside the table.
engine::Vector3 LevelSceneHandler::LevelPosition(int i) const {
    const engine::Vector3 entry = levelPositions[static_cast<std::size_t>(i % countForCycle)];
    return entry + engine::Vector3{0, static_cast<float>(i / countForCycle) * padY, 0};
}

float LevelSceneHandler::CenterValue(int i) const {
    if (!scroll) return 0;
    const float visible = scroll->VisibleAreaLength();
    const float range = scroll->ContentLength() - visible;
    // When all content fits in the view there is nothing to scroll, and dividing by the range
    // would fail or flip the sign.
    if (range <= 0) return 0;
    // The terms reduce to (y - visible / 2) / range: y 25.09, a visible length of 20 and a range
    // of 100 give 0.1509.
    return (LevelPosition(std::max(i, 0)).y - 10 + (visible - 20) * -0.5f) / range;
}

void LevelSceneHandler::CenterOn(int viewLevel) {
    if (scroll) scroll->SetValue(CenterValue(viewLevel));
}

// Takes 15 levels either side of v and, near an end, shifts the window to keep 30 if there are
// that many. With 200 levels, v 50 gives 35 to 65, v 5 gives 0 to 30, and v 195 first gives 180 to
// 210 and is pulled back to 170 to 200. With 12 levels the result is 0 to 12.
std::pair<int, int> LevelSceneHandler::Window(int v, int n) {
    int a = std::max(v - 15, 0);
    const int b = std::min(v + 15, n);
    int end = b - a < kWindow ? a + kWindow : b;
    if (end > n) {
        a = std::max(a - (end - n), 0);
        end = n;
    }
    return {a, end};
}

void LevelSceneHandler::OnEnterScene(const engine::Value&) {
    Scene::ClearHistory();
    if (levelCurtain) levelCurtain->SetActive(false);
    // The list has to exist before CheckCurrent, which searches it for the current level.
    SetLevels();
    CheckCurrent();
    // -1 makes ChangeBG set the background at once instead of fading from the one shown before.
    prevPackIndex = -1;
    isEnter = true;
    auto root = Root::Data();
    const int v = root->currentLevel ? root->currentLevel->levelNumber : 0;
    ChangeBG(v);
    if (scroll && (scroll->Percent() < 0 || scroll->Percent() > 1))
        Debugger::LogError("LevelScene : the scroll value " + std::to_string(scroll->Percent()) +
                           " lies outside 0..1; the map is centred again");
    CenterOn(v);
    StartUpdate(v, true);
    ShowDailyPopup();
    Scene::ShowOverlay("SettingOverlay");
}

// What the map is to centre on must be a level of this data set.
void LevelSceneHandler::CheckCurrent() {
    auto root = Root::Data();
    const auto& packages = root->packages;
    if (root->currentPackage && std::find(packages.begin(), packages.end(), root->currentPackage) == packages.end()) {
        Debugger::LogError("LevelScene : the current package is not in the data set any more; taking the last open one");
        root->currentPackage = nullptr;
        root->currentLevel = nullptr;
    }
    // Dropping the package along with the level sends both through the fallback below. A valid
    // package without a level is left alone, and the caller then views level 0.
    if (root->currentLevel && std::find(levels.begin(), levels.end(), root->currentLevel) == levels.end()) {
        Debugger::LogError("LevelScene : the current level is not in the data set any more; taking the last open one");
        root->currentLevel = nullptr;
        root->currentPackage = nullptr;
    }
    if (!root->currentPackage) {
        SetCurrentPackage();
        if (!root->currentLevel) SetCurrentLevel();
    }
}

void LevelSceneHandler::OnLeaveScene() {
    if (levelCurtain) levelCurtain->SetActive(false);
    Scene::CloseOverlay("SettingOverlay");
}

void LevelSceneHandler::SetLevels() {
    // A filled list is kept, which is why Refresh empties both lists before calling this.
    if (!levels.empty()) return;
    auto root = Root::Data();
    const auto& packages = root->packages;
    for (std::size_t k = 0; k < packages.size(); ++k) {
        const auto& package = packages[k];
        if (!package) continue;
        // Finishing a package opens the next one here, together with its first level, and saves
        // both records. Because the walk runs forward, each package is judged by the one directly
        // before it in the list.
        if (k > 0 && packages[k - 1] && packages[k - 1]->record().isClear && package->record().locked) {
            package->record().locked = false;
            package->SaveContext();
            if (!package->levels.empty() && package->levels[0]) {
                package->levels[0]->record().locked = false;
                package->levels[0]->SaveContext();
            }
        }
        // Both lists grow in the same step, so one index names a level and its package. Null
        // entries are skipped, which leaves no gaps in the running index.
        for (const auto& level : package->levels) {
            if (!level) continue;
            levels.push_back(level);
            levelPackages.push_back(package);
        }
    }
    if (!scroll) return;
    scroll->SetVisibleAreaLength(QuorrelBannerAnchor::GetScreenSize().y);
    const int n = LevelCount();
    if (n == 0) Debugger::LogError("LevelScene : the data set holds no level");
    // The content ends 9 above the last level, which puts comingsoon at content - 4, or 5 above
    // that level. With no levels the visible length stands in, because LevelPosition(-1) would
    // read outside the table.
    const float content = n == 0 ? scroll->VisibleAreaLength() : LevelPosition(n - 1).y + 9;
    scroll->SetContentLength(content);
    if (comingsoon) comingsoon->transform()->SetLocalPosition({0, content - 4, -5});
}

void LevelSceneHandler::SetCurrentPackage() {
    auto root = Root::Data();
    std::shared_ptr<Data::Package> found;
    // Each unlocked package overwrites the one before, so the last open one wins.
    for (const auto& package : root->packages)
        if (package && !package->record().locked) found = package;
    Debugger::Assert(found != nullptr, "LevelScene.SetCurrentPackage : no unlocked package");
    root->currentPackage = found;
}

void LevelSceneHandler::SetCurrentLevel() {
    auto root = Root::Data();
    if (!root->currentPackage) SetCurrentPackage();
    std::shared_ptr<Data::Level> found;
    if (const auto& package = root->currentPackage; package && !package->levels.empty()) {
        // num stays 0 if every level is locked, so the first level is then taken.
        std::size_t num = 0;
        for (std::size_t i = 0; i < package->levels.size(); ++i)
            if (package->levels[i] && !package->levels[i]->record().locked) num = i;
        found = package->levels[num];
    }
    Debugger::Assert(found != nullptr, "LevelScene.SetCurrentLevel : no level to show");
    root->currentLevel = found;
}

void LevelSceneHandler::ChangeBG(int viewLevel) {
    // The band changes ten levels before each multiple of 40: view levels 0 to 29 give band 0, 30
    // to 69 band 1 and 70 to 109 band 2. Bands beyond the list of names start over from its first.
    const int band = (std::max(viewLevel, 0) + 10) / 40;
    if (band == prevPackIndex) return;
    const auto& names = Director::spriteNames;
    auto spriteOf = [&names](int b) { return names.empty() ? std::string() : names[static_cast<std::size_t>(b) % names.size()]; };
    // A fade still running would go on changing the alpha that is set below.
    if (bg2) engine::Tween::KillTarget(bg2.get());
    if (prevPackIndex < 0) {
        SetAlpha(bg1.get(), 0);
        if (bg2) {
            bg2->SetSprite(spriteOf(band));
            SetAlpha(bg2.get(), 1);
        }
    } else {
        // bg1 takes over the outgoing picture at full alpha, so something stays visible while bg2
        // fades in with the new one.
        if (bg1) {
            bg1->SetSprite(spriteOf(prevPackIndex));
            SetAlpha(bg1.get(), 1);
        }
        if (bg2) {
            bg2->SetSprite(spriteOf(band));
            SetAlpha(bg2.get(), 0);
            engine::Tween::Fade(bg2.get(), 1, 1);
        }
    }
    prevPackIndex = band;
}

void LevelSceneHandler::StartUpdate(int viewLevel, bool isRefresh) {
    // The window is placed in the routine's first step; an inactive map places it at once.
    if (isActiveAndEnabled())
        StartCoroutine(CoUpdateLevel(viewLevel, isRefresh));
    else
        PlaceWindow(viewLevel, isRefresh);
}

engine::Routine LevelSceneHandler::CoUpdateLevel(int viewLevel, bool isRefresh) {
    PlaceWindow(viewLevel, isRefresh);
    co_yield engine::WaitForEndOfFrame{};
}

// Free buttons have negative keys, so they fall below s and are collected along with those that
// left the window. Everything returned is already erased from levelItems; the caller must file
// each button again or the map loses track of it.
std::vector<engine::Ref<LevelHandler>> LevelSceneHandler::Recycle(int s, int e) {
    std::vector<engine::Ref<LevelHandler>> free;
    for (auto it = levelItems.begin(); it != levelItems.end();) {
        if (it->first < s || it->first >= e) {
            if (it->second) free.push_back(it->second);
            it = levelItems.erase(it);
        } else {
            ++it;
        }
    }
    return free;
}

void LevelSceneHandler::PlaceWindow(int viewLevel, bool isRefresh) {
    const int n = LevelCount();
    const auto [a, end] = Window(viewLevel, n);
    // Recycling comes first so that the buttons leaving the window can serve the levels entering
    // it. Moving from 35..65 to 36..66 frees the button of level index 35 for index 65, and the
    // rest stay put.
    std::vector<engine::Ref<LevelHandler>> free = Recycle(a, end);
    std::size_t nextFree = 0;
    for (int i = a; i < end; ++i) {
        const auto at = static_cast<std::size_t>(i);
        auto found = levelItems.find(i);
        if (found == levelItems.end()) {
            if (nextFree >= free.size()) {
                Debugger::Assert(false, "LevelScene.CoUpdateLevel : no free button for level " + std::to_string(i + 1));
                continue;
            }
            LevelHandler* button = free[nextFree++].get();
            button->gameObject()->SetActive(true);
            button->transform()->SetLocalPosition(LevelPosition(i));
            button->transform()->SetLocalScale({1, 1, 1});
            button->SetData(levelPackages[at], levels[at], n);
            levelItems[i] = button;
        } else if (isRefresh && found->second) {
            found->second->SetData(levelPackages[at], levels[at], n);
        }
    }
    // Buttons without a level (fewer levels than buttons) hide and hold nothing.
    for (int k = 0; nextFree < free.size(); ++nextFree, ++k) {
        LevelHandler* button = free[nextFree].get();
        button->Clear();
        button->gameObject()->SetActive(false);
        levelItems[-1 - k] = button;
    }
    // The lines move in whole pages with the window: a = 35 is on page 1, so the first line stands
    // at 20 + 2.5 = 22.5 and each further one 20 higher. The added 0.2 gives them a different
    // depth from the buttons.
    const float lineZ = levelPositions[0].z + 0.2f;
    for (std::size_t k = 0; k < levelLines.size(); ++k)
        if (levelLines[k])
            levelLines[k]->transform()->SetLocalPosition(
                {0, static_cast<float>(a / countForCycle) * padY + 2.5f + padY * static_cast<float>(k), lineZ});
    isEnter = false;
}

void LevelSceneHandler::OnScroll() {
    if (isEnter || !scroll) return;
    const float value = scroll->Value();
    if (value == prevScrollValue) return;
    // Tiny drifts of the scroll value still move the window but leave the overlay showing.
    if (std::fabs(value - prevScrollValue) > 0.0001f) Scene::SendMessage<SettingOverlayHandler>("HideOverlay");
    const int n = LevelCount();
    const float span = scroll->ContentLength() - 6;
    const float contentY = scroll->contentContainer ? scroll->contentContainer->transform()->localPosition().y : 0;
    // A proportional estimate from the middle of the view, not an exact inverse of LevelPosition.
    // contentY 90, visible length 20, content length 206 and 180 levels give 100 / 200 * 180 = 90.
    const float at = span > 0 ? (contentY + scroll->VisibleAreaLength() * 0.5f) / span * static_cast<float>(n) : 0;
    // v may equal n, one past the last level; Window accepts that and pulls its start back.
    const int v = std::clamp(static_cast<int>(at), 0, n);
    ChangeBG(v);
    StartUpdate(v, false);
    prevScrollValue = value;
}

// Rebuilds the map for changed data. Numbering comes first because the level number read below
// decides where to centre, and the current package and level are chosen anew even if the old ones
// still exist.
void LevelSceneHandler::Refresh() {
    Director::InitLevelNumber();
    levels.clear();
    levelPackages.clear();
    SetLevels();
    SetCurrentPackage();
    SetCurrentLevel();
    isEnter = true;
    auto root = Root::Data();
    const int v = root->currentLevel ? root->currentLevel->levelNumber : 0;
    CenterOn(v);
    StartUpdate(v, true);
}

// Does not refuse a locked level but opens it and its package and saves them. Holding back
// ordinary taps on locked levels is the job of LevelHandler::OnClick_Self.
void LevelSceneHandler::OnClickLevel(const std::shared_ptr<Data::Package>& package,
                                     const std::shared_ptr<Data::Level>& level) {
    if (!level) return;
    if (package && package->record().locked) {
        package->record().locked = false;
        package->SaveContext();
    }
    if (level->record().locked) {
        level->record().locked = false;
        level->SaveContext();
    }
    auto root = Root::Data();
    root->currentPackage = package;
    root->currentLevel = level;
    ReadyPopup(level);
}

// level must not be null, as the result callback reads its number. The callback holds the level by
// shared pointer and checks the map reference, because the map may be gone when the popup closes.
// The map is centred and redrawn whether or not play was chosen.
void LevelSceneHandler::ReadyPopup(const std::shared_ptr<Data::Level>& level) {
    engine::Ref<LevelSceneHandler> self = this;
    Scene::QueuePopup("ReadyPopup", engine::Value::Payload(level), [self, level](const engine::Value& result) {
        LevelSceneHandler* map = self.get();
        if (!map) return;
        if (result["isPlay"].GetBool(false)) Scene::ChangeTo("PlayScene", engine::ValueMap{{"isEdit", false}});
        map->CenterOn(level->levelNumber);
        map->StartUpdate(level->levelNumber, true);
    });
}

// Needs a "0" among the flags, then compares calendar days, not elapsed hours: a reward taken at
// 23:50 is due again ten minutes later. A stored time of "NONE" or one that cannot be read counts
// as due, while an unreadable today does not.
bool LevelSceneHandler::IsDailyRewardDue(bool fifthLevelCleared, const std::string& reward,
                                         const std::string& rewardTime, const std::string& today) {
    if (!fifthLevelCleared) return false;
    bool isReadable = true;
    const auto flags = DailyPopupHandler::ParseFlags(reward, isReadable);
    if (std::find(flags.begin(), flags.end(), "0") == flags.end()) return false;
    if (rewardTime == "NONE") return true;
    const auto last = ParseDay(rewardTime);
    if (!last) {
        Debugger::LogError(std::string(DailyPopupHandler::kRewardTimeKey) + " '" + rewardTime +
                           "' is not a date and time; the reward is due");
        return true;
    }
    const auto now = ParseDay(today);
    return now && (*now - *last).count() >= 1;
}

void LevelSceneHandler::ShowDailyPopup() {
    if (DailyPopupHandler::IsRewardDue()) Scene::QueuePopup(DailyPopupHandler::kName, {}, [](const engine::Value&) {});
}

void LevelSceneHandler::OnEscape() {
    // An active curtain swallows the key, so the exit popup cannot open over it.
    if (levelCurtain && levelCurtain->activeSelf()) return;
    Scene::QueuePopup("ExitPopup", {}, [](const engine::Value&) {});
}

void LevelSceneHandler::Reflect(engine::TypeBuilder<LevelSceneHandler>& t) {
    t.Field("cam", &LevelSceneHandler::cam)
        .Field("curtain", &LevelSceneHandler::curtain)
        .Field("scroll", &LevelSceneHandler::scroll)
        .Field("levelCurtain", &LevelSceneHandler::levelCurtain)
        .Field("comingsoon", &LevelSceneHandler::comingsoon)
        .Field("objLevels", &LevelSceneHandler::objLevels)
        .Field("levelLines", &LevelSceneHandler::levelLines)
        .Field("bg1", &LevelSceneHandler::bg1)
        .Field("bg2", &LevelSceneHandler::bg2)
        .Message("DoDataExchange", &LevelSceneHandler::DoDataExchange)
        .Message("OnEnterScene", &LevelSceneHandler::OnEnterScene)
        .Message("OnLeaveScene", &LevelSceneHandler::OnLeaveScene)
        .Message("OnEscape", &LevelSceneHandler::OnEscape)
        .Message("OnScroll", &LevelSceneHandler::OnScroll)
        .Message("Refresh", &LevelSceneHandler::Refresh);
}
