/*
 * Puts a sound bank and the audio controller on one new object. The bank comes first because the
 * controller's list is filled from its clips, in the bank's order. Samples are made later, on
 * demand or, unless the backend only records, by the bank's worker.
 */
#include "content/SoundContent.h"

#include <string>
#include <vector>

#include "assets/SoundBank.h"
#include "engine/AudioSystem.h"
#include "engine/GameObject.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "services/AudioController.h"

namespace content {

eg::GameObject& AddAudioController(eg::Scene& scene) {
  eg::GameObject& object = scene.CreateObject("AudioController");
  SoundBank& bank = object.AddComponent<SoundBank>(kSoundSampleRate);
  std::vector<AudioController::Sound> sounds;
  for (const SoundBank::Sound& made : bank.sounds()) {
    AudioController::Sound s;
    s.name = std::string(made.name);
    s.loop = made.loop;
    // Both components refer to the same clip, so samples the worker makes serve playback too.
    s.clip = made.clip;
    sounds.push_back(std::move(s));
  }
  object.AddComponent<AudioController>(std::move(sounds));
  // A device will want them soon; a recording backend never reads them.
  if (!dynamic_cast<eg::RecordingAudioBackend*>(&eg::AudioSystem::Of(scene).backend()))
    bank.MakeInBackgroundAfterLaunch();
  return object;
}

}  // namespace content
