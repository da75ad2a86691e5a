/*
 * Picks a crate kind and a random point, then creates the crate and its appear effect at that same
 * point.
 */
#include "battlefield/BounusController.h"

#include "engine/Log.h"
#include "engine/Scene.h"

void BounusController::Awake() {
  instance = this;
}

void BounusController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BounusController::SetContent(std::array<eg::Template, 6> crates, eg::Template appearEffect) {
  bonusCrates = std::move(crates);
  itemAppearEffect = std::move(appearEffect);
}

void BounusController::GenerateBonusCrate() {
  eg::Random& random = scene().random;
  float v = random.Value();
  // A first draw of 0.45 gives crate 5 at once; 0.75 takes a second draw among 0 to 4, the upper
  // bound being excluded.
  getNumbCrate = v <= 0.6f ? 5 : random.Range(0, 5);
  float x = random.Range(-2.8f, 2.8f);
  float y = random.Range(-2.8f, 2.4f);
  eg::Vector3 at{x, y, 0};
  scene().Instantiate(bonusCrates[static_cast<size_t>(getNumbCrate)], at);
  scene().Instantiate(itemAppearEffect, at);
  eg::Log("CREATE BONUS!!!!!");
}
