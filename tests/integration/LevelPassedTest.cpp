/*
 * Checks that a damaged record of passed levels loses as little as possible. One test hands texts
 * straight to the parser; the others go through a settings table on disk that the fixture hands to
 * a scene before LoadStored runs. Loading damaged data copies it to a fresh key, writes the mended
 * record back and logs one line. Raw SQL access closes the fixture's table first.
 */
#include "game/LevelPassed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "support/TempDir.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(LevelPassedReadTest, KeepsTheLevelsADamagedTextStillNames) {
  struct Case {
    const char* text;
    std::vector<int32_t> levels;
    bool whole;
  };
  // Levels run from 1 to 99 and keep their order, so [3,1,2] is whole as it stands. 2.0 counts as
  // 2, while 3.5, strings and nested values are dropped. A text cut short keeps the numbers before
  // the break, and a repeated key adds its levels. An empty list is whole, but an object without
  // the key is not.
  const Case cases[] = {
      {R"({"listLevelPassed":[1,2,3]})", {1, 2, 3}, true},
      {R"({ "listLevelPassed" : [ 3, 1, 2 ] })", {3, 1, 2}, true},
      {R"({"listLevelPassed":[]})", {}, true},
      {R"({"listLevelPassed":[1,2147483647,99999999999]})", {1}, false},
      {R"({"listLevelPassed":[1,2.0,3.5]})", {1, 2}, false},
      {R"({"listLevelPassed":[1,2,)", {1, 2}, false},
      {R"({"listLevelPassed":[0,1,99,100,-5,"7",null,true,[8],{"a":9}]})", {1, 99}, false},
      {R"({"listLevelPassed":[4]} trailing)", {4}, false},
      {R"({"other":[5],"listLevelPassed":[6]})", {6}, false},
      {R"({"listLevelPassed":[1],"listLevelPassed":[2]})", {1, 2}, false},
      {R"({"listLevelPassed":7})", {}, false},
      {R"([1,2])", {}, false},
      {R"({})", {}, false},
      {"", {}, false},
      {"\xff\xfe garbage", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LevelPassed::Reading reading = LevelPassed::Read(c.text);
    EXPECT_THAT(reading.record.listLevelPassed, ElementsAreArray(c.levels));
    EXPECT_EQ(reading.whole, c.whole);
    // FromJson is the strict reader: it gives no value where Read still rescues some levels.
    EXPECT_EQ(LevelPassed::FromJson(c.text).has_value(), c.whole);
  }
}

struct StoredRecordFixture : testing::Test {
  TempDir dir;
  eg::Scene scene;
  std::optional<eg::SettingsTable> stored;
  // This initializer opens the table, so dir, scene and stored must be declared above it.
  eg::SettingsTable& table = Reopen();

  eg::SettingsTable& Reopen() {
    // The scene lets go before the table is destroyed, and the old table closes before a new one
    // opens the same folder.
    scene.SetSettings(nullptr);
    stored.reset();
    stored.emplace(dir.path());
    scene.SetSettings(&*stored);
    return *stored;
  }
  void SetUp() override { eg::LogSinks::SetEcho(false); }
  void TearDown() override { eg::LogSinks::SetEcho(true); }

  // Stores `sql` as the raw value of "ADD_LEVEL", as another program or a damaged disk might,
  // and opens the table again.
  void StoreRaw(const std::string& sql) {
    stored.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "settings.db").c_str(), &db), SQLITE_OK);
    // The value is spliced in as an SQL literal to keep its kind, which SetString could not do.
    // The upsert lets a second call replace the record mended after the first.
    const std::string statement = "INSERT INTO settings VALUES('ADD_LEVEL', " + sql +
                                  ") ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    Reopen();
  }
};

// Each damage is kept under a key of its own, never over an earlier copy, and the record goes
// on with the levels the damaged text still names.
TEST_F(StoredRecordFixture, EveryDamagedTextIsKeptAndItsLevelsStay) {
  table.SetInt("HighScore", 1200);
  table.SetString("ADD_LEVEL", R"({"listLevelPassed":[1,2,3,2147483647]})");
  eg::LogCapture log;
  EXPECT_THAT(LevelPassed::LoadStored().listLevelPassed, ElementsAre(1, 2, 3));
  EXPECT_THAT(log.lines(), ElementsAre("LevelPassed: stored \"ADD_LEVEL\" could not be read "
                                       "whole; kept it under \"ADD_LEVEL_DAMAGED\" and went on "
                                       "with levels 1, 2, 3"));
  EXPECT_EQ(table.GetString("ADD_LEVEL"), R"({"listLevelPassed":[1,2,3]})");
  EXPECT_EQ(table.GetString("ADD_LEVEL_DAMAGED"), R"({"listLevelPassed":[1,2,3,2147483647]})");

  table.SetString("ADD_LEVEL", R"({"listLevelPassed":[5,6,)");
  // Levels 2 and 3 of the earlier record do not come back: only 5 and 6 are rescued from this
  // text, and level 1 is put in front because it is missing.
  EXPECT_THAT(LevelPassed::LoadStored().listLevelPassed, ElementsAre(1, 5, 6));  // 1 leads
  EXPECT_EQ(table.GetString("ADD_LEVEL_DAMAGED"), R"({"listLevelPassed":[1,2,3,2147483647]})");
  EXPECT_EQ(table.GetString("ADD_LEVEL_DAMAGED_2"), R"({"listLevelPassed":[5,6,)");
  EXPECT_EQ(table.GetInt("HighScore"), 1200);  // nothing else touched

  log.Clear();
  EXPECT_THAT(LevelPassed::LoadStored().listLevelPassed, ElementsAre(1, 5, 6));
  EXPECT_THAT(log.lines(), testing::IsEmpty());  // mended once, quiet after
}

// A record stored as another kind is damage too: logged, copied as it was, and level 1 goes on.
TEST_F(StoredRecordFixture, WrongKindOfRecordIsLoggedAndKept) {
  const std::pair<const char*, const char*> kinds[] = {{"7", "7"}, {"X'01ff'", "X'01FF'"}};
  for (const auto& [sql, quoted] : kinds) {
    SCOPED_TRACE(sql);
    StoreRaw(sql);
    eg::LogCapture log;
    EXPECT_THAT(LevelPassed::LoadStored().listLevelPassed, ElementsAre(1));
    ASSERT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
    // The expected text stops inside the key name, since the second round finds the first copy's
    // key taken and gets a longer one.
    EXPECT_TRUE(
        log.lines()[0].starts_with("LevelPassed: stored \"ADD_LEVEL\" could not be read whole; "
                                   "kept it under \"ADD_LEVEL_DAMAGED"))
        << log.lines()[0];
    EXPECT_EQ(stored->GetString("ADD_LEVEL"), R"({"listLevelPassed":[1]})");
  }
  stored.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "settings.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  // quote() shows the stored kind: an integer gives 7, where the text would give '7'. The shorter
  // key sorts first, so the copies come in the order they were made.
  sqlite3_prepare_v2(db,
                     "SELECT quote(value) FROM settings WHERE key LIKE 'ADD_LEVEL_DAMAGED%' "
                     "ORDER BY key",
                     -1, &statement, nullptr);
  std::vector<std::string> copies;
  // Each text is copied at once, as SQLite's pointer is good only until the next step or the
  // finalize.
  while (sqlite3_step(statement) == SQLITE_ROW)
    copies.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  EXPECT_THAT(copies, ElementsAre("7", "X'01FF'"));
}

}  // namespace
