#pragma once
// Names the camera that the screen measures of F (FScreen.h) read. One per scene; a second
// one only warns.
// Status: here for the design; the game does not use it (only its tests do).

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"

class CameraInstance : public eg::Behaviour {
 public:
  /// The camera to measure (content).
  eg::Ref<eg::Camera> mainCamera;

  /// The registered instance's mainCamera, or the scene's main camera while none is
  /// registered. Null when that is missing too.
  [[nodiscard]] static eg::Camera* camera();

  /// Registers this component, or logs "Warning CameraInstance" when one is registered
  /// already.
  void Awake() override;
  /// Unregisters it, so a later scene starts clean.
  void OnDestroy() override;

 private:
  static CameraInstance* instance;
};
