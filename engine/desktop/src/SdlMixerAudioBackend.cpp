/*
 * Plays audio clips on SDL_mixer channels and tracks them by voice number. Open starts SDL audio,
 * the decoders and the device, and the destructor ends them in reverse. Play gets the decoded clip
 * from ChunkFor, takes a free channel and notes a new voice in channelVoices_, where ChannelOf
 * finds it for the other calls. Once a channel is reused its old voice is no longer found, so a
 * stale voice cannot touch the newer sound.
 */
#include "engine/desktop/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannelsOut = 2;
// 1024 frames at 44100 a second make a buffer of about 23 ms.
constexpr int kChunkFrames = 1024;
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

// Maps 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 gives 64; values outside are clamped.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

Result<std::unique_ptr<SdlMixerAudioBackend>> SdlMixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Status::Error(std::string("No audio: ") + SDL_GetError());
    }
    // Decoders that are not installed simply leave those formats out.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannelsOut, kChunkFrames) != 0) {
        // Copied first, because the clean-up calls may change SDL's error text.
        std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Status::Error("No audio device: " + reason);
    }
    // Made only once the device is open, since the destructor closes it.
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    backend->channelVoices_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)),
                                   0);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Channels read from the chunks while they play, so they stop before the chunks are freed.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const AudioClip& clip) {
    std::string path = clip.path.string();
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
        if (!chunk) {
            Log::Warning("Cannot play audio clip " + clip.name + " (" + path +
                         "): " + Mix_GetError());
        }
        // A failed load is stored as null too, so the file is neither tried nor warned about
        // again.
        it = chunks_.emplace(std::move(path), chunk).first;
    }
    return it->second;
}

AudioBackend::Voice SdlMixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) {
        return 0;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && ChannelCount() < kMaxChannels) {
        // Doubles the channels from 16 up to 256 and tries once more; new slots hold 0, meaning no
        // voice.
        int count = Mix_AllocateChannels(std::min(ChannelCount() * 2, kMaxChannels));
        channelVoices_.resize(static_cast<std::size_t>(count), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::Warning("Too many sounds at once; " + clip.name + " is not played");
        return 0;
    }
    // A channel keeps the volume of its previous sound, so each play sets it.
    Mix_Volume(channel, MixerVolume(volume));
    Voice voice = next_++;
    channelVoices_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int SdlMixerAudioBackend::ChannelOf(Voice voice) const {
    // Slots without a voice hold 0, so searching for 0 would find an unrelated channel.
    if (voice == 0) {
        return -1;
    }
    auto it = std::find(channelVoices_.begin(), channelVoices_.end(), voice);
    return it == channelVoices_.end() ? -1 : static_cast<int>(it - channelVoices_.begin());
}

void SdlMixerAudioBackend::Stop(Voice voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channelVoices_[static_cast<std::size_t>(channel)] = 0;
    }
}

void SdlMixerAudioBackend::SetVolume(Voice voice, float volume) {
    // A finished voice stays in its slot until the channel is reused, so finding it does not mean
    // that it still sounds.
    if (int channel = ChannelOf(voice); channel >= 0 && Mix_Playing(channel)) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

bool SdlMixerAudioBackend::IsPlaying(Voice voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

std::unique_ptr<AudioBackend> OpenDesktopAudio() {
    auto mixer = SdlMixerAudioBackend::Open();
    if (!mixer) {
        Log::Warning(mixer.Message() + "; playing without sound");
        return std::make_unique<NullAudioBackend>();
    }
    return std::move(mixer).Value();
}

}  // namespace engine
