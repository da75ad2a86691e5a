/*
 * Holds the scene's audio backend, updates it at each frame's end and supplies a recording one
 * when none was given.
 */
#include "engine/AudioSystem.h"

#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"

namespace eg {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  // Replacing null here lets backend() and FrameEnd dereference without a check.
  if (!backend_) backend_ = std::make_unique<RecordingAudioBackend>();
}

void AudioSystem::FrameEnd(float /*dt*/) {
  backend_->Update();
}

AudioSystem& AudioSystem::Of(Scene& scene) {
  if (AudioSystem* system = scene.GetSystem<AudioSystem>()) return *system;
  return scene.AddSystem<AudioSystem>(std::make_unique<RecordingAudioBackend>());
}

}  // namespace eg
