#pragma once
// Small helpers shared by the play screen's source files.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "screens/Director.h"
#include "screens/WalletWatch.h"

namespace playscene {

// How far the bars wait off screen before they slide in with the ready ribbon.
inline constexpr float kBarSlide = 4.0f;
inline constexpr float kBarSlideSeconds = 0.5f;
inline constexpr float kFadeSeconds = 0.5f;
// Kinds the booster store sells, by its own numbering.
inline constexpr int kStoreRainbow = 1, kStoreBomb = 2, kStoreLightning = 3, kStoreRocket = 5;

inline void SlideBy(engine::GameObject* go, float dy) {
    if (!go) return;
    engine::Vector3 p = go->transform()->position();
    p.y += dy;
    engine::Tween::Move(go->transform(), p, kBarSlideSeconds);
}

// What the wallet holds of an item; an absent or unloaded wallet holds nothing.
inline int HeldCount(const char* id) { return WalletWatch::Held(id); }

// Never through Instance(): a stand-in director would start the game over.
inline Director* FindDirector() {
    Director* director = Director::Peek();
    return director ? director : engine::FindObjectOfType<Director>();
}

inline void SetShown(engine::GameObject* go, bool isOn) {
    if (go) go->SetActive(isOn);
}
inline void SetShown(engine::Component* c, bool isOn) {
    if (c) c->gameObject()->SetActive(isOn);
}

}  // namespace playscene
