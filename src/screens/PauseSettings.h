#pragma once
// The one panel that is the pause panel in a battle and the settings panel on the title, and
// its sound and vibration switches. Part of UIController, which documents the handlers; its
// routine and tween run on the controller's scene and end with it.

#include <cstdint>

#include "engine/Routine.h"
#include "engine/Tween.h"

class UIController;

class PauseSettings {
 public:
  explicit PauseSettings(UIController& ui) : ui_(ui) {}

  /// The panel slides in; the battle stops 0.5 s after the click, unless a resume or the way
  /// home came first.
  void ButtonPause();
  /// The battle goes on at once; the panel slides out.
  void ButtonResume();
  /// The panel over the title with only its close button.
  void ButtonSetting();
  void ButtonExitSetting();
  void ButtonTurnOnVolume();
  void ButtonTurnOffVolume();
  void ButtonTurnOnVibrate();
  void ButtonTurnOffVibrate();
  /// Slides the panel out of view over 0.5 s; a pause on its way in is called off.
  void HidePanel();

 private:
  /// Stops time 0.5 s from now when `pause` is still the latest of pauseSerial_.
  eg::Routine waitForPause(uint64_t pause);
  /// Moves the panel in (local Y 21) or out (601) over 0.5 s, in place of any slide running.
  void SlidePanel(bool shown);

  UIController& ui_;
  /// Counts pauses, resumes and homes: a pause's wait stops time only when nothing came after.
  uint64_t pauseSerial_ = 0;
  /// Between a pause click and the moment time stops.
  bool pausing_ = false;
  /// The panel's slide running, or an empty handle.
  eg::Tween slide_;
};
