#pragma once
// Places a power-up crate at a random spot when a bonus tank is destroyed.

#include <array>

#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"

class BounusController : public eg::Behaviour {
 public:
  /// The live controller; set at creation (a later one takes over), cleared when it goes.
  static inline BounusController* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  /// Creates one crate with the appear effect: index 5 with probability 0.6, each of 0 to 4
  /// with 0.08. It lands at a uniform point of x in [-2.8, 2.8], y in [-2.8, 2.4] (world
  /// units, bounds included), without parent. Three or four draws of the scene's generator.
  /// An unset crate template is logged and nothing appears.
  void GenerateBonusCrate();

  /// Content: the six crates (CrateTemplateList's order) and the effect shown where one
  /// appears.
  void SetContent(std::array<eg::Template, 6> crates, eg::Template appearEffect);
  /// The index of the last crate made, 0 to 5; 0 before the first.
  [[nodiscard]] int lastCrate() const { return getNumbCrate; }

 private:
  std::array<eg::Template, 6> bonusCrates;
  eg::Template itemAppearEffect;
  int getNumbCrate = 0;
};
