/*
 * Keeps the first component to wake as the camera's source until it is destroyed.
 */
#include "toolkit/CameraInstance.h"

#include "engine/Log.h"

CameraInstance* CameraInstance::instance = nullptr;

eg::Camera* CameraInstance::camera() {
  return instance ? instance->mainCamera.Get() : eg::Camera::main();
}

void CameraInstance::Awake() {
  if (instance) {
    eg::Warn("Warning CameraInstance");
    return;
  }
  instance = this;
}

// The test keeps a rejected duplicate from unregistering the first one.
void CameraInstance::OnDestroy() {
  if (instance == this) instance = nullptr;
}
