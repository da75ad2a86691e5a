#pragma once
// Starts a level from the command line the way a level button does, once the scene's own
// start-up (launch sounds, the screens) has run.

#include "engine/Behaviour.h"

class LevelLauncher : public eg::Behaviour {
 public:
  explicit LevelLauncher(int level) : level_(level) {}

  /// Runs after the start-up hooks of every object made before it.
  void Start() override;

 private:
  int level_;
};
