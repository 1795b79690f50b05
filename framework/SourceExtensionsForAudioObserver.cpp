/*
 * Looks for an observer on the source's object before adding one, so registering the same source
 * twice gives the same component.
 */
#include "framework/SourceExtensionsForAudioObserver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

AudioObserver* SourceExtensionsForAudioObserver::RegisterAudioObserver(engine::AudioSource* source) {
    if (!source) return nullptr;
    engine::GameObject* object = source->gameObject();
    if (auto* observer = object->GetComponent<AudioObserver>()) return observer;
    return object->AddComponent<AudioObserver>();
}
