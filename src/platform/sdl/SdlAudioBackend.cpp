#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/Log.h"

namespace {

// SDL_mixer has one device per process.
bool gDeviceOpen = false;

std::string SdlError() {
  return SDL_GetError();
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (gDeviceOpen) {
    eg::Log("Audio: the device is already open; no second SDL audio backend");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    eg::Log("Audio: SDL audio does not start (" + SdlError() + "); playing silently");
    return nullptr;
  }
  // Every sound is mono at kFrequency: a mixer in that format plays the clips' own samples,
  // and SDL converts the mix for the hardware a buffer at a time.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 1, kBufferFrames, nullptr, 0) != 0) {
    eg::Log("Audio: no audio device (" + std::string(Mix_GetError()) + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // Channels are handed out by CreateVoice; none are reserved for anyone else.
  Mix_AllocateChannels(0);
  gDeviceOpen = true;
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, format, channels));
}

SdlAudioBackend::SdlAudioBackend(int frequency, unsigned short format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [key, loaded] : clips_)
    if (loaded.chunk) Mix_FreeChunk(loaded.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gDeviceOpen = false;
}

eg::AudioBackend::VoiceId SdlAudioBackend::CreateVoice() {
  VoiceId voice = 0;
  while (voice < channelCount() && inUse_[voice]) ++voice;
  if (voice == channelCount()) {
    inUse_.push_back(false);
    Mix_AllocateChannels(channelCount());
  }
  inUse_[voice] = true;
  Mix_Volume(voice, MIX_MAX_VOLUME);
  return voice;
}

void SdlAudioBackend::ReleaseVoice(VoiceId voice) {
  if (!Valid(voice, "release")) return;
  waiting_.erase(voice);
  Mix_HaltChannel(voice);
  inUse_[voice] = false;
}

void SdlAudioBackend::Play(VoiceId voice, const std::shared_ptr<const eg::AudioClip>& clip,
                           bool loop) {
  if (!Valid(voice, "play on")) return;
  Mix_HaltChannel(voice);
  waiting_.erase(voice);
  if (clip && clip->madeInBackground && !clip->Made()) {
    clip->Want();
    waiting_[voice] = {clip, loop};
    return;
  }
  Start(voice, clip, loop);
}

void SdlAudioBackend::Start(VoiceId voice, const std::shared_ptr<const eg::AudioClip>& clip,
                            bool loop) {
  Mix_Chunk* chunk = clip ? ChunkOf(clip) : nullptr;
  if (!chunk) return;
  if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0)
    eg::Log("Audio: cannot play \"" + clip->name + "\" (" + Mix_GetError() + ")");
}

void SdlAudioBackend::Update() {
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (!it->second.clip->Made()) {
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
  Mix_HaltChannel(voice);
}

void SdlAudioBackend::SetMute(VoiceId voice, bool mute) {
  if (Valid(voice, "mute")) Mix_Volume(voice, mute ? 0 : MIX_MAX_VOLUME);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  return voice >= 0 && voice < channelCount() && inUse_[voice] &&
         (waiting_.contains(voice) || Mix_Playing(voice) != 0);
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
  loaded.chunk = Mix_QuickLoad_RAW(data, length);
  if (!loaded.chunk) return Mix_GetError();
  return {};
}
