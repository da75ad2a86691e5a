// The game finds its level maps wherever it is installed, in a build folder, or where the player
// points it; a bad pick is an error that says where it looked.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "app/AssetFolder.h"
#include "support/TempDir.h"

namespace {

// One search scenario: the folders to create, the three inputs to the search and the expected
// outcome. Paths are relative to the fixture's temporary folder, and an empty `found` switches the
// test to expecting an error.
struct FindCase {
  const char* name;
  std::vector<std::string> withMaps;  ///< folders (under the fixture) that hold level maps
  std::string chosen;                 ///< --asset-dir, under the fixture when not empty
  std::string env;                    ///< EAGLEGUARD_ASSET_DIR, under the fixture when not empty
  std::string exeDir;
  std::string found;  ///< empty: an error that names `errorNames`
  std::string errorNames;
};

// Keeps the test names ctest lists short.
void PrintTo(const FindCase& c, std::ostream* os) {
  *os << c.name;
}

class AssetFolderFind : public ::testing::TestWithParam<FindCase> {
 protected:
  // A folder counts as holding maps through a file in its `levels` subfolder; a bare JSON object
  // is enough content for the search.
  void PlaceMaps(const std::string& folder) {
    std::filesystem::create_directories(dir_.path() / folder / "levels");
    std::ofstream(dir_.path() / folder / "levels" / "1.tmj") << "{}";
  }
  // Empty stays empty instead of becoming the temporary folder itself, so an option that was not
  // given still reads as not given.
  [[nodiscard]] std::string Under(const std::string& rel) const {
    return rel.empty() ? "" : (dir_.path() / rel).string();
  }

  TempDir dir_;
};

TEST_P(AssetFolderFind, PicksTheFirstFolderThatHoldsMaps) {
  const FindCase& c = GetParam();
  for (const std::string& folder : c.withMaps) PlaceMaps(folder);
  std::filesystem::create_directories(dir_.path() / c.exeDir);
  // Kept in a named string because the pointer from c_str() must stay valid throughout the Find
  // call. An empty case value is passed as null, standing for an unset variable.
  const std::string env = Under(c.env);
  const eg::Result<std::filesystem::path> got =
      AssetFolder::Find(Under(c.chosen), c.env.empty() ? nullptr : env.c_str(), Under(c.exeDir));
  if (c.found.empty()) {
    ASSERT_FALSE(got.ok()) << got.value();
    EXPECT_NE(got.error().find(c.errorNames), std::string::npos) << got.error();
  } else {
    ASSERT_TRUE(got.ok()) << got.error();
    // Canonical forms are compared so that `..` steps or symbolic links in the returned path do
    // not fail a correct result.
    EXPECT_EQ(std::filesystem::weakly_canonical(got.value()),
              std::filesystem::weakly_canonical(dir_.path() / c.found));
  }
}

// In "EnvWithoutMapsIsAnErrorNotAFallback" the maps sit one level too deep, under
// `empty-but-here/x`, so the named folder exists without maps of its own while an installed folder
// has some. The names become test name suffixes and must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetFolderFind,
    ::testing::Values(
        FindCase{
            "Installed", {"usr/share/eagleguard"}, "", "", "usr/bin", "usr/share/eagleguard", ""},
        FindCase{"BuildFolder", {"build/assets"}, "", "", "build", "build/assets", ""},
        FindCase{"EnvBeforeInstalled",
                 {"usr/share/eagleguard", "mine"},
                 "",
                 "mine",
                 "usr/bin",
                 "mine",
                 ""},
        FindCase{"FlagBeforeEnv", {"flag", "env"}, "flag", "env", "usr/bin", "flag", ""},
        FindCase{"EnvWithoutMapsIsAnErrorNotAFallback",
                 {"usr/share/eagleguard", "empty-but-here/x"},
                 "",
                 "empty-but-here",
                 "usr/bin",
                 "",
                 "EAGLEGUARD_ASSET_DIR"},
        FindCase{"FlagWithoutMaps", {"build/assets"}, "nowhere", "", "build", "", "--asset-dir"},
        FindCase{"NothingSaysWhereItLooked", {}, "", "", "opt/bin", "", "opt/share/eagleguard"}),
    [](const auto& info) { return std::string(info.param.name); });

// The prefix goes before the program so the shell reads it as an environment assignment for this
// run alone. Error output is merged into the returned text. `status` receives the raw value of
// pclose, where 0 means a normal exit with code 0; it stays untouched if the pipe cannot be
// opened.
std::string RunGame(const std::string& prefix, const std::string& args, int* status) {
  std::string cmd = prefix + " " + std::string(EG_BINARY_DIR) + "/eagleguard " + args + " 2>&1";
  std::string out;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  while (fgets(buf, sizeof buf, pipe)) out += buf;
  *status = pclose(pipe);
  return out;
}

}  // namespace

// The temporary folder exists but has no maps, so the first run must stop with an error naming it.
TEST(AssetFolderRun, AMissingFolderEndsTheRunWithAMessageAndVersionPrints) {
  TempDir dir;
  int status = 0;
  const std::string out =
      RunGame("EAGLEGUARD_ASSET_DIR=" + dir.path().string(),
              "--headless --frames 1 --data-dir " + dir.path().string(), &status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("no level maps in " + dir.path().string()), std::string::npos) << out;

  const std::string version = RunGame("", "--version", &status);
  EXPECT_EQ(status, 0);
  // regex_match needs the entire output to fit, so one extra log line from either stream fails the
  // test.
  EXPECT_TRUE(std::regex_match(version, std::regex("eagleguard [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version;
}
