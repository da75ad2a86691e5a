/*
 * Keeps one record per voice in a map and answers queries from it alone. Commands look a voice up
 * through Find, which warns about an unknown id and leaves them without effect; queries use State,
 * which stays silent.
 */
#include "engine/RecordingAudioBackend.h"

#include <string>

#include "engine/Log.h"

namespace eg {

AudioBackend::VoiceId RecordingAudioBackend::CreateVoice() {
  // Ids count up and are not taken again after a release, so a stale id cannot reach a newer
  // voice.
  VoiceId id = nextVoice_++;
  voices_[id] = {};
  return id;
}

void RecordingAudioBackend::ReleaseVoice(VoiceId voice) {
  voices_.erase(voice);
}

void RecordingAudioBackend::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                                 bool loop) {
  VoiceState* v = Find(voice);
  if (!v) return;
  // The mute flag is left alone, so a muted voice stays inaudible through a restart.
  v->clip = clip;
  v->loop = loop;
  v->playing = true;
  ++v->plays;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  VoiceState* v = Find(voice);
  if (!v) return;
  v->playing = false;
  ++v->stops;
}

void RecordingAudioBackend::SetMute(VoiceId voice, bool mute) {
  if (VoiceState* v = Find(voice)) v->muted = mute;
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
  const VoiceState* v = State(voice);
  return v && v->playing;
}

bool RecordingAudioBackend::IsAudible(VoiceId voice) const {
  const VoiceState* v = State(voice);
  return v && v->playing && !v->muted;
}

const RecordingAudioBackend::VoiceState* RecordingAudioBackend::State(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

RecordingAudioBackend::VoiceState* RecordingAudioBackend::Find(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) return &it->second;
  Warn("Audio: no voice " + std::to_string(voice));
  return nullptr;
}

}  // namespace eg
