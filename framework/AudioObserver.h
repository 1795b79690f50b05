#pragma once
// Keeps the audio source on its own object muted or scaled by three global
// settings (effects on, music on, a volume rate). The static setters raise events
// that every live observer follows at once; the settings are not stored.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

// Handlers of one setting, each held with the object it belongs to: a handler whose
// owner is gone is skipped, so a missed unsubscribe cannot call into a dead object.
template <typename... Args>
class AudioSettingEvent {
public:
    void Add(engine::Object* owner, std::function<void(Args...)> handler) {
        handlers.push_back({engine::Ref<engine::Object>(owner), std::move(handler)});
    }
    void Remove(const engine::Object* owner) {
        std::erase_if(handlers, [owner](const Entry& e) { return !e.owner || e.owner.get() == owner; });
    }
    // A handler may subscribe or unsubscribe others while this runs.
    void Raise(Args... args) const {
        const auto copy = handlers;
        for (const auto& e : copy)
            if (e.owner) e.handler(args...);
    }

private:
    struct Entry {
        engine::Ref<engine::Object> owner;
        std::function<void(Args...)> handler;
    };
    std::vector<Entry> handlers;
};

class AudioObserver : public engine::Behaviour {
public:
    static inline float _volumeRate = 1;
    static inline bool _sfx = true;
    static inline bool _bgm = true;
    static inline AudioSettingEvent<> onChangeVolumeRate;
    static inline AudioSettingEvent<bool> onChangeSFX;
    static inline AudioSettingEvent<bool> onChangeBGM;

    // The source's own volume, taken when the observer is created.
    float _volume = 1;
    // Effects (true) or music (false).
    bool sfx = true;

    // Raises the event only when the rate changes.
    static void SetVolume(float volumeRate = 1);
    static void SetSFX(bool on);
    static void SetBGM(bool on);

    void OnMsgChangeVolumeRate();
    void OnMsgChangeSFX(bool on);
    void OnMsgChangeBGM(bool on);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<AudioObserver>& t);
};
