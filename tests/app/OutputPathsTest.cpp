/*
 * Checks which paths may receive an output when a data folder holds the player's stores, and how
 * such an output is opened. Each test starts from a fresh scratch tree: a data folder with one
 * real store in it and an empty out folder, from which links and respelled paths lead back into
 * data. Resolving a path, refusing it and opening it are tested apart, because a name that passed
 * the check can still be replaced before the file is opened.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "app/OutputPaths.h"
#include "engine/OutputFile.h"
#include "services/StoreFiles.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct OutputPathsTest : testing::Test {
  // Must stay declared before data and out, whose initialisers read its path.
  TempDir scratch;
  fs::path data = scratch.path() / "data";
  fs::path out = scratch.path() / "out";

  void SetUp() override {
    fs::create_directories(data);
    fs::create_directories(out);
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test body runs.
    std::ofstream(data / "settings.db") << "stored";
  }
  void Link(const fs::path& target, const fs::path& link) { fs::create_symlink(target, link); }
};

TEST_F(OutputPathsTest, LinksAreFollowedEvenWhenTheyNameNothingYet) {
  // The target does not exist, so it can only be learned from the link itself; relative then adds
  // a second hop, its target counted from the link's own folder.
  Link(data / "settings.db-wal", out / "dangling");
  Link("dangling", out / "relative");
  Link(data, out / "folder");
  EXPECT_EQ(OutputPaths::Resolve(out / "relative").value(), data / "settings.db-wal");
  // The order matters here: following folder first makes .. the scratch folder, giving data/x,
  // while cancelling folder/.. as text would give out/data/x.
  EXPECT_EQ(OutputPaths::Resolve(out / "folder" / ".." / "data" / "x").value(), data / "x");
  EXPECT_EQ(OutputPaths::Resolve(out / "folder" / "missing" / "y").value(), data / "missing" / "y");
  Link("loop", out / "loop");
  EXPECT_FALSE(OutputPaths::Resolve(out / "loop").ok());
}

// Every store, every companion, every way of naming one: refused, and nothing written.
TEST_F(OutputPathsTest, EveryStoreFileIsRefusedUnderAnyName) {
  const char* const companions[] = {"",      "-wal",     "-shm",       "-journal",
                                    ".lock", ".pending", ".damaged-3", ".damaged-3-wal"};
  // A hard link has no target to follow and an unrelated name, so only the identity of the file
  // ties it to the store.
  fs::create_hard_link(data / "settings.db", out / "hard");
  Link(data, out / "folder");
  fs::create_directories(data / "analytics.db");  // a folder where a store should be
  int n = 0;
  for (std::string_view store : StoreFiles::Names()) {
    for (const char* companion : companions) {
      const std::string name = std::string(store) + companion;
      const fs::path link = out / ("link" + std::to_string(n++));
      Link(data / name, link);
      for (const fs::path& path : {data / name, data / "." / name, out / ".." / "data" / name, link,
                                   out / "folder" / name}) {
        SCOPED_TRACE(path);
        const auto refusal = OutputPaths::Refusal(path, data);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_NE(refusal->find("would destroy the player's progress"), std::string::npos);
      }
    }
  }
  for (const fs::path& path : {out / "hard", data / "analytics.db" / "inside.json"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(OutputPaths::Refusal(path, data).has_value());
  }
  EXPECT_TRUE(OutputPaths::Refusal("", data).has_value());
  EXPECT_TRUE(OutputPaths::Refusal(out, data).has_value());  // a folder
}

TEST_F(OutputPathsTest, OtherFilesBesideTheStoresMayBeWritten) {
  // Sharing a beginning with a store's name is not enough for refusal; the rest must be a known
  // companion ending.
  for (const char* name : {"settings.db.png", "trace.jsonl", "settings.dbx", "analytics"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(OutputPaths::Refusal(data / name, data).has_value());
  }
  EXPECT_FALSE(OutputPaths::Refusal(out / "settings.db", data).has_value());
  EXPECT_FALSE(OutputPaths::Refusal("/dev/null", data).has_value());
}

// A link put at the checked name afterwards is not followed when the output is opened.
TEST_F(OutputPathsTest, AnOutputIsNeverOpenedThroughALinkAtItsName) {
  Link(data / "settings.db", out / "swapped");
  // Cleared so that the ELOOP below can only come from this call.
  errno = 0;
  EXPECT_EQ(eg::OpenOutputFile(out / "swapped"), nullptr);
  EXPECT_EQ(errno, ELOOP);
  std::ifstream stored(data / "settings.db");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), "stored");
  std::FILE* plain = eg::OpenOutputFile(out / "plain");
  ASSERT_NE(plain, nullptr);
  std::fclose(plain);
}

}  // namespace
