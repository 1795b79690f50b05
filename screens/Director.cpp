/*
 * Starts the game in two phases and afterwards reacts to wallet changes. Awake fixes the data set
 * first, because the level numbers, the unlock levels and the first screen are all taken from it.
 * Start then registers the wallet callback, opens either the level map or the play screen, and
 * starts the ads. The chosen package and level reach the play screen through the shared Root data,
 * and OnChangedItem reads the current level from there as well. User flags kept in the same Root
 * data make sure that one-time steps are not repeated.
 */
#include "screens/Director.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "data/DataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/DateTimeHelper.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "framework/Scene.h"
#include "framework/ZVPool.h"
#include "framework/ZVSound.h"
#include "framework/ZVSoundHelper.h"
#include "framework/ZVTool.h"
#include "services/AdManager.h"
#include "services/Coffery.h"
#include "services/RewardVideoAd.h"
#include "services/ServiceSettings.h"
#include "services/Context.h"
#include "services/GameServicesClient.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"
#include "services/PlatformContext.h"
#include "services/QuorrelPopAlarm.h"
#include "services/OutsidePage.h"
#include "services/Wallet.h"
#include "ui/TextMeshEx.h"

ENGINE_REGISTER(Director, engine::Behaviour, "Director")

using Zorvane::Diagnostics::Debugger;

namespace {

// The rows are filled by position, so the order of the four numbers matters: {"C", 12, 14, 21, 19}
// means rainbow at 12, bomb at 14, rocket at 21 and lightning at 19.
struct UnlockLevels {
    const char* postfix;
    int rainbow, bomb, rocket, lightning;
};

// The last row answers every other data set.
constexpr UnlockLevels kUnlockTable[] = {
    {"D", 12, 2, 6, 19},
    {"B", 12, 2, 6, 19},
    {"C", 12, 14, 21, 19},
    {"", 14, 7, 11, 19},
};

constexpr const char* kGameServicesKeySuffix = ".pq";

struct ClipCap {
    const char* clip;
    int voices;
};

// The names must match the clip names exactly, spaces included, since they are passed on as plain
// text.
constexpr ClipCap kClipCaps[] = {
    {"bubble_pop1", 5},    {"bubble_fall", 3},    {"54_common fill", 3}, {"clear_bubbles1", 2},
    {"clear_bubbles2", 2}, {"clear_bubbles3", 2}, {"clear_bubbles4", 2}, {"clear_bubbles5", 2},
    {"clear_bubbles6", 2}, {"common_getcoin", 5}, {"reward_get", 1},     {"bubble_waterbomb", 8},
};

// The loading screen's form of the same event: the shortest text that reads back the float.
std::string SecondsText(float seconds) {
    // The shortest form of a float fits well within 32 characters, so the conversion cannot run
    // out of room. to_chars writes no terminator, which is why the string is built up to
    // result.ptr.
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, seconds);
    return std::string(buf, result.ptr);
}

}  // namespace

void Director::Awake() {
    engine::Input::SetMultiTouchEnabled(false);
    // The result is used directly as a subscript, so dataSets must not be empty and the index must
    // stay below its size.
    const int index = ZVCommon::ZVTool::GetUniqueIndex(static_cast<int>(dataSets.size()));
    // Must come before any read of the level data: the first read loads this set's resource.
    Root::SetPostfix(dataSets[static_cast<std::size_t>(index)]);
    Zorvane::Platform::Init();
    Scene::TransitionName("Delay");
    Scene::SceneChangeTime(0.6f);
    Scene::EnableAndroidEscapeEvent(true);
    engine::Time::SetTargetFrameRate(60);
    // Reads the app identifier from the platform info, so it has to follow Platform::Init.
    StartGameServices();
    InitLevelNumber();
    RewardVideoAd::Init();
    textMeshEx = gameObject()->GetComponent<TextMeshEx>();
    // Picks its table row by the postfix set at the top of this method; run earlier, it could pick
    // the row of another data set.
    SetUnlockItem();
}

void Director::Start() {
    SetMaxChannelForClip();
    KELTALight::logEvent("LoadCompleteTime",
                         {engine::Value(SecondsText(engine::Time::realtimeSinceStartup())), engine::Value("OUT")});
    // Kept as a token so a director that goes with its scene file is never called back.
    walletToken = Zorvane::Wallet::itemChangedCallback.Add(
        [this](const Zorvane::InventoryItem& item, int delta) { OnChangedItem(item, delta); });
    StartCoroutine(CoWarmUpLevel(), "CoWarmUpLevel");

    // Despite its name, isFirstPlay turns true here once a start has been recorded, so the record
    // is written only while the flag is still false.
    auto root = Root::Data();
    auto& user = root->userdata->record();
    if (!user.isFirstPlay) {
        user.isFirstPlay = true;
        root->userdata->SaveContext();
    }
    ChangeToFirstScene();
    StartAds();
    StoreFirstRunTime();
}

void Director::OnDestroy() {
    // Zero means nothing is registered, as when the object goes before Start has run. The callback
    // holds a plain this pointer, so it must be removed before the director is gone.
    if (walletToken) Zorvane::Wallet::itemChangedCallback.Remove(walletToken);
    walletToken = 0;
}

// The first level of the first package alone decides the first screen: the level map once it is
// cleared, otherwise that level itself.
void Director::ChangeToFirstScene() {
    auto root = Root::Data();
    if (root->packages.empty() || !root->packages[0] || root->packages[0]->levels.empty() ||
        !root->packages[0]->levels[0]) {
        Debugger::LogError("Director : the level data holds no first level; no screen is opened");
        return;
    }
    auto package = root->packages[0];
    auto level = package->levels[0];
    // Package and level are unlocked together and saved separately. Once the package is open,
    // later starts write nothing here.
    if (package->record().locked) {
        package->record().locked = false;
        package->SaveContext();
        level->record().locked = false;
        level->SaveContext();
    }
    if (level->record().isClear) {
        BGMSetting();
        Scene::ChangeTo("LevelScene", engine::ValueArray{engine::Value(false), engine::Value(false)});
        return;
    }
    // The scene parameters name no level, so both must be set before the change of scene.
    root->currentPackage = package;
    root->currentLevel = level;
    Scene::ChangeTo("PlayScene", engine::ValueMap{{"isEdit", false}, {"addMoveCount", 0}});
}

void Director::StartAds() {
    AdManager* ads = Zorvane::Context::AdManager.get();
    if (!ads) return;
    // Checked here for players who are already rich at start; OnChangedItem checks again for those
    // who become so during play.
    if (Zorvane::Store::Coffery::IsRich()) {
        ads->Stop();
        return;
    }
    ads->Run(AdManagerMode::Video | AdManagerMode::Interstitial);
    PlatformContext* info = Zorvane::Platform::Info();
    if (info && info->isFirstRun) ads->SkipInterstitial(kFirstRunSkipSeconds);
}

void Director::StoreFirstRunTime() {
    PlatformContext* info = Zorvane::Platform::Info();
    if (!info || !info->isFirstRun) return;
    // Drops the fraction of a second, so 12:00:05.9 is stored as 12:00:05.
    const auto now = std::chrono::floor<std::chrono::seconds>(Zorvane::DateTimeHelper::UtcNow());
    engine::PlayerPrefs::SetString(kFirstRunTimeKey, PlatformContext::GeneralDateTimeText(now));
    engine::PlayerPrefs::Save();
}

// Requests 5, 10, 15, 20, 25 and 30 bubbles in turn and yields after each, so the work is spread
// out instead of holding up the start in one block.
engine::Routine Director::CoWarmUpLevel() {
    for (int i = 0; i < 6; ++i) {
        ZVPool::WarmUpItem("Bubble", 5 * i + 5);
        co_yield nullptr;
    }
}

void Director::StartGameServices() {
    // Without platform info the identifier and the key both stay empty, and the client is still
    // initialised with them.
    PlatformContext* info = Zorvane::Platform::Info();
    const std::string appId = info ? info->appID : std::string();
    // The private key is made here, never kept whole in the program or its files.
    std::string privateKey = appId;
    if (!privateKey.empty()) privateKey += kGameServicesKeySuffix;
    GameServicesClient::Init(appId, privateKey, Zorvane::ServiceSettings::Get().gameServicesHost);
}

void Director::InitLevelNumber() { Root::Data()->NumberLevels(); }

// Takes the first row that matches. An empty postfix skips the comparison and matches anything, so
// that row has to stay last or the rows after it would never be reached. "MASTER", for example,
// has no row of its own and gets 14, 7, 11 and 19.
void Director::SetUnlockItem() {
    const std::string& postfix = Root::GetPostfix();
    for (const auto& row : kUnlockTable) {
        if (*row.postfix && postfix != row.postfix) continue;
        unlockRainbowItem = row.rainbow;
        unlockBombItem = row.bomb;
        unlockRocketItem = row.rocket;
        unlockLightningItem = row.lightning;
        return;
    }
}

// Searches backwards for the last unlocked package and, inside it, the last unlocked level. The
// result is 1-based: a level with levelNumber 24 gives 25. Zero means that none was found.
int Director::GetLastLevelNumber() {
    auto root = Root::Data();
    for (auto p = root->packages.rbegin(); p != root->packages.rend(); ++p) {
        if (!*p || (*p)->record().locked) continue;
        const auto& levels = (*p)->levels;
        for (auto l = levels.rbegin(); l != levels.rend(); ++l)
            if (*l && !(*l)->record().locked) return (*l)->levelNumber + 1;
        // The search ends at the first unlocked package from the back; earlier packages are not
        // looked at.
        return 0;
    }
    return 0;
}

void Director::SetMaxChannelForClip() {
    if (ZVSound* bank = ZVSound::Instance()) bank->warnOnSkip = false;
    for (const auto& cap : kClipCaps) ZVSoundHelper::SetMaxChannelForClip(cap.clip, cap.voices);
}

// Can be called again at any time: a track that is already playing is left alone rather than
// restarted, and switching music off fades into a stop.
void Director::BGMSetting() {
    if (!ZVSoundHelper::EnableBGM()) {
        ZVSoundHelper::StopBGM(0, true, 0.5f);
        return;
    }
    if (!ZVSoundHelper::IsPlaying(bgmName)) ZVSoundHelper::PlayBGM(bgmName, 0, true, true);
}

// Stops the whole ad manager, with the same call StartAds makes for rich players.
void Director::BannerDestroy() {
    if (AdManager* ads = Zorvane::Context::AdManager.get()) ads->Stop();
}

// "1.12.3" gives 10000 + 1200 + 3 = 11203. Scores sort like versions as long as the second and
// third numbers stay below 100.
int Director::GetVersionScore(const std::string& version) {
    int parts[3] = {0, 0, 0};
    const char* at = version.data();
    const char* end = version.data() + version.size();
    for (int i = 0; i < 3; ++i) {
        const char* stop = std::find(at, end, '.');
        auto [ptr, ec] = std::from_chars(at, stop, parts[i]);
        // The number must fill its whole field, so "1a.2.3" and an empty field both give -1.
        if (ec != std::errc{} || ptr != stop || at == stop) return -1;
        // The text ended before the third number, as in "1.2".
        if (i < 2 && stop == end) return -1;
        at = stop == end ? end : stop + 1;
    }
    return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

// A plus sign left in the escaped text becomes "%20"; every other character is copied as it is.
std::string Director::EscapeURL(const std::string& text) {
    std::string escaped = KELTAHelper::EscapeDataString(text);
    std::string out;
    for (char c : escaped) out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
}

void Director::OnChangedItem(const Zorvane::InventoryItem& item, int delta) {
    // Stands before the coin filter because a change to any item may be the one that makes the
    // player rich.
    if (Zorvane::Store::Coffery::IsRich()) BannerDestroy();
    // From here on only coin spends count; gains and other items are ignored.
    if (item.id != "coin" || delta >= 0) return;
    auto root = Root::Data();
    auto& user = root->userdata->record();
    // Reported once per user record: a spend with item.count at 90 qualifies, one at exactly 100
    // does not. The flag is cleared and saved at once so that a restart does not report it again.
    if (user.isFirstCoinPoor && item.count < 100) {
        KELTAHelper::logEvent("FirstCoinPoor", {engine::Value("Level_" + std::to_string(GetLastLevelNumber())),
                                                engine::Value(item.count)});
        user.isFirstCoinPoor = false;
        root->userdata->SaveContext();
    }
    if (user.isFirstUseCoin) {
        // levelNumber is zero-based and needs the 1 added, while GetLastLevelNumber has already
        // added it. The fallback applies when no level has been chosen yet.
        const int level = root->currentLevel ? root->currentLevel->levelNumber + 1 : GetLastLevelNumber();
        KELTAHelper::logEvent("FirstUseCoin", {engine::Value("Level_" + std::to_string(level))});
        user.isFirstUseCoin = false;
        root->userdata->SaveContext();
    }
}

void Director::SendFeedback() { OutsidePage::OpenFeedbackPage(); }

void Director::ShowPrivacyPolicyNotice() { OutsidePage::OpenPrivacyPage(); }

void Director::OnApplicationPause(bool isPaused) {
    // Only going to the background registers the alarm; coming back does nothing here.
    if (isPaused) QuorrelPopAlarm::RegisterAlarm();
}

void Director::OnApplicationQuit() { QuorrelPopAlarm::RegisterAlarm(); }

void Director::Reflect(engine::TypeBuilder<Director>& t) {
    t.Field("bgmName", &Director::bgmName).Message("DoDataExchange", &Director::DoDataExchange);
}
