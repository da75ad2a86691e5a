#pragma once
// The battle screen's side panels and controls: the panel areas fitted between the field and
// the screen edges, the panels sliding in with their smoke, the joystick turned into the
// tank's four direction flags, the fire button, the sensitivity buttons and the enemy counters.
// Part of UIController, which documents the handlers; its routines run on the controller.

#include "engine/Routine.h"
#include "engine/Screen.h"

class UIController;

class HudControls {
 public:
  /// The width and height, in canvas units, a side panel's controls are laid out for; they are
  /// scaled to fit the panel's area (down on narrow screens, up a little on wide ones). A
  /// narrow column, so that on a 4:3 screen the texts still stand 14 px high at 800 × 600.
  static constexpr float kDesignWidth = 160;
  static constexpr float kDesignHeight = 620;

  explicit HudControls(UIController& ui) : ui_(ui) {}

  /// The side-panel areas from the screen edges to the field's edges, the panels filling them,
  /// their controls scaled to fit. Again whenever the screen changes shape.
  void FitSidePanels();
  /// The joystick each frame: the tank's direction flags with the stored dead zone, and the
  /// joystick shown only while a tank exists.
  void Update();

  void EnemyCountText();
  void ButtonShoot();
  void ButtonMinusSensitivity();
  void ButtonPlusSensitivity();
  /// The side panels slide into their areas over 0.8 s; the curtains take the width that
  /// covers the field on this screen shape.
  void ConnectLeftControll();
  void ConnectRightControll();
  /// The side panels in their areas at once.
  void PlaceControlls();
  /// The side panels slide out of the screen over 0.5 s (back to the title).
  void DisconnectControlls();
  /// "smoke" 1.3 s from now, as the panels land.
  eg::Routine waitForSmokeSound();

 private:
  void Connect(bool left);
  /// The curtain width that covers the field on this screen shape.
  void FitCurtains();
  /// The smoke puffs 0.8 s from now.
  eg::Routine waitForInitSmokeEffect();
  /// Shows the sensitivity after a change.
  void ShowSensitivity();

  UIController& ui_;
  /// The screen size, in pixels, the panels were last fitted for.
  eg::Screen fittedFor_{0, 0};
};
