#pragma once
// A sound by name: 16-bit mono PCM with its rate. Clips come from the sound table
// resources/sounds/clips.json (recipes synthesised on first use of the samples,
// see SoundRecipe.h), or from PCM made in code. Every clip lives for the run.
//
// The table: { "sampleRate": 22050, "clips": { "<name>": <recipe>, ... } }. An entry
// { "like": "<other>", "speed": 1.2, "gain": 0.8 } is another clip's recipe played
// faster (higher and shorter) and louder or softer, under its own name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"
#include "engine/core/ValueCodec.h"
#include "engine/res/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    // Seconds; exact from the recipe, also when nothing is ever rendered.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(sampleCount()) / frequency(); }
    int frequency() const { return sampleRate; }
    int channels() const { return 1; }
    int sampleCount() const;
    // The PCM, rendered from the recipe the first time it is asked for.
    const std::vector<std::int16_t>& samples() const;

    // The clip of that name from the sound table, made once; null with a logged
    // warning when the table has no such clip.
    static AudioClip* Load(const std::string& name);
    // The same without the warning.
    static AudioClip* Find(const std::string& name);
    // Every clip name of the table, sorted.
    static std::vector<std::string> TableNames();
    // A clip from PCM made in code; it takes the name over from an earlier clip
    // (which stays alive for the handles that hold it).
    static AudioClip* Create(const std::string& name, std::vector<std::int16_t> samples, int frequency);
    // Reads the table again on the next load (after the resources root changed).
    // Clips already made stay as they are.
    static void ForgetTable();

private:
    AudioClip() = default;
    int sampleRate = 22050;
    mutable std::optional<SoundRecipe> recipe;  // dropped once rendered
    mutable std::vector<std::int16_t> pcm;
    int recipeSamples = 0;
};

// A clip field reads a clip name from a scene or settings file ("clip": "button")
// as well as a clip object, and writes the name.
template <>
struct ValueCodec<Ref<AudioClip>> {
    static constexpr bool isReference = false;
    static Value To(const Ref<AudioClip>& clip) { return clip ? Value(clip->name()) : Value(); }
    static bool From(const Value& v, Ref<AudioClip>& out) {
        if (v.IsNull()) return out = nullptr, true;
        if (auto* clip = v.AsObjectOf<AudioClip>()) return out = clip, true;
        if (auto name = v.AsString()) {
            AudioClip* clip = AudioClip::Load(*name);
            if (!clip) return false;
            out = clip;
            return true;
        }
        return false;
    }
};

}  // namespace engine
