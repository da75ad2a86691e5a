#include "content/SoundContent.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/SoundSynth.h"
#include "engine/AudioClip.h"
#include "engine/Scene.h"
#include "services/AudioController.h"

eg::GameObject& AddAudioController(eg::Scene& scene) {
  std::vector<AudioController::Sound> sounds;
  for (std::string_view name : eg::SoundNames()) {
    eg::SoundClip made = eg::SynthesizeSound(name, kSoundSampleRate);
    AudioController::Sound s;
    s.name = std::string(name);
    s.loop = made.loop;
    s.clip = std::make_shared<const eg::AudioClip>(eg::AudioClip{
        std::move(made.name), made.sampleRate, made.channels, std::move(made.samples)});
    sounds.push_back(std::move(s));
  }
  eg::GameObject& object = scene.CreateObject("AudioController");
  object.AddComponent<AudioController>(std::move(sounds));
  return object;
}
