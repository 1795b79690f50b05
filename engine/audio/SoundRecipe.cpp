/*
 * Parses a JSON recipe into a flat list of tones and renders that list to samples. FromJson checks
 * names and ranges and stops at the first problem with a message; a melody is unrolled there into
 * one tone per note, so Varied and Render know nothing of melodies. Varied returns a changed copy.
 * Render adds the tones into a buffer of doubles and applies gain and clipping only at the end, so
 * overlapping parts mix without being cut one by one.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using json = nlohmann::json;

constexpr double kMaxSeconds = 120;
constexpr double kPi = 3.14159265358979323846;

const std::map<std::string, SoundRecipe::Wave> kWaves = {
    {"sine", SoundRecipe::Wave::Sine},         {"square", SoundRecipe::Wave::Square},
    {"triangle", SoundRecipe::Wave::Triangle}, {"saw", SoundRecipe::Wave::Saw},
    {"noise", SoundRecipe::Wave::Noise},
};

// Reads an optional number member; false (with error set) when it is not a number
// or lies outside [min, max].
bool ReadNumber(const json& j, const char* key, double& out, double min, double max, std::string& error) {
    auto it = j.find(key);
    // A missing member leaves out untouched, so the caller's default stands.
    if (it == j.end()) return true;
    if (!it->is_number()) {
        error = std::string("\"") + key + "\" is not a number";
        return false;
    }
    double v = it->get<double>();
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(v >= min && v <= max)) {
        error = std::string("\"") + key + "\" is out of range (" + it->dump() + ")";
        return false;
    }
    out = v;
    return true;
}

// Semitones above C of octave -1 ("A4" is 69), or nullopt for a malformed name.
std::optional<int> NoteNumber(const std::string& name) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.empty()) return std::nullopt;
    auto b = base.find(static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    if (b == base.end()) return std::nullopt;
    std::size_t i = 1;
    int semitone = b->second;
    // Only a small b after the letter means flat, while the letter itself may be in either case:
    // "bb3" is B flat, 12 * (3 + 1) + 11 - 1 = 58.
    if (i < name.size() && name[i] == '#') semitone += 1, ++i;
    else if (i < name.size() && name[i] == 'b') semitone -= 1, ++i;
    if (i >= name.size()) return std::nullopt;
    int octave = 0;
    bool negative = name[i] == '-';
    if (negative) ++i;
    if (i >= name.size()) return std::nullopt;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
        octave = octave * 10 + (name[i] - '0');
    }
    if (negative) octave = -octave;
    return 12 * (octave + 1) + semitone;
}

// Equal temperament around A4: 69 gives 440 Hz, 81 gives 880 and 57 gives 220.
double NoteFrequency(int number) { return 440.0 * std::pow(2.0, (number - 69) / 12.0); }

std::vector<std::string> SplitWords(const std::string& s) {
    std::vector<std::string> out;
    std::string word;
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) out.push_back(word), word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

bool CheckKeys(const json& j, const std::set<std::string>& allowed, std::string& error) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        // A misspelt member is reported here rather than silently leaving its default in place.
        if (!allowed.count(it.key())) {
            error = "unknown member \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

// Expects phase in 0..1, one full cycle. The triangle, for example, goes from -1 at 0 through 0 at
// 0.25 to 1 at 0.5 and back. Noise has no phase and is made in Render.
double Oscillator(SoundRecipe::Wave wave, double phase) {
    switch (wave) {
        case SoundRecipe::Wave::Sine: return std::sin(2 * kPi * phase);
        case SoundRecipe::Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
        case SoundRecipe::Wave::Triangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case SoundRecipe::Wave::Saw: return 2 * phase - 1;
        case SoundRecipe::Wave::Noise: return 0;
    }
    return 0;
}

}  // namespace

std::optional<SoundRecipe> SoundRecipe::FromJson(const json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a recipe is a JSON object";
        return std::nullopt;
    }
    if (!CheckKeys(j, {"gain", "length", "parts"}, error)) return std::nullopt;
    SoundRecipe r;
    // Stands for "not given"; an accepted length is at least 0.001, so a test for above 0 tells
    // the two apart.
    double explicitLength = -1;
    if (!ReadNumber(j, "gain", r.gain, 0, 4, error)) return std::nullopt;
    if (!ReadNumber(j, "length", explicitLength, 0.001, kMaxSeconds, error)) return std::nullopt;
    auto parts = j.find("parts");
    if (parts == j.end() || !parts->is_array() || parts->empty()) {
        error = "\"parts\" must be a non-empty array";
        return std::nullopt;
    }
    static const std::set<std::string> toneKeys = {"wave", "start", "duration", "freq", "to", "volume", "attack",
                                                   "decay", "sustain", "release", "cutoff"};
    static const std::set<std::string> melodyKeys = {"wave", "start", "beat", "notes", "gate", "transpose", "volume",
                                                     "attack", "decay", "sustain", "release", "cutoff"};
    double end = 0;
    for (std::size_t n = 0; n < parts->size(); ++n) {
        const json& p = (*parts)[n];
        std::string where = "part " + std::to_string(n) + ": ";
        auto fail = [&](const std::string& what) {
            error = where + what;
            return std::nullopt;
        };
        if (!p.is_object()) return fail("not an object");
        // The presence of "notes" alone decides the kind of part, and with it the allowed members:
        // "freq" in a melody or "beat" in a tone is an error.
        bool melody = p.contains("notes");
        std::string problem;
        if (!CheckKeys(p, melody ? melodyKeys : toneKeys, problem)) return fail(problem);

        Tone t;
        auto wave = p.find("wave");
        if (wave != p.end()) {
            auto w = wave->is_string() ? kWaves.find(wave->get<std::string>()) : kWaves.end();
            if (w == kWaves.end()) return fail("unknown wave " + wave->dump());
            t.wave = w->second;
        }
        if (!ReadNumber(p, "start", t.start, 0, kMaxSeconds, problem) ||
            !ReadNumber(p, "volume", t.volume, 0, 1, problem) ||
            !ReadNumber(p, "attack", t.attack, 0, kMaxSeconds, problem) ||
            !ReadNumber(p, "decay", t.decay, 0, kMaxSeconds, problem) ||
            !ReadNumber(p, "sustain", t.sustain, 0, 1, problem) ||
            !ReadNumber(p, "release", t.release, 0, kMaxSeconds, problem) ||
            !ReadNumber(p, "cutoff", t.cutoff, 0, 20000, problem))
            return fail(problem);

        if (!melody) {
            if (!p.contains("duration")) return fail("\"duration\" is missing");
            if (!ReadNumber(p, "duration", t.duration, 0.001, kMaxSeconds, problem) ||
                !ReadNumber(p, "freq", t.freq, 1, 20000, problem))
                return fail(problem);
            // Without "to" the sweep ends where it began, which makes a steady tone.
            t.freqEnd = t.freq;
            if (!ReadNumber(p, "to", t.freqEnd, 1, 20000, problem)) return fail(problem);
            r.tones.push_back(t);
            end = std::max(end, t.start + t.duration);
            continue;
        }

        double beat = 0.25, gate = 0.9, transpose = 0;
        if (!ReadNumber(p, "beat", beat, 0.01, 10, problem) || !ReadNumber(p, "gate", gate, 0.05, 1, problem) ||
            !ReadNumber(p, "transpose", transpose, -48, 48, problem))
            return fail(problem);
        if (!p["notes"].is_string()) return fail("\"notes\" is not a text");
        double at = t.start;
        for (const std::string& word : SplitWords(p["notes"].get<std::string>())) {
            std::string name = word;
            double steps = 1;
            if (auto colon = word.find(':'); colon != std::string::npos) {
                name = word.substr(0, colon);
                try {
                    std::size_t used = 0;
                    steps = std::stod(word.substr(colon + 1), &used);
                    // stod stops quietly at the first odd character, so "G5:2x" would pass as 2;
                    // comparing the characters used turns it into -1, which the range check below
                    // refuses. Text with no number at all throws and ends the same way.
                    if (used != word.size() - colon - 1) steps = -1;
                } catch (...) {
                    steps = -1;
                }
                if (!(steps > 0 && steps <= 64)) return fail("bad note length in \"" + word + "\"");
            }
            double span = steps * beat;
            // A rest adds no tone but still moves the time on, and may have a length too, as in
            // "-:2".
            if (name != "-") {
                auto number = NoteNumber(name);
                if (!number) return fail("bad note \"" + word + "\"");
                Tone note = t;
                note.start = at;
                // With beat 0.25 and gate 0.9, "G5:2" spans 0.5 s and sounds for 0.45 s; the next
                // note still starts 0.5 s later.
                note.duration = span * gate;
                // The transposition is rounded to whole semitones.
                note.freq = note.freqEnd = NoteFrequency(*number + static_cast<int>(std::lround(transpose)));
                r.tones.push_back(note);
            }
            at += span;
        }
        // Blank text leaves the time where it was. Rests alone move it, so they are accepted as
        // silence.
        if (at == t.start) return fail("\"notes\" holds no note");
        // Uses the full span of the last step, so the gap left by gate counts towards the clip's
        // length.
        end = std::max(end, at);
    }
    // A given length wins over the parts: a shorter one cuts them off, a longer one leaves silence
    // at the end.
    r.lengthSeconds = explicitLength > 0 ? explicitLength : end;
    // Needed although each number was checked: a start of 100 and a duration of 50 are both
    // allowed but end at 150.
    if (r.lengthSeconds > kMaxSeconds) {
        error = "the clip is longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s";
        return std::nullopt;
    }
    return r;
}

SoundRecipe SoundRecipe::Varied(double speed, double gainFactor) const {
    SoundRecipe r = *this;
    // Zero or negative speeds would break the divisions below, so they count as normal speed.
    if (speed <= 0) speed = 1;
    for (auto& t : r.tones) {
        // Times shrink as frequencies rise: at speed 2 a tone of 440 Hz lasting 1 s becomes 880 Hz
        // lasting 0.5 s. The envelope is scaled along, so it keeps its shape.
        t.start /= speed;
        t.duration /= speed;
        t.attack /= speed;
        t.decay /= speed;
        t.release /= speed;
        t.freq = std::min(t.freq * speed, 20000.0);
        t.freqEnd = std::min(t.freqEnd * speed, 20000.0);
    }
    r.lengthSeconds /= speed;
    r.gain *= gainFactor;
    return r;
}

int SoundRecipe::SampleCount(int sampleRate) const {
    // Render sizes its buffer with this same count, so the length foretold and the length rendered
    // agree.
    return static_cast<int>(std::lround(lengthSeconds * sampleRate));
}

std::vector<std::int16_t> SoundRecipe::Render(int sampleRate) const {
    const int count = SampleCount(sampleRate);
    std::vector<double> mix(static_cast<std::size_t>(count), 0.0);
    // The state runs on from one noise part to the next, so they get different stretches of noise,
    // and reordering noise parts changes the samples.
    std::uint32_t noiseState = 0x9e3779b9u;  // fixed seed: a clip sounds the same on every run
    for (const Tone& t : tones) {
        const int first = static_cast<int>(std::lround(t.start * sampleRate));
        const int length = static_cast<int>(std::lround(t.duration * sampleRate));
        const double ratio = t.freqEnd / t.freq;
        // Share of the gap to the new sample that the filter closes at each step: a cutoff of 1200
        // Hz at 44100 Hz gives about 0.157. With 1 the output equals the input.
        const double lowpass = t.cutoff > 0 ? 1 - std::exp(-2 * kPi * t.cutoff / sampleRate) : 1;
        double phase = 0, filtered = 0;
        // Stops at the end of the clip as well, so a tone running past a given length is cut and
        // never written outside the buffer.
        for (int i = 0; i < length && first + i < count; ++i) {
            const double time = static_cast<double>(i) / sampleRate;
            double level = 1;
            // Rises to 1, falls to sustain, then holds. With attack 0.1, decay 0.2 and sustain
            // 0.5, the level at 0.2 s is 1 - 0.5 * 0.1 / 0.2 = 0.75. A stage of length 0 fails its
            // test, so there is no division by 0.
            if (time < t.attack) level = time / t.attack;
            else if (time < t.attack + t.decay) level = 1 - (1 - t.sustain) * (time - t.attack) / t.decay;
            else level = t.sustain;
            const double left = t.duration - time;
            // Release is counted back from the tone's end, inside its duration, and multiplies the
            // level, so a short tone can still be in its attack while it fades.
            if (left < t.release) level *= std::max(0.0, left / t.release);

            double sample;
            if (t.wave == Wave::Noise) {
                noiseState = noiseState * 1664525u + 1013904223u;
                // The upper 24 bits divided by 2^24 give 0 up to just below 1, which is then
                // stretched to -1..1.
                double white = static_cast<double>(noiseState >> 8) / static_cast<double>(1u << 24) * 2 - 1;
                filtered += lowpass * (white - filtered);
                sample = filtered;
            } else {
                sample = Oscillator(t.wave, phase);
                // Equal times give equal ratios: a sweep from 880 to 440 Hz passes 622 Hz
                // half-way, not 660.
                const double freq = ratio == 1 ? t.freq : t.freq * std::pow(ratio, time / t.duration);
                // Phase is summed step by step, so the wave stays continuous while the frequency
                // moves; wrapping keeps it in the range Oscillator expects.
                phase += freq / sampleRate;
                phase -= std::floor(phase);
            }
            mix[static_cast<std::size_t>(first + i)] += sample * level * t.volume;
        }
    }
    std::vector<std::int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Several tones at once can add up beyond 1; clipping here keeps the 16-bit conversion
        // from overflowing.
        double v = std::clamp(mix[i] * gain, -1.0, 1.0);
        pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767));
    }
    return pcm;
}

}  // namespace engine
