#pragma once
// The game's own stored keys: first-launch values and one small read or write per key. It keeps
// no copies; every call goes to the scene's settings table at once.

#include <string>

#include "engine/Behaviour.h"

class GameData : public eg::Behaviour {
 public:
  /// The first copy; it survives scene changes.
  static inline GameData* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  static void PlusLevelBullet(int level);
  static void ResetLevelBullet();
  static int GetLevelBullet();
  static void SetNewHighScore(int score);
  static int GetHighScore();
  static void SaveVolumeOn();
  static void SaveVolumeOff();
  static int GetVolume();
  static void SaveVibrateOn();
  static void SaveVibrateOff();
  static int GetVibrate();
  static void PlusSensitivity(int numb);
  static void MinusSensitivity(int numb);
  static int GetSensitivity();
  static void PlusSensitivityReal(float numb);
  static void MinusSensitivityReal(float numb);
  static float GetSensitivityReal();

 private:
  void MakeSingleInstance();
  void IsGameStartedFirstTime();

  static inline const std::string FIRST_TIME = "IsGameStartedFirstTime";
  static inline const std::string COUNT_LEVEL_BULLET = "CountLevel";
  static inline const std::string HIGH_SCORE = "HighScore";
  static inline const std::string SOUND = "Sound";
  static inline const std::string VIBRATE = "Vibrate";
  static inline const std::string SENSITIVITY = "Sensitivity";
  static inline const std::string SENSITIVITY_REAL = "SensitivityReal";
};
