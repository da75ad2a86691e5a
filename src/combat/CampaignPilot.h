#pragma once
// With the bot at the controls, carries on through the whole game: presses the next-level
// button on a won tally and the restart button on a lost one, once each has shown for a moment,
// as a player would.

#include "engine/Behaviour.h"

class CampaignPilot : public eg::Behaviour {
 public:
  /// Seconds (unscaled) a button must have been pressable before it is pressed.
  float pressDelay = 0.5f;

  void Update() override;

  /// The highest level in the stored passed-levels record; 1 before any.
  [[nodiscard]] static int HighestReachedLevel();

 private:
  float shownFor_ = 0;
};
