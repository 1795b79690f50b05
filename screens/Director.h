#pragma once
// The one component of the main scene file that starts the game: on creation it picks
// the data set, brings the platform layer up, configures the screen manager and numbers
// the levels; on its first frame it prepares sound and pool, unlocks the first level
// and opens the first screen. Afterwards it serves the other screens a few shared
// values and watches the wallet for the player's first coin spends.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "framework/IHandlerBase.h"
#include "framework/Singleton.h"

class TextMeshEx;
namespace Zorvane {
class InventoryItem;
}

class Director : public SingletonComponent<Director>, public IDirector {
public:
    static constexpr const char* kFirstRunTimeKey = "first_run_time";
    // No interstitial this long into the first run.
    static constexpr float kFirstRunSkipSeconds = 180;

    static inline std::vector<std::string> dataSets{"MASTER"};
    static inline std::vector<std::string> spriteNames{"bg_play_1", "bg_play_2"};
    static inline engine::Ref<TextMeshEx> textMeshEx;
    // 1-based level numbers on which each item unlocks, per data set.
    static inline int unlockRainbowItem = 14;
    static inline int unlockBombItem = 7;
    static inline int unlockRocketItem = 11;
    static inline int unlockLightningItem = 19;

    std::string bgmName = "bg_maintheme";

    // Replaces the singleton's own creation step: the director is the scene's one start-up.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Going to the background and quitting register the reminders again.
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;

    static void InitLevelNumber();
    static void SetUnlockItem();
    static int GetLastLevelNumber();
    static void SetMaxChannelForClip();
    void BGMSetting();
    static void BannerDestroy();
    // Opens the help site for feedback, or says in the game's alert that there is none.
    static void SendFeedback();
    // Opens the privacy page; coming back from it is no new session.
    static void ShowPrivacyPolicyNotice();
    // a.b.c as a×10000 + b×100 + c; -1 when the text is not of that form.
    static int GetVersionScore(const std::string& version);
    static std::string EscapeURL(const std::string& text);
    void OnChangedItem(const Zorvane::InventoryItem& item, int delta);
    engine::Routine CoWarmUpLevel();

    void DoDataExchange() override {}

    static void Reflect(engine::TypeBuilder<Director>& t);

private:
    void ChangeToFirstScene();
    // The game-services client, keyed by the app identifier.
    static void StartGameServices();
    void StartAds();
    void StoreFirstRunTime();

    int walletToken = 0;
};
