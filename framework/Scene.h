#pragma once
// The static screen manager. Every screen is a member: a direct child of one of the
// roots "GameScene", "PopupWnd" and "UIOverlay" of the loaded scene file, with a
// handler component, a child "cam" (its camera) and a child "curtain" (a box
// collider that swallows touches while active). One game scene is current; popups
// stack above it and queue behind the top one; overlays stand beside it.
//
// All state belongs to the current world: a new world (a new engine) starts the
// manager afresh.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Value.h"
#include "engine/render/Bounds.h"
#include "engine/routine/Routine.h"
#include "framework/CircularQuene.h"
#include "framework/IHandlerBase.h"
#include "framework/Transition.h"

namespace engine {
class Camera;
class SceneLoadOperation;
}  // namespace engine

class Scene {
public:
    static constexpr const char* kGameSceneName = "GameScene";
    static constexpr const char* kPopupWndName = "PopupWnd";
    static constexpr const char* kUIOverlayName = "UIOverlay";
    static constexpr float ESCAPE_TIME_INTERVAL = 1.0f;

    using PopupCallback = std::function<void(const engine::Value& result)>;
    using Event = std::vector<std::function<void()>>;

    // One entry of the popup stack, with the popups waiting behind it.
    class PopupItem {
    public:
        engine::Ref<engine::GameObject> popup;
        bool hasShown = false;
        engine::Value param;
        PopupCallback callback;
        std::list<PopupItem> queue;

        PopupItem(engine::GameObject* popup, engine::Value param, PopupCallback callback);
        // Copies everything but the queue, which starts empty.
        PopupItem(const PopupItem& item);
        PopupItem(PopupItem&&) noexcept = default;
        PopupItem& operator=(PopupItem&&) noexcept = default;
        PopupItem& operator=(const PopupItem&) = delete;

        bool HasNext() const { return !queue.empty(); }
        // The first queued entry takes this entry's place, not yet shown; the rest stay queued.
        void Next();
        void Append(const PopupItem& item);
        void CopyTo(PopupItem& item) const;
    };

    // Events without arguments, raised on each scene entry and exit and each popup open and close.
    static Event& onSceneEntered();
    static Event& onSceneLeaved();
    static Event& onPopupOpened();
    static Event& onPopupClosed();

    // Scene changes and settings.
    static void ChangeTo(const std::string& sceneName, const engine::Value& param = {});
    static std::string TransitionName();
    static void TransitionName(const std::string& value);
    static float SceneChangeTime();
    static void SceneChangeTime(float seconds);
    static engine::GameObject* CurrentScene();
    static Transition* CreateTransition(const std::string& sceneName, bool isEnter);
    // The registered transition of that name, or null.
    static Transition* GetTransition(const std::string& name);
    static float PopupBaseDepth();

    // The steps a transition runs around its effect, in this order.
    static void OnWillLeaveScene();
    static void OnDidLeaveScene(engine::GameObject* nextScene);
    static void OnWillEnterScene(const engine::Value& param);
    static void OnDidEnterScene();

    static void Init();
    // perMember runs on each member after it is cached and deactivated.
    template <typename T>
    static void InitCache(const std::string& objName, std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>>& map,
                          const std::function<void(engine::GameObject*)>& perMember) {
        InitCacheOf(
            objName, map, [](engine::GameObject* g) { return g->GetComponent<T>() != nullptr; }, perMember);
    }

    // Curtains and locking.
    static void SetCurtain(engine::GameObject* member, bool isOn);
    static engine::GameObject* GetCurtain(engine::GameObject* member);
    static engine::Camera* GetCamera(engine::GameObject* member);
    static IHandlerBase* GetHandler(engine::GameObject* object);
    static void Lock();
    static void Lock(const std::string& message);
    static void Lock(const char* message) { Lock(std::string(message)); }
    static void Lock(bool enableCurtain);
    static void Lock(bool enableCurtain, const std::string& message);
    static void Unlock();
    static bool IsLocked();

    // Sends to the current scene, the active popups from the top down and the active
    // overlays that have a component of type T; true when any of them got it.
    template <typename T>
    static bool SendMessage(const std::string& messageName, const engine::Value& param = {}, bool requireReceiver = true) {
        return SendMessageTo([](engine::GameObject* g) { return g->GetComponent<T>() != nullptr; }, messageName, param,
                             requireReceiver);
    }

    // Queries.
    static engine::Camera* SceneCamera();
    static engine::Camera* PopupCamera();
    static engine::Camera* TopOverlayCamera();
    template <typename T>
    static bool HasHandlerTyped(engine::GameObject* object) {
        return GetHandlerTyped<T>(object) != nullptr;
    }
    template <typename T>
    static T* GetHandlerTyped(engine::GameObject* object) {
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <typename T>
    static engine::GameObject* FindHandler(engine::GameObject* object) {
        for (engine::GameObject* g = object; g; g = Parent(g))
            if (HasHandlerTyped<T>(g)) return g;
        return nullptr;
    }
    static bool IsSceneRoot(engine::GameObject* object) { return HasHandlerTyped<IGameScene>(object); }
    static engine::GameObject* FindSceneRoot(engine::GameObject* object) { return FindHandler<IGameScene>(object); }
    static engine::GameObject* FindInChildren(engine::GameObject* object, const std::string& name);
    static engine::Camera* FindCameraForObject(engine::GameObject* object);
    static engine::Bounds GetRenderBound(engine::GameObject* object);
    static engine::Bounds GetBound(engine::GameObject* object);
    static engine::Vector2 GetCameraSizeInWorldSpace(const engine::Camera* camera);
    static void TurnOnCamera(engine::GameObject* member, bool isOn);
    static bool SupportsFastBlur();
    static void BlockBanner(engine::Camera* camera);

    // Popups.
    static bool ShowPopup(const std::string& popupName, const engine::Value& param = {}, PopupCallback onClose = nullptr);
    static void QueuePopup(const std::string& popupName, const engine::Value& param = {}, PopupCallback onClose = nullptr);
    // param is the result handed to the popup's close callback.
    static bool ClosePopup(const std::string& popupName, const engine::Value& param = {});
    static engine::GameObject* CurrentPopup();
    static bool IsPopupOpen();
    static bool IsPopupOpen(const std::string& popupName);
    static bool IsPopupClosing();
    static bool IsPopupShowing() { return PopupShowAnimationCount() > 0; }
    static int PopupShowAnimationCount();
    static bool RegistPopup(engine::GameObject* popupRoot);
    static void ClearQueuePopup();
    static void ClearPopupStack();
    // The stack from the bottom up.
    static const std::vector<PopupItem>& PopupStack();

    // Overlays.
    static void ShowOverlay(const std::string& overlayName, const engine::Value& param = {});
    static void CloseOverlay(const std::string& overlayName);

    // History, the Back key and scene-file changes.
    static bool Back(const engine::Value& param = {});
    static void ClearHistory();
    static void AddHistory(const std::string& name);
    static const CircularQuene<std::string>& SceneHistory();
    static bool EnableAndroidEscapeEvent();
    static void EnableAndroidEscapeEvent(bool value);
    static void OnAndroidEscape();
    static void Escape();
    // loadingScene: a scene file shown while loading, or "PASS" for none.
    static void ChangeSceneFile(const std::string& fileName, const std::string& sceneName, const engine::Value& param = {},
                                const std::string& loadingScene = "PASS");
    static engine::Routine LoadAdditiveScene(std::string sname, float minTranstionSec);
    static float LoadingProgress();
    static void LoadingProgress(float value);

    // Forgets every screen and setting (a new run).
    static void Reset();

private:
    using Cache = std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>>;
    static void InitCacheOf(const std::string& objName, Cache& map,
                            const std::function<bool(engine::GameObject*)>& hasHandler,
                            const std::function<void(engine::GameObject*)>& perMember);
    static bool SendMessageTo(const std::function<bool(engine::GameObject*)>& hasType, const std::string& messageName,
                              const engine::Value& param, bool requireReceiver);
    static engine::GameObject* Parent(engine::GameObject* g);

    static engine::Routine CoChangeScene(std::string sceneName, engine::Value param);
    static engine::Routine CoChangeSceneFile(std::string fileName, std::string sceneName, engine::Value param,
                                             std::string loadingScene);
    static engine::Routine CoLoadAdditiveScene(std::shared_ptr<engine::SceneLoadOperation> op,
                                               float minTranstionSec);

    static void ShowPopupInternal(PopupItem& item, engine::GameObject* prevPopup);
    static engine::Routine CoShowPopupInternal(engine::Ref<engine::GameObject> popup, engine::Value param,
                                               engine::Ref<engine::GameObject> prevPopup, bool skipAnim);
    static void ClosePopupInternal(engine::GameObject* popup, std::function<void()> callback);
    static engine::Routine CoClosePopupInternal(engine::Ref<engine::GameObject> popup, bool skipAnim,
                                                std::function<void()> callback);
    static void ShowInterstitialWithSceneLock(engine::GameObject* popup, bool isIn,
                                              std::function<void(bool)> interstitialClose);
};
