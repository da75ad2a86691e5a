#pragma once
// A component that plays one clip at a time through the scene's audio backend, on a voice of
// its own.

#include <memory>

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace eg {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  /// Stops and gives back its voice.
  ~AudioSource() override;

  /// The clip Play starts; shared with whoever else holds it.
  std::shared_ptr<const AudioClip> clip;
  /// Read when Play starts: the clip repeats until Stop.
  bool loop = false;

  /// Starts the clip from its beginning, cutting off the current play (a playing clip
  /// restarts). Without a clip it logs and does nothing.
  void Play();
  void Stop();
  /// A muted source goes on playing silently; unmuting makes it heard again.
  void SetMute(bool mute);
  [[nodiscard]] bool mute() const { return mute_; }
  /// Asks the backend; on a real device a one-shot stops being played at its end.
  [[nodiscard]] bool isPlaying() const;

  /// The voice of this source in the scene's backend; it is taken on first use.
  [[nodiscard]] AudioBackend::VoiceId voice();

 private:
  AudioBackend& Backend();

  AudioBackend* backend_ = nullptr;  // owned by the scene's AudioSystem, which outlives objects
  AudioBackend::VoiceId voice_ = -1;
  bool mute_ = false;
};

}  // namespace eg
