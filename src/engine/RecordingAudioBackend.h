#pragma once
// An audio backend that plays nothing and remembers what each voice was asked to do: the
// backend of tests and headless runs.

#include <map>
#include <memory>

#include "engine/AudioBackend.h"

namespace eg {

class RecordingAudioBackend : public AudioBackend {
 public:
  /// What one voice was last asked to do, and how often.
  struct VoiceState {
    std::shared_ptr<const AudioClip> clip;  ///< the clip of the last Play, or none
    bool loop = false;                      ///< the loop flag of the last Play
    bool playing = false;  ///< played and not stopped since (a one-shot never ends here)
    bool muted = false;
    int plays = 0;  ///< Play calls, restarts included
    int stops = 0;  ///< Stop calls
  };

  [[nodiscard]] VoiceId CreateVoice() override;
  void ReleaseVoice(VoiceId voice) override;
  void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetMute(VoiceId voice, bool mute) override;
  [[nodiscard]] bool IsPlaying(VoiceId voice) const override;

  /// The state of a live voice, or nullptr for an unknown or released one.
  [[nodiscard]] const VoiceState* State(VoiceId voice) const;
  /// Voices created and not yet released.
  [[nodiscard]] size_t voiceCount() const { return voices_.size(); }
  /// Whether the voice is playing and not muted.
  [[nodiscard]] bool IsAudible(VoiceId voice) const;

 private:
  VoiceState* Find(VoiceId voice);

  std::map<VoiceId, VoiceState> voices_;
  VoiceId nextVoice_ = 0;
};

}  // namespace eg
