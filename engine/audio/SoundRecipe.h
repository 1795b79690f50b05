#pragma once
// How one clip of the sound table is made: tones, noise bursts and melodies laid on
// a timeline, each with its own envelope, summed and rendered to 16-bit mono PCM.
// The length is known without rendering, so a run without an audio device still
// times its clips exactly.
//
// A recipe in the table (times in seconds, frequencies in Hz, levels 0..1):
//   { "gain": 0.8, "length": 2.0,            // length: optional, else the last part's end
//     "parts": [
//       { "wave": "square", "start": 0, "duration": 0.08, "freq": 880, "to": 440,
//         "volume": 0.5, "attack": 0.005, "decay": 0.02, "sustain": 0.6, "release": 0.03 },
//       { "wave": "noise", "duration": 0.2, "cutoff": 1200, "volume": 0.4 },
//       { "wave": "triangle", "beat": 0.25, "notes": "C5 E5 G5:2 - C6", "gate": 0.9 } ] }
// Waves: sine, square, triangle, saw, noise. A part's sound starts at "start" and
// sweeps from "freq" to "to" (exponentially). A melody part plays its notes one
// after another, "beat" seconds per step; "X:n" lasts n steps, "-" is a rest, and
// each note sounds for "gate" of its time with the part's envelope.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SoundRecipe {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    // The recipe the JSON describes, or nullopt with the reason in error.
    static std::optional<SoundRecipe> FromJson(const nlohmann::json& j, std::string& error);
    // The same sound played faster (higher and shorter) and louder or softer.
    SoundRecipe Varied(double speed, double gain) const;

    double seconds() const { return lengthSeconds; }
    int SampleCount(int sampleRate) const;
    std::vector<std::int16_t> Render(int sampleRate) const;

private:
    struct Tone {
        Wave wave = Wave::Sine;
        double start = 0;
        double duration = 0;
        double freq = 440;
        double freqEnd = 440;
        double volume = 1;
        double attack = 0.005;
        double decay = 0;
        double sustain = 1;
        double release = 0.02;
        double cutoff = 0;  // noise: one-pole low-pass; 0 leaves it white
    };
    std::vector<Tone> tones;
    double lengthSeconds = 0;
    double gain = 1;
};

}  // namespace engine
