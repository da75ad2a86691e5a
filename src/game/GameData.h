#pragma once
// The game's own stored keys: first-launch values and one small read or write per key. It keeps
// no copies; every call goes to the scene's settings table at once.

#include <string>

#include "engine/Behaviour.h"

class GameData : public eg::Behaviour {
 public:
  /// The first copy; it survives scene changes, and a later copy destroys itself.
  static inline GameData* instance = nullptr;

  /// Writes the first-launch value of every key not yet stored, in one transaction.
  void Awake() override;
  void OnDestroy() override;

  // Every call below reads or writes the settings table of the current scene at once, so one
  // must be current and have a table; absent keys read 0.

  /// Adds `level` to the stored bullet level; the caller keeps it within 1 to 3.
  static void PlusLevelBullet(int level);
  /// Back to bullet level 1, at every level start and restart.
  static void ResetLevelBullet();
  /// The player's bullet level, 1 to 3 ("CountLevel").
  static int GetLevelBullet();
  /// Stores `score` as the high score, whatever the stored one.
  static void SetNewHighScore(int score);
  static int GetHighScore();
  /// Sound is stored 0 for on and 1 for off ("Sound").
  static void SaveVolumeOn();
  static void SaveVolumeOff();
  /// 0 on, 1 off; another value (a hand-edited table) means neither.
  static int GetVolume();
  /// Vibration is stored 0 for on and 1 for off ("Vibrate").
  static void SaveVibrateOn();
  static void SaveVibrateOff();
  /// 0 on, 1 off; another value means neither.
  static int GetVibrate();
  /// The sensitivity shown on the settings panel, 1 to 5 ("Sensitivity"); the callers keep
  /// the range.
  static void PlusSensitivity(int numb);
  static void MinusSensitivity(int numb);
  static int GetSensitivity();
  /// The joystick's dead zone as a fraction of its reach ("SensitivityReal", 0.3 at first
  /// launch): an axis at or below it counts as still. A higher sensitivity is a smaller zone.
  static void PlusSensitivityReal(float numb);
  static void MinusSensitivityReal(float numb);
  static float GetSensitivityReal();

 private:
  void MakeSingleInstance();
  /// Stores the first-launch values; a key missing on a later launch is put back and logged.
  void IsGameStartedFirstTime();

  // The stored keys.
  static inline const std::string FIRST_TIME = "IsGameStartedFirstTime";
  static inline const std::string COUNT_LEVEL_BULLET = "CountLevel";
  static inline const std::string HIGH_SCORE = "HighScore";
  static inline const std::string SOUND = "Sound";
  static inline const std::string VIBRATE = "Vibrate";
  static inline const std::string SENSITIVITY = "Sensitivity";
  static inline const std::string SENSITIVITY_REAL = "SensitivityReal";
};
