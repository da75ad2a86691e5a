#pragma once
// Audio sources played by SDL_mixer: one mixer channel per voice, clips converted once to the
// device's format and kept until the backend closes. A clip made in the background that is not
// made yet starts once it is (checked each frame); until then its voice counts as playing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

struct Mix_Chunk;

namespace eg::sdl {

class SdlAudioBackend : public eg::AudioBackend {
 public:
  /// Device rate and buffer the backend asks for; SDL may give another rate or channel count.
  static constexpr int kFrequency = 44100;
  static constexpr int kBufferFrames = 512;

  /// Opens the audio device (16-bit mono mixer at kFrequency, whatever the hardware takes). Gives
  /// nullptr with one log line when SDL_mixer or SDL audio cannot start, no device opens, or
  /// another backend holds the device.
  [[nodiscard]] static std::unique_ptr<SdlAudioBackend> Open();
  /// A backend that opens the device on its second Update, once the first frame is out:
  /// loading the mixer and opening a device would cost that frame more than its drawing.
  /// Until then voices are handed out and what they are asked to play starts when the device
  /// opens; a device that does not open leaves them silent, with one log line. nullptr when
  /// another backend holds the device.
  [[nodiscard]] static std::unique_ptr<SdlAudioBackend> OpenAfterFirstFrame();
  /// Halts every channel, frees the clips and closes the device.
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
  [[nodiscard]] bool deviceOpen() const { return open_; }

  /// Mixer channels allocated (voices in use and free ones kept for reuse).
  [[nodiscard]] int channelCount() const { return static_cast<int>(inUse_.size()); }

 private:
  /// A clip in the device's format. The chunk points into `pcm`, or into the clip's own
  /// samples when they need no conversion; `clip` keeps those alive.
  struct Loaded {
    std::shared_ptr<const eg::AudioClip> clip;
    std::vector<unsigned char> pcm;
    Mix_Chunk* chunk = nullptr;  // null: the clip could not be loaded
  };

  struct Mixer;
  /// SDL_mixer's functions, loaded on the first call; null when it is not there.
  static const Mixer* LoadMixer();

  SdlAudioBackend();
  /// Loads the mixer, opens the device and gives it the voices made so far; false with a
  /// log line when that fails.
  bool OpenDevice();
  [[nodiscard]] bool Valid(VoiceId voice, const char* operation) const;
  /// Plays the clip on the channel now, making it first when it is not made.
  void Start(VoiceId voice, const std::shared_ptr<const eg::AudioClip>& clip, bool loop);
  /// The chunk of `clip`, converting it on first use; nullptr when it cannot play.
  Mix_Chunk* ChunkOf(const std::shared_ptr<const eg::AudioClip>& clip);
  /// Converts the clip to the device format into `loaded`; returns the reason on failure.
  [[nodiscard]] std::string Load(Loaded& loaded) const;

  const Mixer* mix_ = nullptr;
  bool open_ = false;
  bool deferred_ = false;  // opens on the second Update
  bool failed_ = false;    // the deferred device did not open
  int updates_ = 0;
  int frequency_ = 0;
  unsigned short format_ = 0;
  int channels_ = 0;
  std::vector<bool> inUse_;  // by channel
  std::vector<bool> muted_;  // by channel, for a device that opens later
  std::map<const eg::AudioClip*, Loaded> clips_;
  /// Voices asked to play a clip that is still being made, and whether they loop.
  struct Waiting {
    std::shared_ptr<const eg::AudioClip> clip;
    bool loop = false;
  };
  std::map<VoiceId, Waiting> waiting_;
};

}  // namespace eg::sdl
