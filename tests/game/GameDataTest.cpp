/*
 * Checks the stored settings and the passed-levels record against a real settings table kept in a
 * temporary directory. The fixture builds a scene holding one GameData object, so the first-launch
 * values are in the table before a test body starts. GameData's static calls and LevelPassed's
 * load and store then work on that table, and the tests read results back through the getters or
 * as raw text by key. Limits on sensitivity and bullet level are applied by the calling code here,
 * before the stored operation is invoked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "game/GameData.h"
#include "game/LevelPassed.h"
#include "support/TempDir.h"

namespace {

// Member order matters: the table takes its path from dir, and the scene is handed a pointer to
// the table. Destruction runs in reverse, so the scene goes first and the directory last.
struct GameDataFixture : testing::Test {
  TempDir dir;
  eg::SettingsTable table{dir.path()};
  eg::Scene scene;

  void SetUp() override {
    // The settings must be attached before Build, because GameData writes its first-launch values
    // while the scene comes up.
    scene.SetSettings(&table);
    scene.Build([](eg::Scene& s) { s.CreateObject("GameData").AddComponent<GameData>(); });
  }

  // The settings buttons' rules around the stored operations.
  static void PressSensitivityPlus() {
    // The whole-number level climbs as the real value falls: level 1 pairs with 0.3 and level 5
    // with 0.3 - 4 * 0.035 = 0.16. Both change under one guard so that they stay in step.
    if (GameData::GetSensitivity() <= 4) {
      GameData::PlusSensitivity(1);
      GameData::MinusSensitivityReal(0.035f);
    }
  }
  static void PressSensitivityMinus() {
    if (GameData::GetSensitivity() >= 2) {
      GameData::MinusSensitivity(1);
      GameData::PlusSensitivityReal(0.035f);
    }
  }
};

}  // namespace

TEST_F(GameDataFixture, FreshInstallHoldsExactlyTheFirstLaunchValues) {
  std::vector<std::string> keys;
  for (const auto& e : table.All()) keys.push_back(e.key);
  // ElementsAre checks order and completeness, so an additional first-launch key fails here as
  // well as a lost one.
  EXPECT_THAT(keys, testing::ElementsAre("CountLevel", "HighScore", "IsGameStartedFirstTime",
                                         "Sensitivity", "SensitivityReal", "Sound", "Vibrate"));
  EXPECT_EQ(GameData::GetLevelBullet(), 1);
  EXPECT_EQ(GameData::GetHighScore(), 0);
  EXPECT_EQ(GameData::GetVolume(), 0);
  EXPECT_EQ(GameData::GetVibrate(), 0);
  EXPECT_EQ(GameData::GetSensitivity(), 1);
  EXPECT_EQ(GameData::GetSensitivityReal(), 0.3f);
  // The passed-levels text is absent until a record is first stored.
  EXPECT_FALSE(table.HasKey("ADD_LEVEL"));
}

TEST_F(GameDataFixture, FirstLaunchValuesAreWrittenOnceAndASecondCopyRemovesItself) {
  // 700 differs from the first-launch score of 0, so a second run of the initial writes would show
  // up as a reset.
  GameData::SetNewHighScore(700);
  GameData* first = GameData::instance;
  eg::GameObject& second = scene.CreateObject("GameData");
  second.AddComponent<GameData>();
  // The duplicate is gone after one frame, leaving a single untagged object and the instance
  // pointer unchanged.
  scene.Frame(eg::Scene::kHeadlessFrame);
  EXPECT_EQ(GameData::instance, first);
  EXPECT_EQ(scene.FindGameObjectsWithTag("Untagged").size(), 1u);
  EXPECT_EQ(GameData::GetHighScore(), 700);  // the marker was found: nothing rewritten
}

TEST_F(GameDataFixture, SensitivitySteppingKeepsItsBoundsAndReturnsExactly) {
  // Starting from 1, four presses take effect and the fifth is refused because 5 is above the
  // limit of 4.
  for (int i = 0; i < 5; ++i) PressSensitivityPlus();
  EXPECT_EQ(GameData::GetSensitivity(), 5);
  EXPECT_NEAR(GameData::GetSensitivityReal(), 0.16f, 1e-6f);
  const float atFive = GameData::GetSensitivityReal();
  PressSensitivityPlus();  // a sixth press changes nothing
  EXPECT_EQ(GameData::GetSensitivityReal(), atFive);
  for (int i = 0; i < 4; ++i) PressSensitivityMinus();
  EXPECT_EQ(GameData::GetSensitivity(), 1);
  // Repeated float steps can leave a rounding remainder, so this exact comparison demands that
  // four steps down and four up restore the very same value.
  EXPECT_EQ(GameData::GetSensitivityReal(), 0.3f);  // exactly, not nearly
  PressSensitivityMinus();
  EXPECT_EQ(GameData::GetSensitivity(), 1);
  EXPECT_EQ(GameData::GetSensitivityReal(), 0.3f);
}

TEST_F(GameDataFixture, BulletLevelRisesToThreeAndResets) {
  // The guard lets 1 become 2 and 2 become 3; the third pickup finds 3 and adds nothing.
  for (int pickups = 0; pickups < 3; ++pickups)
    if (GameData::GetLevelBullet() <= 2) GameData::PlusLevelBullet(1);
  EXPECT_EQ(GameData::GetLevelBullet(), 3);
  GameData::ResetLevelBullet();
  EXPECT_EQ(GameData::GetLevelBullet(), 1);
}

TEST_F(GameDataFixture, SoundAndVibrationSwitches) {
  GameData::SaveVolumeOff();
  GameData::SaveVibrateOff();
  // The stored numbers are inverted flags: 1 means off and 0 means on, which is why a fresh table
  // reads 0 for both.
  EXPECT_EQ(GameData::GetVolume(), 1);
  EXPECT_EQ(GameData::GetVibrate(), 1);
  GameData::SaveVolumeOn();
  GameData::SaveVibrateOn();
  EXPECT_EQ(GameData::GetVolume(), 0);
  EXPECT_EQ(GameData::GetVibrate(), 0);
}

TEST_F(GameDataFixture, PassedLevelsTextIsCompactAndAppendsDuplicates) {
  LevelPassed record;
  record.listLevelPassed = {1, 2, 3};
  EXPECT_EQ(record.ToJson(), R"({"listLevelPassed":[1,2,3]})");
  EXPECT_EQ(LevelPassed{}.ToJson(), R"({"listLevelPassed":[]})");

  record.listLevelPassed = {1};
  record.Store();
  EXPECT_EQ(table.GetString("ADD_LEVEL"), R"({"listLevelPassed":[1]})");
  // Finishing level 4 twice appends 5 twice.
  record.listLevelPassed.push_back(5);
  record.listLevelPassed.push_back(5);
  record.Store();
  EXPECT_THAT(LevelPassed::LoadStored().listLevelPassed, testing::ElementsAre(1, 5, 5));
}

TEST_F(GameDataFixture, PassedLevelsReaderTakesTheFormBackAndRejectsOthers) {
  // Spaces between tokens are accepted, and the levels keep their written order instead of being
  // sorted.
  auto read = LevelPassed::FromJson(R"({ "listLevelPassed" : [ 3, 1, 2 ] })");
  ASSERT_TRUE(read);
  EXPECT_THAT(read->listLevelPassed, testing::ElementsAre(3, 1, 2));
  // The rejected forms cover empty and cut-off text, a wrong outer type, a non-array value,
  // non-integer elements, a missing key, and 4294967296, which is 2^32 and does not fit in 32
  // bits.
  for (const char* bad :
       {"", "{", "[1,2]", R"({"listLevelPassed":7})", R"({"listLevelPassed":[1,"2"]})",
        R"({"listLevelPassed":[1.5]})", R"({"listLevelPassed":[4294967296]})", R"({"other":[1]})"})
    EXPECT_FALSE(LevelPassed::FromJson(bad)) << bad;
}

TEST_F(GameDataFixture, DamagedPassedLevelsTextIsKeptAndPlayGoesOnWithItsLevels) {
  GameData::SetNewHighScore(1200);
  // The text stops after a comma, so strict parsing fails although 1 and 2 are still readable.
  table.SetString("ADD_LEVEL", R"({"listLevelPassed":[1,2,)");
  eg::LogCapture log;
  LevelPassed record = LevelPassed::LoadStored();
  EXPECT_THAT(record.listLevelPassed, testing::ElementsAre(1, 2));
  // The damaged original is copied to its own key before the main key is replaced by the repaired
  // text. That repair is what lets the next load parse normally and log nothing further.
  EXPECT_EQ(table.GetString("ADD_LEVEL_DAMAGED"), R"({"listLevelPassed":[1,2,)");
  EXPECT_EQ(table.GetString("ADD_LEVEL"), R"({"listLevelPassed":[1,2]})");
  EXPECT_EQ(GameData::GetHighScore(), 1200);  // nothing else lost
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(LevelPassed::LoadStored().listLevelPassed.empty());  // no second complaint
  EXPECT_EQ(log.lines().size(), 1u);
}
