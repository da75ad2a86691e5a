/*
 * Reads and writes the game's persistent values through the current scene's settings table, which
 * is looked up afresh on each call, so no table is held across a scene change. Awake settles which
 * copy is the instance and then fills in missing keys. The static accessors do not touch the
 * instance, but they count on that seeding for sensible first values. The plus and minus calls
 * read the stored number, adjust it and write it back without clamping.
 */
#include "game/GameData.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"

namespace {

eg::SettingsTable& Table() {
  return eg::Scene::Current().settings();
}

}  // namespace

void GameData::Awake() {
  MakeSingleInstance();
  // Runs in a later copy too, since the outcome of the call above is not checked; keys already
  // stored are skipped.
  IsGameStartedFirstTime();
}

void GameData::OnDestroy() {
  // Only the registered copy clears the pointer, so a duplicate being destroyed leaves the
  // surviving one reachable.
  if (instance == this) instance = nullptr;
}

void GameData::MakeSingleInstance() {
  Behaviour::MakeSingleInstance(instance);
}

void GameData::IsGameStartedFirstTime() {
  eg::SettingsTable& t = Table();
  // Taken before the batch, because FIRST_TIME is the first key written there; asked inside the
  // loop, it could make the remaining keys of a true first launch look lost and be logged.
  const bool started = t.HasKey(FIRST_TIME);
  const std::pair<const std::string&, eg::SettingValue> firstLaunch[] = {
      {FIRST_TIME, 0}, {COUNT_LEVEL_BULLET, 1}, {HIGH_SCORE, 0},         {SOUND, 0},
      {VIBRATE, 0},    {SENSITIVITY, 1},        {SENSITIVITY_REAL, 0.3f}};
  // One transaction, so a kill part-way leaves all of them or none; a key lost any other way
  // is put back at the next start, since a missing dead zone would read 0.
  t.Batch([&] {
    for (const auto& [key, value] : firstLaunch) {
      if (t.HasKey(key)) continue;
      if (started) eg::Log("GameData: \"" + key + "\" was missing; set to its first-launch value");
      t.Set(key, value);
    }
  });
}

void GameData::PlusLevelBullet(int level) {
  Table().SetInt(COUNT_LEVEL_BULLET, GetLevelBullet() + level);
}
void GameData::ResetLevelBullet() {
  Table().SetInt(COUNT_LEVEL_BULLET, 1);
}
int GameData::GetLevelBullet() {
  return Table().GetInt(COUNT_LEVEL_BULLET);
}

void GameData::SetNewHighScore(int score) {
  Table().SetInt(HIGH_SCORE, score);
}
int GameData::GetHighScore() {
  return Table().GetInt(HIGH_SCORE);
}

void GameData::SaveVolumeOn() {
  Table().SetInt(SOUND, 0);
}
void GameData::SaveVolumeOff() {
  Table().SetInt(SOUND, 1);
}
int GameData::GetVolume() {
  return Table().GetInt(SOUND);
}

void GameData::SaveVibrateOn() {
  Table().SetInt(VIBRATE, 0);
}
void GameData::SaveVibrateOff() {
  Table().SetInt(VIBRATE, 1);
}
int GameData::GetVibrate() {
  return Table().GetInt(VIBRATE);
}

void GameData::PlusSensitivity(int numb) {
  Table().SetInt(SENSITIVITY, GetSensitivity() + numb);
}
void GameData::MinusSensitivity(int numb) {
  Table().SetInt(SENSITIVITY, GetSensitivity() - numb);
}
int GameData::GetSensitivity() {
  return Table().GetInt(SENSITIVITY);
}

void GameData::PlusSensitivityReal(float numb) {
  Table().SetFloat(SENSITIVITY_REAL, GetSensitivityReal() + numb);
}
void GameData::MinusSensitivityReal(float numb) {
  Table().SetFloat(SENSITIVITY_REAL, GetSensitivityReal() - numb);
}
float GameData::GetSensitivityReal() {
  return Table().GetFloat(SENSITIVITY_REAL);
}
