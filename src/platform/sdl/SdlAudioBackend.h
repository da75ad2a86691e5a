#pragma once
// Audio sources played on SDL's audio device through the game's own mixer: one mixer channel
// per voice, the device opened at the clips' own format (SDL converts the mix for the hardware
// a buffer at a time), so a clip is played from its own samples and never copied. A clip made
// in the background that is not made yet starts once it is (checked each frame); until then
// its voice counts as playing.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"
#include "platform/sdl/ChannelMixer.h"

namespace eg::sdl {

class SdlAudioBackend : public eg::AudioBackend {
 public:
  /// Device rate and buffer the backend asks for; SDL converts to what the hardware takes.
  static constexpr int kFrequency = 44100;
  static constexpr int kBufferFrames = 512;

  /// Opens the audio device (16-bit mono at kFrequency, whatever the hardware takes). Gives
  /// nullptr with one log line when SDL audio cannot start, no device opens, or another
  /// backend holds the device.
  [[nodiscard]] static std::unique_ptr<SdlAudioBackend> Open();
  /// A backend that opens the device on its second Update, once the first frame is out:
  /// opening a device would cost that frame more than its drawing. Until then voices are
  /// handed out and what they are asked to play starts when the device opens; a device that
  /// does not open leaves them silent, with one log line. nullptr when another backend holds
  /// the device.
  [[nodiscard]] static std::unique_ptr<SdlAudioBackend> OpenAfterFirstFrame();
  /// Closes the device, then frees the clips.
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  [[nodiscard]] VoiceId CreateVoice() override;
  void ReleaseVoice(VoiceId voice) override;
  /// Halts the channel, then plays the clip from its start; a clip that cannot be converted
  /// is logged once and leaves the channel silent.
  void Play(VoiceId voice, const std::shared_ptr<const eg::AudioClip>& clip, bool loop) override;
  void Stop(VoiceId voice) override;
  /// Channel volume 0, or back to full; the channel plays on either way.
  void SetMute(VoiceId voice, bool mute) override;
  [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
  /// Opens a device that waited for the first frame, then starts the voices whose clips
  /// became made.
  void Update() override;

  /// Whether the device is open (a backend made by OpenAfterFirstFrame waits for it).
  [[nodiscard]] bool deviceOpen() const { return device_ != 0; }
  /// Mixer channels allocated (voices in use and free ones kept for reuse).
  [[nodiscard]] int channelCount() const { return static_cast<int>(inUse_.size()); }
  /// Whether the voice's channel is sounding on the device now (a voice that waits is not).
  [[nodiscard]] bool Sounding(VoiceId voice) const;
  /// The voice's channel volume, 0 to ChannelMixer::kFullVolume.
  [[nodiscard]] int Volume(VoiceId voice) const;

 private:
  /// A clip at the device's format: its own samples, or a converted copy in `pcm` when it
  /// comes at another rate or channel count. Empty samples: it cannot play.
  struct Loaded {
    std::shared_ptr<const eg::AudioClip> clip;
    std::vector<int16_t> pcm;
    std::span<const int16_t> samples;
  };
  /// Holds the device's lock while the device runs, so the mixing thread sees no change
  /// half made.
  class Lock;

  SdlAudioBackend();
  /// One backend at a time; a deferred one opens its device on the second Update.
  static std::unique_ptr<SdlAudioBackend> Make(bool deferred);
  /// Opens the device and starts it mixing; false with a log line when that fails.
  bool OpenDevice();
  [[nodiscard]] bool Valid(VoiceId voice, const char* operation) const;
  /// Whether the clip can start now: made, or its streams ready.
  [[nodiscard]] static bool Ready(const eg::AudioClip& clip);
  /// Plays the clip on the channel now, making it first when it is not made.
  void Start(VoiceId voice, const std::shared_ptr<const eg::AudioClip>& clip, bool loop);
  /// The clip at the device's format, converted on first use.
  const std::shared_ptr<const Loaded>& LoadedOf(const std::shared_ptr<const eg::AudioClip>& clip);
  /// Converts the clip to the device format into `loaded`; returns the reason on failure.
  [[nodiscard]] static std::string Load(Loaded& loaded);

  uint32_t device_ = 0;
  bool deferred_ = false;  // opens on the second Update
  bool failed_ = false;    // the deferred device did not open
  int updates_ = 0;
  std::vector<bool> inUse_;  // by channel
  ChannelMixer mixer_;       // the device's callback mixes it
  std::map<const eg::AudioClip*, std::shared_ptr<const Loaded>> clips_;
  /// Voices asked to play a clip that is still being made, and whether they loop.
  struct Waiting {
    std::shared_ptr<const eg::AudioClip> clip;
    bool loop = false;
  };
  std::map<VoiceId, Waiting> waiting_;
};

}  // namespace eg::sdl
