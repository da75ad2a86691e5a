#pragma once
// What plays the audio sources: SDL's audio device in the game, a recorder in tests and
// headless runs. One voice per source; a voice plays one clip at a time.

#include <memory>

#include "engine/AudioClip.h"

namespace eg {

class AudioBackend {
 public:
  /// A voice of the backend, one per audio source.
  using VoiceId = int;

  virtual ~AudioBackend() = default;

  /// A new silent voice, unmuted. Ids of released voices may be handed out again.
  [[nodiscard]] virtual VoiceId CreateVoice() = 0;
  /// Stops the voice and gives it back.
  virtual void ReleaseVoice(VoiceId voice) = 0;
  /// Plays `clip` on the voice from its first sample, cutting off whatever it played before;
  /// with `loop` it repeats until stopped. A muted voice plays on silently.
  virtual void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop) = 0;
  /// Stops the voice; stopping a silent voice does nothing.
  virtual void Stop(VoiceId voice) = 0;
  /// Silences or restores the voice without stopping it.
  virtual void SetMute(VoiceId voice, bool mute) = 0;
  /// Whether the voice is playing (a one-shot stops by itself at its end on a real device).
  [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Once a frame: a backend that waits for clips made in the background starts them here.
  virtual void Update() {}
};

}  // namespace eg
