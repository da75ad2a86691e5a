#pragma once
// With the bot at the controls, carries on through the whole game: presses the next-level
// button on a won tally and the restart button on a lost one, once each has shown for a moment,
// as a player would.

#include "engine/Behaviour.h"

class CampaignPilot : public eg::Behaviour {
 public:
  /// Seconds (unscaled) a button must have been pressable before it is pressed.
  float pressDelay = 0.5f;

  /// Clicks the next-level or restart button once it has been active and interactable for
  /// pressDelay; the delay counts again from 0 after each press.
  void Update() override;

  /// The highest level in the stored passed-levels record; 1 before any. A damaged record is
  /// mended first (what can be read is kept, the original copied aside).
  [[nodiscard]] static int HighestReachedLevel();

 private:
  float shownFor_ = 0;
};
