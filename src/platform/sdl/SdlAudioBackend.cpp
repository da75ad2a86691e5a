#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <optional>
#include <type_traits>

#include "engine/Log.h"
#include "platform/sdl/SdlCompanion.h"

namespace eg::sdl {

// SDL_mixer's functions, opened with the device rather than linked: linked, the mixer and the
// codec libraries it brings would all load before the first frame.
struct SdlAudioBackend::Mixer {
  decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
  decltype(&Mix_QuerySpec) querySpec = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
};

namespace {

// SDL_mixer has one device per process.
bool gDeviceOpen = false;

std::string SdlError() {
  return SDL_GetError();
}

}  // namespace

const SdlAudioBackend::Mixer* SdlAudioBackend::LoadMixer() {
  static const std::optional<Mixer> mixer = []() -> std::optional<Mixer> {
    void* library = OpenSdlCompanion("SDL2_mixer");
    if (!library) return std::nullopt;
    Mixer m;
    bool all = true;
    auto load = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
          SDL_LoadFunction(library, name));
      all = all && function;
    };
    load(m.openAudioDevice, "Mix_OpenAudioDevice");
    load(m.querySpec, "Mix_QuerySpec");
    load(m.allocateChannels, "Mix_AllocateChannels");
    load(m.closeAudio, "Mix_CloseAudio");
    load(m.haltChannel, "Mix_HaltChannel");
    load(m.freeChunk, "Mix_FreeChunk");
    load(m.volume, "Mix_Volume");
    load(m.playChannelTimed, "Mix_PlayChannelTimed");
    load(m.playing, "Mix_Playing");
    load(m.quickLoadRaw, "Mix_QuickLoad_RAW");
    if (!all) return std::nullopt;
    return m;
  }();
  return mixer ? &*mixer : nullptr;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (gDeviceOpen) {
    eg::Log("Audio: the device is already open; no second SDL audio backend");
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  if (!backend->OpenDevice()) return nullptr;
  return backend;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::OpenAfterFirstFrame() {
  if (gDeviceOpen) {
    eg::Log("Audio: the device is already open; no second SDL audio backend");
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  backend->deferred_ = true;
  return backend;
}

SdlAudioBackend::SdlAudioBackend() {
  gDeviceOpen = true;
}

bool SdlAudioBackend::OpenDevice() {
  mix_ = LoadMixer();
  if (!mix_) {
    eg::Log("Audio: no SDL_mixer (" + SdlError() + "); playing silently");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    eg::Log("Audio: SDL audio does not start (" + SdlError() + "); playing silently");
    return false;
  }
  // Every sound is mono at kFrequency: a mixer in that format plays the clips' own samples,
  // and SDL converts the mix for the hardware a buffer at a time.
  if (mix_->openAudioDevice(kFrequency, AUDIO_S16SYS, 1, kBufferFrames, nullptr, 0) != 0) {
    eg::Log("Audio: no audio device (" + SdlError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix_->querySpec(&frequency_, &format_, &channels_);
  // Channels are handed out by CreateVoice; none are reserved for anyone else.
  mix_->allocateChannels(channelCount());
  for (VoiceId voice = 0; voice < channelCount(); ++voice)
    mix_->volume(voice, muted_[voice] ? 0 : MIX_MAX_VOLUME);
  open_ = true;
  return true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (open_) {
    mix_->haltChannel(-1);
    for (auto& [key, loaded] : clips_)
      if (loaded.chunk) mix_->freeChunk(loaded.chunk);
    mix_->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  gDeviceOpen = false;
}

eg::AudioBackend::VoiceId SdlAudioBackend::CreateVoice() {
  VoiceId voice = 0;
  while (voice < channelCount() && inUse_[voice]) ++voice;
  if (voice == channelCount()) {
    inUse_.push_back(false);
    muted_.push_back(false);
    if (open_) mix_->allocateChannels(channelCount());
  }
  inUse_[voice] = true;
  muted_[voice] = false;
  if (open_) mix_->volume(voice, MIX_MAX_VOLUME);
  return voice;
}

void SdlAudioBackend::ReleaseVoice(VoiceId voice) {
  if (!Valid(voice, "release")) return;
  waiting_.erase(voice);
  if (open_) mix_->haltChannel(voice);
  inUse_[voice] = false;
}

void SdlAudioBackend::Play(VoiceId voice, const std::shared_ptr<const eg::AudioClip>& clip,
                           bool loop) {
  if (!Valid(voice, "play on")) return;
  if (open_) mix_->haltChannel(voice);
  waiting_.erase(voice);
  if (!clip || failed_) return;
  const bool notMade = clip->madeInBackground && !clip->Made();
  if (notMade) clip->Want();
  if (notMade || !open_) {
    waiting_[voice] = {clip, loop};
    return;
  }
  Start(voice, clip, loop);
}

void SdlAudioBackend::Start(VoiceId voice, const std::shared_ptr<const eg::AudioClip>& clip,
                            bool loop) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  if (mix_->playChannelTimed(voice, chunk, loop ? -1 : 0, -1) < 0)
    eg::Log("Audio: cannot play \"" + clip->name + "\" (" + SdlError() + ")");
}

void SdlAudioBackend::Update() {
  if (!open_) {
    // The second call comes after the first frame was shown.
    if (!deferred_ || failed_ || ++updates_ < 2) return;
    if (!OpenDevice()) {
      failed_ = true;
      waiting_.clear();
      return;
    }
  }
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    const std::shared_ptr<const eg::AudioClip>& clip = it->second.clip;
    if (clip->madeInBackground && !clip->Made()) {
      ++it;
      continue;
    }
    const Waiting waiting = std::move(it->second);
    const VoiceId voice = it->first;
    it = waiting_.erase(it);
    Start(voice, waiting.clip, waiting.loop);
  }
}

void SdlAudioBackend::Stop(VoiceId voice) {
  if (!Valid(voice, "stop")) return;
  waiting_.erase(voice);
  if (open_) mix_->haltChannel(voice);
}

void SdlAudioBackend::SetMute(VoiceId voice, bool mute) {
  if (!Valid(voice, "mute")) return;
  muted_[voice] = mute;
  if (open_) mix_->volume(voice, mute ? 0 : MIX_MAX_VOLUME);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  return voice >= 0 && voice < channelCount() && inUse_[voice] &&
         (waiting_.contains(voice) || (open_ && mix_->playing(voice) != 0));
}

bool SdlAudioBackend::Valid(VoiceId voice, const char* operation) const {
  if (voice >= 0 && voice < channelCount() && inUse_[voice]) return true;
  eg::Log(std::string("Audio: cannot ") + operation + " voice " + std::to_string(voice) +
          ", it is not in use");
  return false;
}

Mix_Chunk* SdlAudioBackend::ChunkOf(const std::shared_ptr<const eg::AudioClip>& clip) {
  auto [it, added] = clips_.try_emplace(clip.get());
  Loaded& loaded = it->second;
  if (added) {
    loaded.clip = clip;
    std::string error = Load(loaded);
    if (!error.empty()) eg::Log("Audio: cannot load \"" + clip->name + "\": " + error);
  }
  return loaded.chunk;
}

std::string SdlAudioBackend::Load(Loaded& loaded) const {
  const eg::AudioClip& clip = *loaded.clip;
  const std::vector<int16_t>& samples = clip.Samples();
  if (samples.empty()) return "no samples";
  SDL_AudioCVT cvt;
  int needed =
      SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                        format_, static_cast<Uint8>(channels_), frequency_);
  if (needed < 0) return SdlError();
  const auto bytes = static_cast<int>(samples.size() * sizeof(int16_t));
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (needed == 0) {
    // Already the device's format: play the clip's own samples.
    data = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data()));
    length = static_cast<Uint32>(bytes);
  } else {
    loaded.pcm.resize(static_cast<size_t>(bytes) * cvt.len_mult);
    std::memcpy(loaded.pcm.data(), samples.data(), static_cast<size_t>(bytes));
    cvt.buf = loaded.pcm.data();
    cvt.len = bytes;
    if (SDL_ConvertAudio(&cvt) != 0) return SdlError();
    loaded.pcm.resize(static_cast<size_t>(cvt.len_cvt));
    data = loaded.pcm.data();
    length = static_cast<Uint32>(cvt.len_cvt);
  }
  loaded.chunk = mix_->quickLoadRaw(data, length);
  if (!loaded.chunk) return Mix_GetError();
  return {};
}

}  // namespace eg::sdl
