/*
 * Plays voices on SDL2_mixer channels, with each voice id mapped to a channel, its PCM and the
 * chunks that point into it. Open must succeed before Start does anything. Start picks a channel
 * and Begin converts the clip and plays it; Change either sets the volume or releases and begins
 * again; Stop frees the channel. Update has to be called regularly, because a loop begun part-way
 * needs a second play call once its tail has ended. A voice that has played out keeps its channel
 * until Stop.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kFrameBytes = 2 * kDeviceChannels;  // S16 stereo
constexpr int kFirstChannels = 32;

using Pcm = std::vector<std::int16_t>;

// The clip at the device's rate and layout, resampled so that it plays at pitch.
std::shared_ptr<Pcm> Convert(const AudioClip& clip, float pitch) {
    const Pcm& in = clip.samples();
    auto out = std::make_shared<Pcm>();
    if (in.empty()) return out;
    // A 22050 Hz clip at pitch 1 gives a step of 0.5, so 100 input samples become floor(99 / 0.5)
    // + 1 = 199 frames, the last one exactly on the final sample.
    const double step = static_cast<double>(clip.frequency()) * pitch / kDeviceRate;  // input samples per frame
    const auto frames = static_cast<std::size_t>(std::floor((in.size() - 1) / step)) + 1;
    out->resize(frames * kDeviceChannels);
    for (std::size_t f = 0; f < frames; ++f) {
        double at = f * step;
        auto i = static_cast<std::size_t>(at);
        double frac = at - i;
        // Linear interpolation between neighbours; the index is held at the last sample, where
        // there is no next one to read.
        double a = in[std::min(i, in.size() - 1)], b = in[std::min(i + 1, in.size() - 1)];
        auto v = static_cast<std::int16_t>(std::lround(a + (b - a) * frac));
        // The input is mono, so both output channels get the same value.
        for (int c = 0; c < kDeviceChannels; ++c) (*out)[f * kDeviceChannels + c] = v;
    }
    return out;
}

// SDL2_mixer takes whole steps from 0 to MIX_MAX_VOLUME (128): a gain of 0.5 becomes 64, and gains
// above 1 stay at 128.
int MixVolume(float gain) { return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

}  // namespace

struct MixerAudioBackend::Device {
    struct Channel {
        int channel = -1;
        const AudioClip* clip = nullptr;
        Output output;
        std::shared_ptr<Pcm> pcm;      // what the chunks point into
        Mix_Chunk* chunk = nullptr;    // the part now playing (from the start position)
        Mix_Chunk* whole = nullptr;    // the whole clip, for a loop begun part-way
        bool loopPending = false;      // the first pass of a loop begun part-way is playing
    };

    bool open = false;
    bool subsystem = false;
    int allocated = 0;
    std::map<int, Channel> voices;  // by voice id
    std::map<const AudioClip*, std::shared_ptr<Pcm>> converted;  // at pitch 1

    int FreeChannel() {
        // A channel counts as taken while a voice holds it, even if it has gone quiet, so two
        // voices never share one.
        std::vector<bool> used(static_cast<std::size_t>(allocated), false);
        for (auto& [_, c] : voices) used[static_cast<std::size_t>(c.channel)] = true;
        for (int i = 0; i < allocated; ++i)
            if (!used[static_cast<std::size_t>(i)]) return i;
        int grown = std::max(allocated * 2, kFirstChannels);
        allocated = Mix_AllocateChannels(grown);
        // After growing from 32 to 64 the first new channel is 32, the old count. If the mixer
        // gave no more channels the result is -1.
        return allocated > static_cast<int>(used.size()) ? static_cast<int>(used.size()) : -1;
    }

    std::shared_ptr<Pcm> PcmFor(const AudioClip& clip, float pitch) {
        // Voices at pitch 1 share one cached copy per clip; any other pitch makes a new copy for
        // its voice at each Begin.
        if (pitch == 1.0f) {
            auto& slot = converted[&clip];
            if (!slot) slot = Convert(clip, 1.0f);
            return slot;
        }
        // A pitch of 0 would make the resampling step 0 and the copy endless. At the floor of 0.05
        // a clip of 1 s takes 20 s.
        return Convert(clip, std::max(pitch, 0.05f));
    }

    static Mix_Chunk* Slice(Pcm& pcm, std::size_t fromFrame) {
        std::size_t frames = pcm.size() / kDeviceChannels;
        fromFrame = std::min(fromFrame, frames);
        auto* bytes = reinterpret_cast<Uint8*>(pcm.data()) + fromFrame * kFrameBytes;
        // The chunk only points into pcm and copies nothing, so pcm must outlive it and must not
        // be resized. Mix_FreeChunk later frees the chunk but not these samples.
        return Mix_QuickLoad_RAW(bytes, static_cast<Uint32>((frames - fromFrame) * kFrameBytes));
    }

    void Release(Channel& c) {
        Mix_HaltChannel(c.channel);  // waits for the mixer, so the PCM may go after it
        if (c.chunk) Mix_FreeChunk(c.chunk);
        // A voice begun at 0 has one chunk under both names, which must be freed once. The channel
        // number stays, so Begin can follow on the same channel.
        if (c.whole && c.whole != c.chunk) Mix_FreeChunk(c.whole);
        c.chunk = c.whole = nullptr;
        c.pcm.reset();
    }

    void Begin(Channel& c, double from) {
        float pitch = c.output.pitch;
        c.pcm = PcmFor(*c.clip, pitch);
        if (c.pcm->empty()) return;
        // The copy is already resampled, so clip seconds shrink with pitch: 1 s into the clip at
        // pitch 2 is frame 22050, not 44100. The same floor as in PcmFor keeps the two in step.
        auto fromFrame = static_cast<std::size_t>(std::max(0.0, from) * kDeviceRate / std::max(pitch, 0.05f));
        c.whole = Slice(*c.pcm, 0);
        c.chunk = fromFrame == 0 ? c.whole : Slice(*c.pcm, fromFrame);
        // The mixer repeats the chunk it was given, so looping a tail would never return to the
        // clip's start. The tail plays once (0 loops) and Update then starts the whole clip with
        // -1, which repeats without end.
        c.loopPending = c.output.loop && c.chunk != c.whole;
        int loops = c.output.loop && !c.loopPending ? -1 : 0;
        // Set at each Begin, since the channel may still carry the volume of an earlier voice.
        Mix_Volume(c.channel, MixVolume(c.output.gain));
        if (Mix_PlayChannel(c.channel, c.chunk, loops) < 0)
            Log::Warning(std::string("Audio: SDL2_mixer could not play '") + c.clip->name() + "': " + Mix_GetError());
    }
};

MixerAudioBackend::MixerAudioBackend() : device(std::make_unique<Device>()) {}

MixerAudioBackend::~MixerAudioBackend() {
    if (device->open) {
        // Voices go before the device closes, and the SDL subsystem last, as the mixer runs on top
        // of it.
        for (auto& [_, c] : device->voices) device->Release(c);
        device->voices.clear();
        Mix_CloseAudio();
    }
    if (device->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::Open(std::string& why) {
    if (device->open) return true;
    if (!device->subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
            return false;
        }
        device->subsystem = true;
    }
    // No format changes allowed: SDL converts to the hardware, so chunks are always
    // in the format asked for here.
    if (Mix_OpenAudioDevice(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, 1024, nullptr, 0) != 0) {
        why = Mix_GetError();
        // Undoing the subsystem start leaves the state as before the call, so Open can be tried
        // again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device->subsystem = false;
        return false;
    }
    device->allocated = Mix_AllocateChannels(kFirstChannels);
    device->open = true;
    Log::Info(std::string("Audio: SDL2_mixer on ") + SDL_GetCurrentAudioDriver());
    return true;
}

bool MixerAudioBackend::isOpen() const { return device->open; }

int MixerAudioBackend::ChannelsInUse() const { return static_cast<int>(device->voices.size()); }

void MixerAudioBackend::Start(int voice, const AudioClip& clip, double from, const Output& output) {
    if (!device->open) return;
    // Starting an id that is already in use ends its old sound and gives its channel back first.
    Stop(voice);
    int channel = device->FreeChannel();
    if (channel < 0) {
        Log::Warning("Audio: no free mixer channel for '" + clip.name() + "'");
        return;
    }
    Device::Channel c;
    c.channel = channel;
    // Kept by address and read again when Change restarts the voice, so the clip must outlive it.
    c.clip = &clip;
    c.output = output;
    auto& placed = device->voices[voice] = c;
    // Begin works on the entry in the map, not the local copy, as Release later needs the chunks
    // stored there.
    device->Begin(placed, from);
}

void MixerAudioBackend::Change(int voice, const Output& output, double position) {
    auto it = device->voices.find(voice);
    if (it == device->voices.end()) return;
    Device::Channel& c = it->second;
    bool restart = output.pitch != c.output.pitch || output.loop != c.output.loop;
    // Read before Release: playing on a channel again clears its pause, so it is put back at the
    // end.
    bool paused = Mix_Paused(c.channel) != 0;
    c.output = output;
    if (!restart) {
        Mix_Volume(c.channel, MixVolume(output.gain));
        return;
    }
    device->Release(c);
    device->Begin(c, position);
    if (paused) Mix_Pause(c.channel);
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
    auto it = device->voices.find(voice);
    if (it == device->voices.end()) return;
    if (paused) Mix_Pause(it->second.channel);
    else Mix_Resume(it->second.channel);
}

void MixerAudioBackend::Stop(int voice) {
    auto it = device->voices.find(voice);
    if (it == device->voices.end()) return;
    device->Release(it->second);
    device->voices.erase(it);
}

void MixerAudioBackend::Update() {
    // A loop begun part-way plays its tail once, then the whole clip round and round.
    for (auto& [_, c] : device->voices) {
        // A paused tail is left alone; the full loop starts at the first Update after the tail has
        // run out.
        if (!c.loopPending || Mix_Playing(c.channel) || Mix_Paused(c.channel)) continue;
        c.loopPending = false;
        Mix_PlayChannel(c.channel, c.whole, -1);
    }
}

}  // namespace engine
