/*
 * Hooks clips to the item's events while enabled, keeping each event with its token so that
 * OnDisable can remove exactly those handlers.
 */
#include "ui/UISound.h"

#include <vector>

#include "framework/ZVSoundHelper.h"

ENGINE_REGISTER(UISound, UIBaseItemControl, "UISound")

void UISound::OnEnable() {
    // Remembered separately so OnDisable unhooks from this same item even if uiItem has changed
    // meanwhile.
    subscribed = uiItem;
    Subscribe(&UIItem::OnDown, buttonSounds[0]);
    Subscribe(&UIItem::OnUp, buttonSounds[1]);
    Subscribe(&UIItem::OnClick, buttonSounds[2]);
    Subscribe(&UIItem::OnRelease, buttonSounds[3]);
}

void UISound::Subscribe(ItemEvent event, const std::string& clip) {
    UIItem* item = subscribed.get();
    if (!item || clip.empty()) return;
    // The handler holds its own copy of the clip name, so a change to buttonSounds is heard only
    // after the next enable.
    tokens.emplace_back(event, (item->*event).Add([this, clip] { PlaySound(clip); }));
}

void UISound::OnDisable() {
    if (UIItem* item = subscribed.get())
        for (const auto& [event, token] : tokens) (item->*event).Remove(token);
    tokens.clear();
    subscribed = nullptr;
}

void UISound::PlaySound(const std::string& clipName) {
    if (!clipName.empty()) ZVSoundHelper::Play(clipName, false, 1);
}

void UISound::Reflect(engine::TypeBuilder<UISound>& t) {
    t.Property(
        "buttonSounds", [](const UISound& s) { return std::vector<std::string>(s.buttonSounds.begin(), s.buttonSounds.end()); },
        [](UISound& s, const std::vector<std::string>& names) {
            // A shorter list blanks the remaining slots; extra names are ignored.
            for (std::size_t i = 0; i < s.buttonSounds.size(); ++i) s.buttonSounds[i] = i < names.size() ? names[i] : "";
        });
}
