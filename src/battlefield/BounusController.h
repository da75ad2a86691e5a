#pragma once
// Places a power-up crate at a random spot when a bonus tank is destroyed.

#include <array>

#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"

class BounusController : public eg::Behaviour {
 public:
  /// The live controller; set at creation.
  static inline BounusController* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  /// Creates one crate: index 5 with probability 0.6, each of 0 to 4 with 0.08.
  void GenerateBonusCrate();

  /// Content: the six crates and the effect shown where one appears.
  void SetContent(std::array<eg::Template, 6> crates, eg::Template appearEffect);
  [[nodiscard]] int lastCrate() const { return getNumbCrate; }

 private:
  std::array<eg::Template, 6> bonusCrates;
  eg::Template itemAppearEffect;
  int getNumbCrate = 0;
};
