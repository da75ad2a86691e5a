/*
 * Plays clips on SDL's audio device by giving each voice a channel of one mixer, which SDL's audio
 * thread reads while the game changes it under Lock. Play halts the channel, then starts the clip
 * at once or parks it in waiting_; Update starts parked clips once they are ready and the device
 * is open. Start hands the mixer an open stream, or samples that LoadedOf keeps in clips_.
 * Conversion stays outside the lock, so it does not hold up the audio thread.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <cstring>

#include "engine/Log.h"

namespace eg::sdl {

namespace {

// One device per process: the voices of two backends would fight over the hardware.
bool gDeviceOpen = false;

std::string SdlError() {
  return SDL_GetError();
}

// SDL's audio thread asks for the next buffer of the mix.
void SDLCALL Fill(void* mixer, Uint8* stream, int bytes) {
  // SDL counts bytes and the mixer samples: a buffer of 512 mono frames is 1024 bytes, so 512
  // samples.
  static_cast<ChannelMixer*>(mixer)->Mix(
      {reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)});
}

}  // namespace

class SdlAudioBackend::Lock {
 public:
  explicit Lock(SDL_AudioDeviceID device) : device_(device) {
    // With no device open there is no callback to hold off, so the lock does nothing while device_
    // is 0.
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~Lock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Make(bool deferred) {
  if (gDeviceOpen) {
    eg::Warn("Audio: the device is already open; no second SDL audio backend");
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  backend->deferred_ = deferred;
  // A failed open destroys the backend on return, and its destructor clears gDeviceOpen, so a
  // later Open can try again.
  if (!deferred && !backend->OpenDevice()) return nullptr;
  return backend;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  return Make(false);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::OpenAfterFirstFrame() {
  return Make(true);
}

SdlAudioBackend::SdlAudioBackend() {
  gDeviceOpen = true;
}

bool SdlAudioBackend::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    eg::Warn("Audio: SDL audio does not start (" + SdlError() + "); playing silently");
    return false;
  }
  // Every sound is mono at kFrequency: a device opened in that format, with no changes
  // allowed, plays the clips' own samples, and SDL converts the mix for the hardware.
  SDL_AudioSpec want{};
  want.freq = kFrequency;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = Fill;
  want.userdata = &mixer_;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    eg::Warn("Audio: no audio device (" + SdlError() + "); playing silently");
    // Undoes the init above: device_ stays 0, so the destructor will not do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_ = device;
  // A device opens paused, and Fill runs from here on. device_ is set first because Lock takes the
  // id from it.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) {
    // Returns once the callback is done: nothing reads the clips after this.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  gDeviceOpen = false;
}

eg::AudioBackend::VoiceId SdlAudioBackend::CreateVoice() {
  // Takes the lowest free channel: with 0 and 2 in use it gives 1, and with 0 to 2 in use it adds
  // 3.
  VoiceId voice = 0;
  while (voice < channelCount() && inUse_[voice]) ++voice;
  Lock lock(device_);
  if (voice == channelCount()) {
    inUse_.push_back(false);
    mixer_.SetChannelCount(channelCount());
  }
  inUse_[voice] = true;
  // The channel's last owner may have left it muted.
  mixer_.SetVolume(voice, ChannelMixer::kFullVolume);
  return voice;
}

void SdlAudioBackend::ReleaseVoice(VoiceId voice) {
  if (!Valid(voice, "release")) return;
  // A parked clip would otherwise start on a channel already given back.
  waiting_.erase(voice);
  Lock lock(device_);
  mixer_.Halt(voice);
  inUse_[voice] = false;
}

void SdlAudioBackend::Play(VoiceId voice, const std::shared_ptr<const eg::AudioClip>& clip,
                           bool loop) {
  if (!Valid(voice, "play on")) return;
  {
    Lock lock(device_);
    mixer_.Halt(voice);
  }
  waiting_.erase(voice);
  if (!clip || failed_) return;
  const bool notMade = !Ready(*clip);
  if (notMade) clip->Want();
  // Even a made clip is parked while a deferred device is not open. Another Play before then
  // replaces the entry, so only the newest request starts.
  if (notMade || !device_) {
    waiting_[voice] = {clip, loop};
    return;
  }
  Start(voice, clip, loop);
}

bool SdlAudioBackend::Ready(const eg::AudioClip& clip) {
  if (clip.streams) return clip.streams->Ready();
  return !clip.madeInBackground || clip.Made();
}

void SdlAudioBackend::Start(VoiceId voice, const std::shared_ptr<const eg::AudioClip>& clip,
                            bool loop) {
  // A stream is made as the device reads it, at the device's format: nothing is held. A clip
  // that gives none has no samples either, which the load below says once.
  if (std::shared_ptr<eg::AudioStream> stream = clip->streams ? clip->streams->Open() : nullptr) {
    Lock lock(device_);
    mixer_.Play(voice, {{}, clip, std::move(stream)}, loop);
    return;
  }
  const std::shared_ptr<const Loaded>& loaded = LoadedOf(clip);
  if (loaded->samples.empty()) return;
  Lock lock(device_);
  // `loaded` goes with the span, which points into its pcm or its clip's own samples.
  mixer_.Play(voice, {loaded->samples, loaded, nullptr}, loop);
}

void SdlAudioBackend::Update() {
  if (!device_) {
    // The second call comes after the first frame was shown.
    if (!deferred_ || failed_ || ++updates_ < 2) return;
    // A failure is final: failed_ stops later tries, and dropping the parked clips makes their
    // voices count as not playing.
    if (!OpenDevice()) {
      failed_ = true;
      waiting_.clear();
      return;
    }
  }
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    const std::shared_ptr<const eg::AudioClip>& clip = it->second.clip;
    if (!Ready(*clip)) {
      ++it;
      continue;
    }
    // Moved out before the erase, which destroys the entry that `clip` refers to; `it` is already
    // at the next entry when Start runs.
    const Waiting waiting = std::move(it->second);
    const VoiceId voice = it->first;
    it = waiting_.erase(it);
    Start(voice, waiting.clip, waiting.loop);
  }
}

void SdlAudioBackend::Stop(VoiceId voice) {
  if (!Valid(voice, "stop")) return;
  waiting_.erase(voice);
  Lock lock(device_);
  mixer_.Halt(voice);
}

void SdlAudioBackend::SetMute(VoiceId voice, bool mute) {
  if (!Valid(voice, "mute")) return;
  Lock lock(device_);
  mixer_.SetVolume(voice, mute ? 0 : ChannelMixer::kFullVolume);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  return voice >= 0 && voice < channelCount() && inUse_[voice] &&
         (waiting_.contains(voice) || Sounding(voice));
}

bool SdlAudioBackend::Sounding(VoiceId voice) const {
  if (voice < 0 || voice >= channelCount()) return false;
  Lock lock(device_);
  return mixer_.Playing(voice);
}

int SdlAudioBackend::Volume(VoiceId voice) const {
  if (voice < 0 || voice >= channelCount()) return 0;
  Lock lock(device_);
  return mixer_.Volume(voice);
}

bool SdlAudioBackend::Valid(VoiceId voice, const char* operation) const {
  if (voice >= 0 && voice < channelCount() && inUse_[voice]) return true;
  eg::Warn(std::string("Audio: cannot ") + operation + " voice " + std::to_string(voice) +
           ", it is not in use");
  return false;
}

const std::shared_ptr<const SdlAudioBackend::Loaded>& SdlAudioBackend::LoadedOf(
    const std::shared_ptr<const eg::AudioClip>& clip) {
  // The raw pointer can be the key because the entry holds the clip, so no other clip can get its
  // address. A failed load is kept too, with empty samples, and is neither tried nor logged again.
  auto [it, added] = clips_.try_emplace(clip.get());
  if (added) {
    auto loaded = std::make_shared<Loaded>();
    loaded->clip = clip;
    std::string error = Load(*loaded);
    if (!error.empty()) eg::Warn("Audio: cannot load \"" + clip->name + "\": " + error);
    it->second = std::move(loaded);
  }
  return it->second;
}

std::string SdlAudioBackend::Load(Loaded& loaded) {
  const eg::AudioClip& clip = *loaded.clip;
  const std::vector<int16_t>& samples = clip.Samples();
  if (samples.empty()) return "no samples";
  if (clip.sampleRate == kFrequency && clip.channels == 1) {
    // Already the device's format: play the clip's own samples.
    loaded.samples = samples;
    return {};
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                        AUDIO_S16SYS, 1, kFrequency) < 0)
    return SdlError();
  const auto bytes = static_cast<int>(samples.size() * sizeof(int16_t));
  // SDL converts in place, so the buffer needs room for the largest stage: 1000 samples are 2000
  // bytes, and a len_mult of 2 gives a buffer of 2000 samples.
  loaded.pcm.resize((static_cast<size_t>(bytes) * cvt.len_mult + 1) / sizeof(int16_t));
  std::memcpy(loaded.pcm.data(), samples.data(), static_cast<size_t>(bytes));
  cvt.buf = reinterpret_cast<Uint8*>(loaded.pcm.data());
  cvt.len = bytes;
  if (SDL_ConvertAudio(&cvt) != 0) return SdlError();
  // len_cvt is the converted length in bytes. The trimming comes before the span is taken, as
  // shrink_to_fit may move the samples.
  loaded.pcm.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
  loaded.pcm.shrink_to_fit();
  loaded.samples = loaded.pcm;
  return {};
}

}  // namespace eg::sdl
