#pragma once
// The scene's audio: owns the backend every audio source of the scene plays through.

#include <memory>

#include "engine/AudioBackend.h"
#include "engine/SceneSystem.h"

namespace eg {

class Scene;

class AudioSystem : public SceneSystem {
 public:
  /// Takes the backend; it lives until the scene's systems go, after every object.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

  [[nodiscard]] AudioBackend& backend() const { return *backend_; }
  /// Lets the backend start what waited for its clip.
  void FrameEnd(float dt) override;

  /// The scene's audio system; a scene that has none gets one with a recording backend, so
  /// headless runs and tests play silently.
  [[nodiscard]] static AudioSystem& Of(Scene& scene);

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace eg
