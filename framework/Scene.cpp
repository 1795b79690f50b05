/*
 * Runs the game's screens: one current scene, a stack of popups over it, and overlays, all found
 * by name in caches filled from the children of three root objects. Scene changes, popup shows and
 * popup closes are coroutines that talk to the screens by messages and raise or lower curtains to
 * block input beneath the top screen. Their shared state sits in one State per engine world,
 * reached through S(). Init must have filled the caches before a name can be found; ChangeTo does
 * that whenever there is no current scene.
 */
#include "framework/Scene.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneFiles.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/TaskRunner.h"
#include "framework/ZVPool.h"
#include "services/AdManager.h"
#include "services/Coffery.h"
#include "services/Context.h"
#include "services/FlurryLogSender.h"
#include "services/KELTAHelper.h"
#include "ui/IndicatorWithMessage.h"
#include "ui/UIManager.h"

using engine::Camera;
using engine::GameObject;
using engine::Ref;
using engine::Value;
using Zorvane::Diagnostics::Debugger;

namespace {

using Cache = std::vector<std::pair<std::string, Ref<GameObject>>>;

struct State {
    // The world this state belongs to; S() builds a new state when the current world's serial
    // differs.
    int worldSerial = -1;
    Ref<GameObject> currentScene;
    Ref<GameObject> currentPopup;
    bool hasEnteredFirstScene = false;
    // The caches hold name and object pairs in the order of the children under their root.
    Cache sceneCache;
    Cache popupCache;
    Cache overlayCache;
    std::vector<Scene::PopupItem> popupStack;  // back() is the top
    CircularQuene<std::string> sceneHistory{10};
    float popupBaseDepth = 0;
    float sceneChangeTime = 1;
    // The starting transition, a separate instance from the one in the table.
    std::unique_ptr<Transition> ownFade;
    // Not owned: points to ownFade or to an entry of transitionDic, both of which live as long as
    // this state.
    Transition* transition = nullptr;
    std::vector<std::pair<std::string, std::unique_ptr<Transition>>> transitionDic;
    Scene::Event onSceneEntered, onSceneLeaved, onPopupOpened, onPopupClosed;
    bool isLocked = false;
    // True from the first step of a close routine until just before its callback runs.
    bool isPopupClosing = false;
    // The popup being hidden. It has already left the stack, so ShowPopup needs this to refuse it.
    Ref<GameObject> closingPopup;
    // Show routines that have started but not finished their animation; ClosePopup refuses while
    // it is above zero.
    int popupShowAnimationCount = 0;
    int changesRunning = 0;
    // Set by Back and cleared by ChangeTo; while set, the scene being left is not added to the
    // history.
    bool moveBackward = false;
    bool allowOverLap = true;
    bool enableAndroidEscapeEvent = false;
    // Seconds of game time since Escape was last accepted.
    double passTime = 0;
    float loadingProgress = 0;
    // The handle of the Back-key poll in the UI manager's input update; 0 when there is none.
    int escapeHook = 0;
};

std::unique_ptr<State>& StateSlot() {
    static std::unique_ptr<State> state;
    return state;
}

// Replaces the whole state: caches, popup stack, history, event handlers and chosen transition all
// start afresh.
void MakeState(int serial) {
    // The Back-key poll of the previous state must not answer for the new one.
    if (StateSlot() && StateSlot()->escapeHook) UIManager::OnInputUpdate.Remove(StateSlot()->escapeHook);
    auto s = std::make_unique<State>();
    s->worldSerial = serial;
    for (const auto& name : TransitionRegistry::TableNames())
        s->transitionDic.emplace_back(name, TransitionRegistry::Create(name));
    s->ownFade = TransitionRegistry::Create("Fade");
    s->transition = s->ownFade.get();
    // The old state is destroyed here, so a State& taken earlier dangles. The coroutines below
    // therefore have to call S() again after a yield instead of keeping a reference.
    StateSlot() = std::move(s);
}

int CurrentWorldSerial() { return engine::World::Current() ? engine::World::Current()->serial() : 0; }

// The first call after a change of world makes the new state, so nothing carries over from the
// world before.
State& S() {
    const int serial = CurrentWorldSerial();
    if (!StateSlot() || StateSlot()->worldSerial != serial) MakeState(serial);
    return *StateSlot();
}

GameObject* Find(const Cache& cache, const std::string& name) {
    for (const auto& [key, member] : cache)
        if (key == name) return member.get();
    return nullptr;
}

// A name already present keeps its place and gets the new object, so of two children with the same
// name the later one wins.
void Put(Cache& cache, const std::string& name, GameObject* member) {
    for (auto& [key, slot] : cache)
        if (key == name) {
            slot = member;
            return;
        }
    cache.emplace_back(name, member);
}

void Raise(const Scene::Event& event) {
    // The copy lets a handler add or remove handlers without upsetting the loop; such changes
    // count from the next raise.
    auto copy = event;
    for (auto& handler : copy)
        if (handler) handler();
}

// Collected before use, so callers can switch overlays on or off while they go through the result.
std::vector<GameObject*> ActiveOverlays() {
    std::vector<GameObject*> out;
    for (const auto& [name, overlay] : S().overlayCache)
        if (overlay && overlay->activeInHierarchy()) out.push_back(overlay.get());
    return out;
}

// The curtains an input lock acts on: the top popup's, or the scene's and the active overlays'.
void SetLockCurtains(bool isOn) {
    State& s = S();
    if (s.currentPopup) {
        Scene::SetCurtain(s.currentPopup.get(), isOn);
    } else if (s.currentScene) {
        Scene::SetCurtain(s.currentScene.get(), isOn);
        for (auto* overlay : ActiveOverlays()) Scene::SetCurtain(overlay, isOn);
    }
}

void SetSceneAndOverlayCurtains(bool isOn) {
    if (GameObject* scene = S().currentScene.get()) Scene::SetCurtain(scene, isOn);
    for (auto* overlay : ActiveOverlays()) Scene::SetCurtain(overlay, isOn);
}

// Without an ad manager the answer is no, and the flows below carry on without an ad.
bool MayShowInterstitial(const std::string& zone, bool isEnter) {
    AdManager* ads = Zorvane::Context::AdManager.get();
    return ads && ads->IsPossibleToShowInterstitial(zone, isEnter);
}

// Gives the shortest text that reads back as the same float, whatever the locale: 2.5 becomes
// "2.5".
std::string FloatText(float value) {
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// Runs an animation routine on its own component when it can, so that it stops with
// the popup's object instead of outliving it; whoever waits on it then goes on.
engine::Coroutine StartAnimation(IAnimationHandler* anim, bool show) {
    engine::Routine routine = show ? anim->CoShowAnimation() : anim->CoHideAnimation();
    // A handler need not be a Behaviour, and a Behaviour may be inactive; in both cases the task
    // manager runs the routine instead.
    auto* behaviour = dynamic_cast<engine::Behaviour*>(anim);
    if (behaviour && behaviour->isActiveAndEnabled()) return behaviour->StartCoroutine(std::move(routine));
    return TaskManager::StartRoutine(std::move(routine));
}

// Reports every stack entry that already holds the popup; true when there was one.
bool ReportAlreadyShown(GameObject* popup) {
    bool found = false;
    const auto& stack = S().popupStack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (it->popup.get() == popup) {
            Debugger::Assert(false, "'" + popup->name() + "' popup aleady shown.");
            found = true;
        }
    return found;
}

}  // namespace


Scene::PopupItem::PopupItem(GameObject* popup, Value param, PopupCallback callback)
    : popup(popup), param(std::move(param)), callback(std::move(callback)) {}

// Copies the entry without the popups queued behind it. ClosePopup uses this to keep the closed
// entry's callback, and Append to add an entry with no queue of its own.
Scene::PopupItem::PopupItem(const PopupItem& item)
    : popup(item.popup), hasShown(item.hasShown), param(item.param), callback(item.callback) {}

// Turns this entry into the first one queued behind it and keeps the rest: A with the queue B, C
// becomes B with the queue C. The front is taken out of the queue before it is copied over this
// entry.
void Scene::PopupItem::Next() {
    if (queue.empty()) return;
    hasShown = false;
    PopupItem first = std::move(queue.front());
    queue.pop_front();
    first.CopyTo(*this);
}

void Scene::PopupItem::Append(const PopupItem& item) { queue.emplace_back(item); }

// Leaves the destination's queue alone; Next relies on that to keep the remaining popups.
void Scene::PopupItem::CopyTo(PopupItem& item) const {
    item.popup = popup;
    item.param = param;
    item.callback = callback;
    item.hasShown = hasShown;
}


Scene::Event& Scene::onSceneEntered() { return S().onSceneEntered; }
Scene::Event& Scene::onSceneLeaved() { return S().onSceneLeaved; }
Scene::Event& Scene::onPopupOpened() { return S().onPopupOpened; }
Scene::Event& Scene::onPopupClosed() { return S().onPopupClosed; }

void Scene::Reset() { MakeState(CurrentWorldSerial()); }

std::string Scene::TransitionName() {
    Transition* t = S().transition;
    return t ? t->Name() : "";
}

// The name already in use changes nothing, and an unknown name leaves the current transition in
// place.
void Scene::TransitionName(const std::string& value) {
    State& s = S();
    if (s.transition && s.transition->Name() == value) return;
    Transition* next = GetTransition(value);
    Debugger::Assert(next != nullptr);
    if (!next) return;
    s.transition = next;
    engine::Log::Info("New transition name - " + next->Name());
}

Transition* Scene::GetTransition(const std::string& name) {
    for (auto& [key, t] : S().transitionDic)
        if (key == name) return t.get();
    return nullptr;
}

float Scene::SceneChangeTime() { return S().sceneChangeTime; }

void Scene::SceneChangeTime(float seconds) { S().sceneChangeTime = std::max(0.0f, seconds); }

GameObject* Scene::CurrentScene() { return S().currentScene.get(); }

float Scene::PopupBaseDepth() { return S().popupBaseDepth; }


// Finds the depth popups start from: the deepest scene or overlay camera, cut to a whole number,
// plus one. With cameras at 0, 2 and 3.5 the first popup is drawn at 4. Popup cameras are left out
// because their depth is set on each show.
void Scene::Init() {
    State& s = S();
    auto raiseBaseDepth = [](GameObject* member) {
        if (Camera* cam = GetCamera(member)) S().popupBaseDepth = std::max(S().popupBaseDepth, cam->depth);
    };
    InitCache<IGameScene>(kGameSceneName, s.sceneCache, raiseBaseDepth);
    InitCache<IPopupWnd>(kPopupWndName, s.popupCache, nullptr);
    InitCache<IUIOverlay>(kUIOverlayName, s.overlayCache, raiseBaseDepth);
    s.popupBaseDepth = std::trunc(s.popupBaseDepth) + 1;
}

// Fills a cache with the children of the active object whose name contains objName. The members
// are switched off as they are cached, so every screen starts hidden. With several matches the
// first is used; with none the cache ends up empty.
void Scene::InitCacheOf(const std::string& objName, Cache& map, const std::function<bool(GameObject*)>& hasHandler,
                        const std::function<void(GameObject*)>& perMember) {
    std::vector<GameObject*> roots;
    if (engine::World* world = engine::World::Current())
        for (GameObject* g : world->AllObjects(false))
            if (g->activeInHierarchy() && !g->IsDestroying() && g->name().find(objName) != std::string::npos)
                roots.push_back(g);
    Debugger::Assert(roots.size() == 1, "Root must be one : " + objName);
    map.clear();
    if (roots.empty()) return;
    // Held as Refs because switching one member off can run code that destroys another; the loop
    // skips those that are gone.
    std::vector<Ref<GameObject>> members;
    for (auto* child : roots.front()->transform()->Children()) members.emplace_back(child->gameObject());
    for (auto& member : members) {
        if (!member) continue;
        Debugger::Assert(hasHandler(member.get()), "Cant found handler - " + member->name());
        Put(map, member->name(), member.get());
        member->SetActive(false);
        if (perMember) perMember(member.get());
    }
}

IHandlerBase* Scene::GetHandler(GameObject* object) { return object ? object->GetComponent<IHandlerBase>() : nullptr; }

GameObject* Scene::GetCurtain(GameObject* member) {
    if (!member) return nullptr;
    Debugger::Assert(GetHandler(member) != nullptr);
    engine::Transform* child = member->transform()->Find("curtain");
    Debugger::Assert(child && child->gameObject()->GetComponent<engine::BoxCollider>());
    return child ? child->gameObject() : nullptr;
}

Camera* Scene::GetCamera(GameObject* member) {
    if (!member) {
        Debugger::Assert(false, "Scene.GetCamera sceneMember is null");
        return nullptr;
    }
    Debugger::Assert(GetHandler(member) != nullptr);
    engine::Transform* child = member->transform()->Find("cam");
    Debugger::Assert(child != nullptr);
    Camera* cam = child ? child->gameObject()->GetComponent<Camera>() : nullptr;
    Debugger::Assert(cam != nullptr);
    return cam;
}


// The box is sized again on every raise, as the camera's size or aspect may have changed since the
// last one. A missing box or camera skips the sizing, but the message still goes out and an
// existing curtain is still switched.
void Scene::SetCurtain(GameObject* member, bool isOn) {
    Debugger::Assert(member != nullptr, "sceneMember is null");
    if (!member) return;
    GameObject* curtain = GetCurtain(member);
    Debugger::Assert(curtain != nullptr, "curtain is null");
    Camera* cam = GetCamera(member);
    Debugger::Assert(cam != nullptr, "cam is null");
    auto* box = curtain ? curtain->GetComponent<engine::BoxCollider>() : nullptr;
    Debugger::Assert(box != nullptr, "boxCol is null");
    if (isOn && box && cam) {
        // Covers the view 1.2 times over, so nothing at its edge slips through.
        const float height = cam->orthographicSize * 2;
        // With an orthographic size of 5 and an aspect of 0.5 the view is 5 by 10 and the box 6 by
        // 12.
        box->SetSize(engine::Vector3{cam->aspect() * height, height, 1} * 1.2f);
    }
    member->SendMessage("OnCurtainActive", isOn, false);
    if (curtain) curtain->SetActive(isOn);
}

void Scene::Lock() { Lock(false, ""); }

void Scene::Lock(const std::string& message) { Lock(true, message); }

void Scene::Lock(bool enableCurtain) { Lock(enableCurtain, "Loading..."); }

// Locks do not nest: isLocked is a flag, so one Unlock ends any number of Lock calls. The flag
// also keeps the Back key from being answered.
void Scene::Lock(bool enableCurtain, const std::string& message) {
    engine::Log::Info("Scene.Lock");
    SetLockCurtains(true);
    if (enableCurtain) IndicatorWithMessage::Show(message);
    S().isLocked = true;
}

void Scene::Unlock() {
    engine::Log::Info("Scene.UnLock");
    // Acts on the screens that are on top now, which need not be those that were there when Lock
    // was called.
    SetLockCurtains(false);
    IndicatorWithMessage::Hide();
    S().isLocked = false;
}

bool Scene::IsLocked() { return S().isLocked; }


void Scene::ChangeTo(const std::string& sceneName, const Value& param) {
    State& s = S();
    // No current scene means the first change, or a scene file just loaded, so the caches are
    // filled before the name is looked up.
    if (!s.currentScene) Init();
    Debugger::Assert(Find(s.sceneCache, sceneName) != nullptr, "'" + sceneName + "' scene not found.");
    s.moveBackward = false;
    TaskManager::StartRoutine(CoChangeScene(sceneName, param));
    FlurryLogSender::Log(sceneName);
}

// The arguments are taken by value because the routine goes on after its caller has returned. The
// change time is split in half: with 1 second, leaving and entering get 0.5 each.
engine::Routine Scene::CoChangeScene(std::string sceneName, Value param) {
    engine::Log::Info("=============== [ " + sceneName + " ] ===============");
    Ref<GameObject> nextScene = Find(S().sceneCache, sceneName);
    Debugger::Assert(nextScene != nullptr, "'" + sceneName + "' scene not found.");
    // Leaves before the count is raised, so changesRunning stays balanced.
    if (!nextScene) co_return;
    // Nothing refuses a second change; its steps then interleave with the first one's.
    if (S().changesRunning > 0)
        Debugger::LogWarning("Scene.ChangeTo : '" + sceneName + "' starts while another change runs");
    ++S().changesRunning;
    Transition* t = CreateTransition(sceneName, true);
    // The first change has nothing to leave and goes straight to the entering half.
    if (S().currentScene) {
        if (auto out = TaskManager::StartRoutine(t->TranslateOut(S().sceneChangeTime * 0.5f, nextScene))) co_yield out;
    }
    // Switched between the halves: the leaving steps act on the current scene as the old one, the
    // entering steps as the new one.
    S().currentScene = nextScene;
    if (auto in = TaskManager::StartRoutine(t->TranslateIn(S().sceneChangeTime * 0.5f, param))) co_yield in;
    --S().changesRunning;
}

// Picks an existing transition rather than making one. An interstitial for entering the new scene
// is tried first, then one for leaving the current scene; otherwise, and for a rich player, the
// chosen transition is used.
Transition* Scene::CreateTransition(const std::string& sceneName, bool isEnter) {
    State& s = S();
    if (Zorvane::Store::Coffery::IsRich()) return s.transition;
    std::string zone;
    bool entering = false;
    if (MayShowInterstitial(sceneName, true) && isEnter) {
        zone = sceneName;
        entering = true;
    } else {
        if (!s.currentScene) return s.transition;
        const std::string current = s.currentScene->name();
        if (!MayShowInterstitial(current, false)) return s.transition;
        zone = current;
    }
    if (zone.empty()) return s.transition;
    auto* interstitial = dynamic_cast<InterstitialTransition*>(GetTransition("Interstitial"));
    if (!interstitial) return s.transition;
    // The zone has to be set before each use, since the same interstitial object serves all
    // changes.
    interstitial->SetCond(zone, entering);
    return interstitial;
}

// The curtain goes up before the scene is told, so no input reaches it while it leaves.
void Scene::OnWillLeaveScene() {
    GameObject* scene = S().currentScene.get();
    if (!scene) return;
    SetCurtain(scene, true);
    scene->SendMessage("OnWillLeaveScene", {}, false);
}

void Scene::OnDidLeaveScene(GameObject* nextScene) {
    State& s = S();
    GameObject* scene = s.currentScene.get();
    if (!scene) return;
    scene->SendMessage("OnLeaveScene", {}, true);
    scene->SetActive(false);
    // Going forward from A to B adds A. Going back adds nothing, or Back would return to the scene
    // just left. While allowOverLap is set, a change from a scene to itself is recorded too.
    if (!s.moveBackward && (s.allowOverLap || nextScene != scene)) s.sceneHistory.Add(scene->name());
    Raise(s.onSceneLeaved);
}

// The scene is switched on before it gets any message, then exchanges its data, then learns that
// it has been entered. Listeners of onSceneEntered run last and find it set up.
void Scene::OnWillEnterScene(const Value& param) {
    State& s = S();
    GameObject* scene = s.currentScene.get();
    if (!scene) return;
    scene->SetActive(true);
    Debugger::AssertInspector(GetHandler(scene));
    scene->SendMessage("DoDataExchange", {}, true);
    // Without a parameter the scene object itself is passed, so the handler does not get a null
    // value.
    scene->SendMessage("OnEnterScene", param.IsNull() ? Value(scene) : param, true);
    engine::PlayerPrefs::Save();
    Raise(s.onSceneEntered);
}

void Scene::OnDidEnterScene() {
    State& s = S();
    GameObject* scene = s.currentScene.get();
    if (!scene) return;
    scene->SendMessage("OnDidEnterScene", {}, false);
    // A scene entered under an open popup stays covered, whatever its curtain was before.
    SetCurtain(scene, s.currentPopup != nullptr);
    // Once per state: the boot time is logged and stored when the first scene has been entered,
    // not on later changes.
    if (!s.hasEnteredFirstScene) {
        const float t = engine::Time::realtimeSinceStartup();
        KELTAHelper::logEvent("BootTime", {FloatText(t), ""});
        engine::PlayerPrefs::SetFloat("boottime", t);
        s.hasEnteredFirstScene = true;
    }
}


// Goes to the current scene, then the active popups from the top down, then the active overlays.
// The result tells whether a screen of the wanted type was there, not whether it handled the
// message.
bool Scene::SendMessageTo(const std::function<bool(GameObject*)>& hasType, const std::string& messageName,
                          const Value& param, bool requireReceiver) {
    State& s = S();
    bool found = false;
    if (GameObject* scene = s.currentScene.get(); scene && hasType(scene)) {
        scene->SendMessage(messageName, param, requireReceiver);
        found = true;
    }
    // A receiver may open or close popups, which changes the stack; the walk uses this copy.
    std::vector<Ref<GameObject>> popups;
    for (auto it = s.popupStack.rbegin(); it != s.popupStack.rend(); ++it) popups.push_back(it->popup);
    for (auto& popup : popups)
        if (popup && popup->activeInHierarchy() && hasType(popup.get())) {
            popup->SendMessage(messageName, param, requireReceiver);
            found = true;
        }
    for (auto* overlay : ActiveOverlays())
        if (hasType(overlay)) {
            overlay->SendMessage(messageName, param, requireReceiver);
            found = true;
        }
    return found;
}


GameObject* Scene::Parent(GameObject* g) {
    engine::Transform* parent = g->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

Camera* Scene::SceneCamera() {
    GameObject* scene = S().currentScene.get();
    Debugger::Assert(scene != nullptr);
    return scene ? GetCamera(scene) : nullptr;
}

Camera* Scene::PopupCamera() {
    GameObject* popup = S().currentPopup.get();
    Debugger::Assert(popup != nullptr);
    return popup ? GetCamera(popup) : nullptr;
}

// Overlays whose camera depth is 0 or less do not count, so the result can be null while overlays
// are active. At equal depth the first one found is kept.
Camera* Scene::TopOverlayCamera() {
    Camera* top = nullptr;
    for (auto* overlay : ActiveOverlays()) {
        Camera* cam = GetCamera(overlay);
        if (cam && cam->depth > 0 && (!top || cam->depth > top->depth)) top = cam;
    }
    return top;
}

// Searches depth first, starting with the object itself, which may be inactive; an inactive child
// is skipped with everything below it.
GameObject* Scene::FindInChildren(GameObject* object, const std::string& name) {
    if (!object) return nullptr;
    if (object->name() == name) return object;
    for (auto* child : object->transform()->Children()) {
        GameObject* g = child->gameObject();
        if (!g->activeInHierarchy()) continue;
        if (GameObject* found = FindInChildren(g, name)) return found;
    }
    return nullptr;
}

// Climbs from the object to the nearest screen that has a camera; a handler without one is passed
// over and the climb goes on.
Camera* Scene::FindCameraForObject(GameObject* object) {
    for (GameObject* g = object; g; g = Parent(g))
        if (GetHandler(g))
            if (Camera* cam = g->GetComponentInChildren<Camera>(false)) return cam;
    return nullptr;
}

engine::Bounds Scene::GetRenderBound(GameObject* object) {
    if (!object) return {};
    // Starts as a point at the object's position, so that position is always inside the result: an
    // object at 0 with one renderer from 2 to 3 gives 0 to 3.
    engine::Bounds bounds(object->transform()->position(), {0, 0, 0});
    for (auto* r : object->GetComponentsInChildren<engine::Renderer>(false))
        if (r->isActiveAndEnabled()) bounds.Encapsulate(r->bounds());
    return bounds;
}

engine::Bounds Scene::GetBound(GameObject* object) {
    if (!object) return {};
    engine::Bounds bounds = GetRenderBound(object);
    for (auto* c : object->GetComponentsInChildren<engine::Collider>(false))
        if (c->IsLive()) bounds.Encapsulate(c->bounds());
    // The centre becomes an offset from the object's position, unlike GetRenderBound, whose centre
    // is in world space.
    bounds.center = bounds.center - object->transform()->position();
    return bounds;
}

engine::Vector2 Scene::GetCameraSizeInWorldSpace(const Camera* camera) {
    if (!camera) return {0, 0};
    const float height = camera->orthographicSize * 2;
    return {camera->aspect() * height, height};
}

void Scene::TurnOnCamera(GameObject* member, bool isOn) {
    if (Camera* cam = FindCameraForObject(member)) cam->SetEnabled(isOn);
    // Lowers the curtain whether the camera was switched on or off.
    SetCurtain(member, false);
}

// False for a backend whose name contains "adreno" in any case; true when there is no backend to
// ask.
bool Scene::SupportsFastBlur() {
    auto* backend = engine::render::Graphics::backend();
    if (!backend) return true;
    std::string name = backend->name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("adreno") == std::string::npos;
}

void Scene::BlockBanner(Camera* camera) {
    Debugger::Assert(camera != nullptr);
    if (!camera) return;
    auto* box = camera->gameObject()->GetComponent<engine::BoxCollider>();
    if (!box) box = camera->gameObject()->AddComponent<engine::BoxCollider>();
    const engine::Vector2 view = GetCameraSizeInWorldSpace(camera);
    // The banner's strip at the bottom of the view.
    box->SetSize({view.x, view.y * 0.078125f, 0.1f});
    // Puts the strip's lower edge on the view's: with an orthographic size of 5 it is 0.78125 high
    // and centred at -4.609375, so it runs from -5 to -4.21875. The two factors add up to 1 and
    // have to change together.
    box->SetCenter({0, -0.921875f * camera->orthographicSize, 1});
    box->SetEnabled(true);
}


// Puts the popup on the stack and starts its show; true means started, not finished. A popup that
// is already on the stack or still hiding is refused.
bool Scene::ShowPopup(const std::string& popupName, const Value& param, PopupCallback onClose) {
    State& s = S();
    GameObject* popup = Find(s.popupCache, popupName);
    Debugger::Assert(popup != nullptr, "'" + popupName + "' popup not found.");
    if (!popup) return false;
    // A second entry of a popup already shown would restart its animation under the
    // first show, which then never ends and refuses every close from then on.
    if (ReportAlreadyShown(popup)) return false;
    if (s.closingPopup.get() == popup) {
        Debugger::LogWarning("Scene.ShowPopup : '" + popupName + "' popup is closing.");
        return false;
    }
    s.currentPopup = popup;
    // Read before the push, while back() is still the popup that will lie beneath the new one.
    GameObject* prevPopup = s.popupStack.empty() ? nullptr : s.popupStack.back().popup.get();
    s.popupStack.emplace_back(popup, param, std::move(onClose));
    ShowPopupInternal(s.popupStack.back(), prevPopup);
    Raise(S().onPopupOpened);
    return true;
}

// With no popup open this is a plain show. Otherwise the popup waits behind the top entry and
// appears when that entry is closed, not when the whole stack is empty.
void Scene::QueuePopup(const std::string& popupName, const Value& param, PopupCallback onClose) {
    State& s = S();
    GameObject* popup = Find(s.popupCache, popupName);
    Debugger::Assert(popup != nullptr, "'" + popupName + "' popup not found.");
    if (!popup) return;
    if (ReportAlreadyShown(popup)) return;
    if (s.popupStack.empty()) {
        ShowPopup(popupName, param, std::move(onClose));
        return;
    }
    s.popupStack.back().Append(PopupItem(popup, param, std::move(onClose)));
}

void Scene::ShowPopupInternal(PopupItem& item, GameObject* prevPopup) {
    // Marked before anything runs, so the callback of a close does not show the same entry again.
    item.hasShown = true;
    // The show's first step may push further entries; nothing below touches item.
    Ref<GameObject> popup = item.popup;
    Value param = item.param;
    Ref<GameObject> prev = prevPopup;
    if (!popup) return;
    engine::Log::Info(">>>>>>>>>>>>>>> [ " + popup->name() + " ]");
    // When an ad may be shown, the popup enters once the ad is over and without its animation,
    // whether or not the ad really appeared.
    if (!Zorvane::Store::Coffery::IsRich() && MayShowInterstitial(popup->name(), true)) {
        ShowInterstitialWithSceneLock(popup.get(), true, [popup, param, prev](bool) {
            TaskManager::StartRoutine(CoShowPopupInternal(popup, param, prev, true));
        });
        return;
    }
    TaskManager::StartRoutine(CoShowPopupInternal(popup, param, prev, false));
}

engine::Routine Scene::CoShowPopupInternal(Ref<GameObject> popup, Value param, Ref<GameObject> prevPopup,
                                           bool skipAnim) {
    ++S().popupShowAnimationCount;
    Debugger::Assert(popup != nullptr, "popup is null");
    if (!popup) {
        --S().popupShowAnimationCount;
        co_return;
    }
    // Copied now because the popup may be destroyed during the animation, and the log at the end
    // still needs the name.
    const std::string name = popup->name();
    Camera* cam = GetCamera(popup.get());
    Debugger::Assert(cam != nullptr, "popupCamera is null");
    if (prevPopup) {
        Camera* prevCam = GetCamera(prevPopup.get());
        // Each popup is drawn one step above the one beneath: with a base depth of 4 the first
        // gets 4 and the second 5. The lower popup's curtain is enough here, as the scene was
        // covered when the first popup opened.
        if (cam && prevCam) cam->depth = prevCam->depth + 1;
        SetCurtain(prevPopup.get(), true);
    } else {
        if (cam) cam->depth = S().popupBaseDepth;
        SetSceneAndOverlayCurtains(true);
    }
    popup->SetActive(true);
    Debugger::AssertInspector(GetHandler(popup.get()));
    popup->SendMessage("DoDataExchange", {}, true);
    popup->SendMessage("OnEnterPopup", param.IsNull() ? Value(popup.get()) : param, true);
    if (auto* anim = popup->GetComponent<IAnimationHandler>(); anim && !skipAnim) {
        if (auto shown = StartAnimation(anim, true)) co_yield shown;
    }
    // A popup shown on top meanwhile keeps this one's curtain raised.
    if (popup && popup == S().currentPopup) SetCurtain(popup.get(), false);
    // Lowered before the message, so a popup may close itself from OnDidEnterPopup once no other
    // show is running.
    --S().popupShowAnimationCount;
    if (popup) popup->SendMessage("OnDidEnterPopup", {}, false);
    FlurryLogSender::Log(name);
}

// Takes the current popup off the stack and starts its hide; true means started, not finished. It
// is refused while another popup is closing or any popup is still being shown, so two animations
// cannot fight over the stack.
bool Scene::ClosePopup(const std::string& popupName, const Value& param) {
    State& s = S();
    Debugger::Assert(Find(s.popupCache, popupName) != nullptr, "'" + popupName + "' is not exist.");
    if (s.isPopupClosing) {
        Debugger::LogWarning("Scene.ClosePopup : Another popup is closing.");
        return false;
    }
    if (s.popupShowAnimationCount > 0) {
        Debugger::LogWarning("Scene.ClosePopup : Another popup is showing.");
        return false;
    }
    GameObject* current = s.currentPopup.get();
    if (!current) return false;
    Debugger::Assert(current->name() == popupName,
                     "'" + popupName + "' is not current popup. Current is " + current->name());
    const bool stackMatches = !s.popupStack.empty() && s.popupStack.back().popup.get() == current;
    Debugger::Assert(stackMatches, "Popup stack piled wrong.");
    if (s.popupStack.empty()) return false;

    PopupItem p = std::move(s.popupStack.back());
    s.popupStack.pop_back();
    // Read before a queued popup is pushed, so the replacement is laid over what lay under the
    // closed popup.
    Ref<GameObject> prevPopup = s.popupStack.empty() ? nullptr : s.popupStack.back().popup.get();
    // Keeps the closed popup and its callback, because Next overwrites p with the queued entry.
    PopupItem closing(p);
    if (p.HasNext()) {
        // The first queued popup takes the closed one's place, shown once the hide ends.
        p.Next();
        s.popupStack.push_back(std::move(p));
    }
    // May now name a queued popup that is not visible yet; it is shown when the hide ends.
    s.currentPopup = s.popupStack.empty() ? nullptr : s.popupStack.back().popup.get();
    // With the stack A, B and C queued behind B, closing B leaves A, C. After the hide B's
    // callback runs first, then C is shown over A. The callback may open a popup itself; hasShown
    // tells an entry still waiting from one already shown.
    ClosePopupInternal(closing.popup.get(), [closing, param, prevPopup] {
        if (closing.callback) closing.callback(param);
        auto& stack = S().popupStack;
        if (!stack.empty() && !stack.back().hasShown) ShowPopupInternal(stack.back(), prevPopup.get());
    });
    // Raised as soon as the close has been started, so the hide may still be running when
    // listeners are called.
    Raise(S().onPopupClosed);
    return true;
}

void Scene::ClosePopupInternal(GameObject* popup, std::function<void()> callback) {
    Debugger::Assert(!S().isPopupClosing, "Scene.ClosePopup : Another popup is closing.");
    Ref<GameObject> closing = popup;
    if (popup) engine::Log::Info("<<<<<<<<<<<<<<< [ " + popup->name() + " ]");
    if (popup && !Zorvane::Store::Coffery::IsRich() && MayShowInterstitial(popup->name(), false)) {
        ShowInterstitialWithSceneLock(popup, false, [closing, callback](bool) {
            TaskManager::StartRoutine(CoClosePopupInternal(closing, true, callback));
        });
        return;
    }
    TaskManager::StartRoutine(CoClosePopupInternal(closing, false, std::move(callback)));
}

// Hides the popup, uncovers what is beneath and then calls back. The popup is tested again after
// the animation because it may have been destroyed meanwhile.
engine::Routine Scene::CoClosePopupInternal(Ref<GameObject> popup, bool skipAnim, std::function<void()> callback) {
    S().isPopupClosing = true;
    S().closingPopup = popup;
    if (popup) {
        // Raised for the length of the hide, so the popup takes no more input on its way out.
        SetCurtain(popup.get(), true);
        popup->SendMessage("OnWillLeavePopup", {}, false);
        if (auto* anim = popup->GetComponent<IAnimationHandler>(); anim && !skipAnim) {
            if (auto hidden = StartAnimation(anim, false)) co_yield hidden;
        }
    }
    if (popup) {
        popup->SendMessage("OnLeavePopup", {}, false);
        popup->SetActive(false);
    }
    auto& stack = S().popupStack;
    // With no popup left the scene and the active overlays take input again; otherwise just the
    // top popup does.
    if (stack.empty()) SetSceneAndOverlayCurtains(false);
    else if (GameObject* top = stack.back().popup.get()) SetCurtain(top, false);
    // Both marks are cleared before the callback, since it may show this popup again or close
    // another one, and either would be refused while they are set.
    S().isPopupClosing = false;
    S().closingPopup = nullptr;
    if (callback) callback();
}

// Runs the continuation once the ad is over, or at once with false when there is no ad manager or
// no popup.
void Scene::ShowInterstitialWithSceneLock(GameObject* popup, bool isIn, std::function<void(bool)> interstitialClose) {
    AdManager* ads = Zorvane::Context::AdManager.get();
    if (!ads || !popup) {
        if (interstitialClose) interstitialClose(false);
        return;
    }
    Lock();
    ads->ShowInterstitial(popup->name(), isIn, [interstitialClose](bool shown) {
        // Unlocked before the continuation, so the curtains it sets are the ones that stay.
        Unlock();
        if (interstitialClose) interstitialClose(shown);
    });
}

GameObject* Scene::CurrentPopup() { return S().currentPopup.get(); }

bool Scene::IsPopupOpen() { return S().currentPopup != nullptr; }

// Looks through the whole stack, not just its top; popups waiting in an entry's queue do not count
// as open.
bool Scene::IsPopupOpen(const std::string& popupName) {
    for (const auto& item : S().popupStack)
        if (item.popup && item.popup->name() == popupName) return true;
    return false;
}

bool Scene::IsPopupClosing() { return S().isPopupClosing; }

int Scene::PopupShowAnimationCount() { return S().popupShowAnimationCount; }

const std::vector<Scene::PopupItem>& Scene::PopupStack() { return S().popupStack; }

// Adds a popup that is not a child of the popup root. An existing name is refused, where Put would
// replace it. The next Init clears the cache, so the popup then has to be registered again.
bool Scene::RegistPopup(GameObject* popupRoot) {
    if (!popupRoot) return false;
    State& s = S();
    if (Find(s.popupCache, popupRoot->name())) {
        engine::Log::Error("'" + popupRoot->name() + "' is already registered.");
        return false;
    }
    Put(s.popupCache, popupRoot->name(), popupRoot);
    popupRoot->SetActive(false);
    return true;
}

// Drops the waiting popups without running their callbacks; the entries on the stack stay.
void Scene::ClearQueuePopup() {
    auto& stack = S().popupStack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (it->queue.empty()) continue;
        std::string text = "Deleted Queue Popup!";
        for (const auto& queued : it->queue) text += " " + (queued.popup ? queued.popup->name() : std::string());
        Debugger::Assert(false, text);
        it->queue.clear();
    }
}

// Drops the entries without a hide, without leave messages and without their callbacks. The queues
// go with them, so ClearQueuePopup has to come first if those are to be reported.
void Scene::ClearPopupStack() {
    auto& stack = S().popupStack;
    if (stack.empty()) return;
    std::string text = "UnClosed Popup!";
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) text += " " + (it->popup ? it->popup->name() : std::string());
    Debugger::Assert(false, text);
    stack.clear();
}


void Scene::ShowOverlay(const std::string& overlayName, const Value& param) {
    GameObject* overlay = Find(S().overlayCache, overlayName);
    Debugger::Assert(overlay != nullptr, "'" + overlayName + "' overlay not found.");
    if (!overlay) return;
    overlay->SetActive(true);
    Debugger::AssertInspector(GetHandler(overlay));
    overlay->SendMessage("DoDataExchange", {}, true);
    // Messages are matched by their text, so the spelling has to stay the same as in the
    // receivers.
    overlay->SendMessage("OnEnterUIOveray", param.IsNull() ? Value(overlay) : param, true);
    SetCurtain(overlay, false);
}

void Scene::CloseOverlay(const std::string& overlayName) {
    GameObject* overlay = Find(S().overlayCache, overlayName);
    Debugger::Assert(overlay != nullptr, "'" + overlayName + "' overlay not found.");
    if (!overlay) return;
    overlay->SendMessage("OnLeaveUIOveray", {}, true);
    overlay->SetActive(false);
    // Starts raised the next time the overlay is shown.
    SetCurtain(overlay, true);
}


// Returns to the scene left last, or gives false when the history is empty. With the history A, B
// and C on screen it changes to B and leaves A, so a second call goes to A.
bool Scene::Back(const Value& param) {
    State& s = S();
    if (s.sceneHistory.Count() == 0) return false;
    s.moveBackward = true;
    TaskManager::StartRoutine(CoChangeScene(s.sceneHistory.Pop(), param));
    return true;
}

void Scene::ClearHistory() { S().sceneHistory.Clear(); }

void Scene::AddHistory(const std::string& name) { S().sceneHistory.Add(name); }

const CircularQuene<std::string>& Scene::SceneHistory() { return S().sceneHistory; }

bool Scene::EnableAndroidEscapeEvent() { return S().enableAndroidEscapeEvent; }

// The poll rides on the UI manager's input update, so it is mute while a button's
// handler runs and while the game's time stands still.
void Scene::EnableAndroidEscapeEvent(bool value) {
    State& s = S();
    // The old poll goes first, so switching on twice does not leave two polls adding to passTime.
    if (s.escapeHook) UIManager::OnInputUpdate.Remove(s.escapeHook);
    s.escapeHook = value ? UIManager::OnInputUpdate.Add([] { OnAndroidEscape(); }) : 0;
    s.enableAndroidEscapeEvent = value;
}

// The time is counted while locked too, so the interval runs from the last accepted press and not
// from the unlock.
void Scene::OnAndroidEscape() {
    State& s = S();
    s.passTime += engine::Time::deltaTime();
    // Escape is the Back key on every platform; the tolerance absorbs the sum of frame times.
    if (!s.isLocked && engine::Input::GetKeyUp(engine::KeyCode::Escape) && s.passTime + 1e-6 >= ESCAPE_TIME_INTERVAL) {
        s.passTime = 0;
        Escape();
    }
}

// The popup on top answers before the scene; what Escape means is left to that screen, and it need
// not handle it.
void Scene::Escape() {
    State& s = S();
    GameObject* target = s.currentPopup ? s.currentPopup.get() : s.currentScene.get();
    if (!target) {
        Debugger::LogWarning("Escape : Does not response any scene or popup.");
        return;
    }
    target->SendMessage("OnEscape", {}, false);
}


float Scene::LoadingProgress() { return S().loadingProgress; }

void Scene::LoadingProgress(float value) { S().loadingProgress = value; }

void Scene::ChangeSceneFile(const std::string& fileName, const std::string& sceneName, const Value& param,
                            const std::string& loadingScene) {
    TaskManager::StartRoutine(CoChangeSceneFile(fileName, sceneName, param, loadingScene));
}

engine::Routine Scene::CoChangeSceneFile(std::string fileName, std::string sceneName, Value param,
                                         std::string loadingScene) {
    // The target is read before anything is dropped: a file that cannot be loaded
    // leaves the current scene and its popups as they are.
    auto target = engine::SceneFiles::LoadAsync(fileName, true);
    // Holds the file back from taking over while the old screens are still up. The load then waits
    // near 0.9, so the loop must stop there too and not wait for isDone alone.
    target->allowSceneActivation = false;
    while (!target->isDone() && target->progress() < 0.9f) co_yield nullptr;
    if (target->failed()) {
        engine::Log::Error("nextScene IsValid false");
        engine::Log::Error("Scene.ChangeSceneFile : '" + fileName + "' was not loaded; the current screens stay");
        co_return;
    }

    ClearQueuePopup();
    ClearPopupStack();
    if (S().currentScene) {
        // The empty name with false leaves one question open: whether an ad may be shown for
        // leaving the current scene.
        Transition* t = CreateTransition("", false);
        if (auto out = TaskManager::StartRoutine(t->CoTransitionOut(0))) co_yield out;
    }
    S().loadingProgress = 0;
    // The name "PASS" skips the loading screen; the old scene then stays until the target takes
    // over.
    if (loadingScene != "PASS") {
        if (auto loading = TaskManager::StartRoutine(LoadAdditiveScene(loadingScene, 0))) co_yield loading;
    }
    // The loading screen gets a minimum time of twice the change time: 2 seconds for a change time
    // of 1.
    if (auto load = TaskManager::StartRoutine(CoLoadAdditiveScene(target, S().sceneChangeTime * 2))) co_yield load;
    Debugger::Assert(!S().currentScene);
    // The load has cleared the current scene, so this call fills the caches from the new file
    // before looking up sceneName.
    ChangeTo(sceneName, param);
    if (S().currentScene) {
        Transition* t = CreateTransition(sceneName, true);
        if (auto out = TaskManager::StartRoutine(t->CoTransitionOut(0))) co_yield out;
    }
}

// Not a coroutine itself: the load begins when this is called, not at the first step of the
// routine it returns.
engine::Routine Scene::LoadAdditiveScene(std::string sname, float minTranstionSec) {
    return CoLoadAdditiveScene(engine::SceneFiles::LoadAsync(sname, true), minTranstionSec);
}

// Waits for the load, leaves the current scene and makes the new file the active one in place of
// the old. If the load fails it returns before anything is dropped.
engine::Routine Scene::CoLoadAdditiveScene(std::shared_ptr<engine::SceneLoadOperation> op, float minTranstionSec) {
    engine::World* world = engine::World::Current();
    // Read before the load may activate, since it names the file to unload at the end.
    const std::string previous = world ? world->activeScene() : "";
    if (minTranstionSec > 0) {
        op->allowSceneActivation = false;
        float loadingTime = 0;
        float a = 0;
        while (a < 0.9f) {
            // Stretches 0 to 0.9 over the whole bar: 0.45 shows as about 0.5.
            S().loadingProgress = std::clamp(a * 1.11111f, 0.0f, 1.0f);
            co_yield nullptr;
            loadingTime += engine::Time::deltaTime();
            // The slower of time and loading sets the pace, so a quick load still fills the bar
            // gradually. The loop ends at 0.9, which for a minimum of 2 seconds is after 1.8 at
            // the earliest.
            a = std::min(loadingTime / minTranstionSec, op->progress());
        }
        op->allowSceneActivation = true;
        S().loadingProgress = 1;
    } else {
        op->allowSceneActivation = true;
    }
    while (!op->isDone()) co_yield nullptr;
    if (op->failed() || !world) {
        engine::Log::Error("nextScene IsValid false");
        co_return;
    }
    if (S().currentScene) {
        if (auto out = TaskManager::StartRoutine(S().transition->TranslateOut(S().sceneChangeTime * 0.5f, nullptr)))
            co_yield out;
        // Cleared before the file is unloaded, so ChangeTo sees no current scene and calls Init
        // again.
        S().currentScene = nullptr;
    }
    // The new file becomes active before the old one goes. The pool is emptied and the tweens are
    // completed while the old objects still exist, and unused assets are released last, once
    // nothing in the old file holds them.
    world->SetActiveScene(op->sceneName());
    ZVPool::Clear();
    engine::Tween::CompleteAll();
    // When a file is loaded again under the same name, unloading by that name could take the new
    // copy too.
    if (previous != op->sceneName()) world->UnloadScene(previous);
    engine::Resources::UnloadUnusedAssets();
}
