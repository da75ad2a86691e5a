/*
 * Multiplies a small z turn, scaled by frame time, into the local rotation every update.
 */
#include "combat/AutoRotate.h"

#include "engine/Scene.h"

namespace {

constexpr float kDegreesPerSecond = -90;

}  // namespace

void AutoRotate::Update() {
  eg::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() *
                     eg::Rotation::Euler(0, 0, kDegreesPerSecond * scene().time.deltaTime));
}
