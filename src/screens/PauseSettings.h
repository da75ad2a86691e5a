#pragma once
// The one panel that is the pause panel in a battle and the settings panel on the title, and
// its sound and vibration switches.

#include <cstdint>

#include "engine/Routine.h"
#include "engine/Tween.h"

class UIController;

class PauseSettings {
 public:
  explicit PauseSettings(UIController& ui) : ui_(ui) {}

  /// The panel slides in; the battle stops 0.5 s after the click.
  void ButtonPause();
  /// The battle goes on at once; the panel slides out.
  void ButtonResume();
  void ButtonSetting();
  void ButtonExitSetting();
  void ButtonTurnOnVolume();
  void ButtonTurnOffVolume();
  void ButtonTurnOnVibrate();
  void ButtonTurnOffVibrate();
  /// Slides the panel out of view; a pause on its way in is called off.
  void HidePanel();

 private:
  eg::Routine waitForPause(uint64_t pause);
  void SlidePanel(bool shown);

  UIController& ui_;
  /// Counts pauses, resumes and homes: a pause's wait stops time only when nothing came after.
  uint64_t pauseSerial_ = 0;
  /// Between a pause click and the moment time stops.
  bool pausing_ = false;
  eg::Tween slide_;
};
