#pragma once
// Plays a named clip on each of its item's events: buttonSounds holds the clips of
// down, up, click and release in that order; an empty name plays nothing.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ui/UIBaseItemControl.h"

class UISound : public UIBaseItemControl {
public:
    std::array<std::string, 4> buttonSounds;

    void PlayDownSound() { PlaySound(buttonSounds[0]); }
    void PlayUpSound() { PlaySound(buttonSounds[1]); }
    void PlayClickSound() { PlaySound(buttonSounds[2]); }
    void PlayReleaseSound() { PlaySound(buttonSounds[3]); }
    void PlaySound(const std::string& clipName);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UISound>& t);

private:
    using ItemEvent = UIItem::Event UIItem::*;
    void Subscribe(ItemEvent event, const std::string& clip);

    engine::Ref<UIItem> subscribed;
    std::vector<std::pair<ItemEvent, int>> tokens;
};
