#pragma once
// Puts an audio observer on a button of the 2D sprite toolkit, so its pressed sound
// follows the global effects settings. Any button component with a clip field
// `buttonPressedSound` fits.
#include <concepts>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/AudioObserver.h"

template <typename Button>
concept ButtonWithPressedSound = std::derived_from<Button, engine::Component> &&
                                 requires(Button& b, engine::AudioClip* clip) {
                                     { static_cast<bool>(b.buttonPressedSound) };
                                     b.buttonPressedSound = clip;
                                 };

class ButtonExtensionsForAudioObserver {
public:
    // A button without a pressed sound takes the one given; the button's object gets
    // an audio source when it has none; returns its observer, added when missing.
    template <ButtonWithPressedSound Button>
    static AudioObserver* RegisterAudioObserver(Button* button, engine::AudioClip* buttonPressedSound) {
        if (!button) return nullptr;
        if (!button->buttonPressedSound && buttonPressedSound) button->buttonPressedSound = buttonPressedSound;
        engine::GameObject* object = button->gameObject();
        if (!object->template GetComponent<engine::AudioSource>()) {
            auto* source = object->template AddComponent<engine::AudioSource>();
            source->SetPlayOnAwake(false);
        }
        if (auto* observer = object->template GetComponent<AudioObserver>()) return observer;
        return object->template AddComponent<AudioObserver>();
    }
};
