#include "ui/UISound.h"

#include <vector>

#include "framework/ZVSoundHelper.h"

ENGINE_REGISTER(UISound, UIBaseItemControl, "UISound")

void UISound::OnEnable() {
    if (!uiItem) return;
    if (!buttonSounds[0].empty()) Listen(&UIItem::OnDown, [this] { PlayDownSound(); });
    if (!buttonSounds[1].empty()) Listen(&UIItem::OnUp, [this] { PlayUpSound(); });
    if (!buttonSounds[2].empty()) Listen(&UIItem::OnClick, [this] { PlayClickSound(); });
    if (!buttonSounds[3].empty()) Listen(&UIItem::OnRelease, [this] { PlayReleaseSound(); });
}

void UISound::PlaySound(const std::string& clipName) {
    if (!clipName.empty()) ZVSoundHelper::Play(clipName, false, 1);
}

void UISound::Reflect(engine::TypeBuilder<UISound>& t) {
    t.Property(
        "buttonSounds", [](const UISound& s) { return std::vector<std::string>(s.buttonSounds.begin(), s.buttonSounds.end()); },
        [](UISound& s, const std::vector<std::string>& names) {
            for (std::size_t i = 0; i < s.buttonSounds.size(); ++i) s.buttonSounds[i] = i < names.size() ? names[i] : "";
        });
}
