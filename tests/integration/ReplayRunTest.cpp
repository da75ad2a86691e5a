// Recording a run and replaying it through the binary, as a player filing a bug report would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "services/GameServicesStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that comparisons are byte for byte, with no newline translation. A file that
// cannot be opened gives an empty string rather than an error.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The newlines are dropped, and a final newline adds no empty entry, so back() is the last written
// line even when the file ends in one.
std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Puts back the newlines that Lines() took off. With cutLast the last line keeps its first half
// and gets no newline, as if writing had stopped in the middle of it: a 24-character line leaves
// 12 characters.
void WriteLines(const fs::path& file, const std::vector<std::string>& lines, bool cutLast = false) {
  std::ofstream out(file, std::ios::binary);
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    out << (last && cutLast ? lines[i].substr(0, lines[i].size() / 2) : lines[i] + "\n");
  }
}

// A recorded headless run of level 1: keys tapped inside one frame, held, the pointer, a click
// and the stick, played by a script.
class ReplayRun : public ::testing::Test {
 protected:
  // The temporary stream closes at the end of its statement, so the script is complete on disk
  // before the binary reads it. Both Space events carry the same time, which puts the press and
  // the release into one frame.
  void SetUp() override {
    std::ofstream(dir.path() / "script.jsonl")
        << "{\"at\": 0.5, \"key\": \"Space\", \"down\": true}\n"
           "{\"at\": 0.5, \"key\": \"Space\", \"down\": false}\n"
           "{\"at\": 4.2, \"key\": \"Up\", \"down\": true}\n"
           "{\"at\": 4.8, \"key\": \"Up\", \"down\": false}\n"
           "{\"at\": 4.9, \"click\": \"FireButton\"}\n"
           "{\"at\": 5.2, \"joystick\": [0.8, 0]}\n"
           "{\"at\": 5.9, \"joystick\": [0, 0]}\n"
           "{\"at\": 6.1, \"pointer\": [100, 50], \"down\": true}\n"
           "{\"at\": 6.2, \"pointer\": [120, 50], \"down\": false}\n";
    // Level, seed and length are given only here; Replay() passes none of them, so a replay can
    // match only by taking them from the recording. The run keeps its stores in "data", apart from
    // the "player" folder the replays are given.
    const GameRun run = RunGame(
        "--headless --level 1 --seed 5 --seconds 7.5 --state --script " +
        (dir.path() / "script.jsonl").string() + " --record " + recording.string() + " --trace " +
        (dir.path() / "a.jsonl").string() + " --data-dir " + (dir.path() / "data").string());
    // A fatal failure in SetUp keeps the test body from running, so no test works on a recording
    // that was never finished.
    ASSERT_EQ(run.status, 0) << run.stderrText;
    recordedState = run.stdoutLines.back();
  }

  // Nothing in the fixture creates the "player" folder, which lets a test check that a replay
  // leaves it absent. Text in `more` is appended as it stands and must begin with a space.
  GameRun Replay(const fs::path& file, const std::string& more = "") {
    return RunGame("--headless --state --replay " + file.string() + " --data-dir " +
                   (dir.path() / "player").string() + more);
  }

  // Must stay declared before `recording`, whose initializer calls dir.path(); members are
  // initialized in the order of declaration.
  TempDir dir;
  fs::path recording = dir.path() / "run.replay";
  std::string recordedState;
};

TEST_F(ReplayRun, GivesTheRecordedTraceAndStateInAFolderOfItsOwn) {
  const GameRun run = Replay(recording, " --trace " + (dir.path() / "b.jsonl").string());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  // The traces are compared whole, so a single record that differs in time, order or value fails
  // the test.
  EXPECT_EQ(ReadAll(dir.path() / "a.jsonl"), ReadAll(dir.path() / "b.jsonl"));
  EXPECT_EQ(run.stdoutLines.back(), recordedState);
  EXPECT_FALSE(fs::exists(dir.path() / "player")) << "a replay wrote into the player's folder";
  const std::vector<std::string> lines = Lines(recording);
  // The script says "Up", but the recording holds the key under the name "UpArrow".
  EXPECT_NE(ReadAll(recording).find("\"key\":\"UpArrow\""), std::string::npos);
  // 7.5 s at 60 frames a second make 450 frames, the number the end line must carry.
  EXPECT_EQ(lines.back(), R"({"frame":450,"end":true})");
}

TEST_F(ReplayRun, StopsAtTheFirstFrameWhoseStateDiffers) {
  std::vector<std::string> lines = Lines(recording);
  // Index 0 doubles as "not found": the search accepts only lines past index 3, so a real hit is
  // never 0, and the loop ends at the first one.
  size_t changed = 0;
  for (size_t i = 0; i < lines.size() && !changed; ++i)
    if (lines[i].find("\"state\"") != std::string::npos && i > 3) changed = i;
  ASSERT_GT(changed, 0u);
  const std::string frame = nlohmann::json::parse(lines[changed])["frame"].dump();
  // The line is rebuilt with its own frame number and a made-up state, so the replay reaches the
  // same frame and finds another state there.
  lines[changed] = R"({"frame":)" + frame + R"(,"state":"0123456789abcdef"})";
  WriteLines(dir.path() / "edited.replay", lines);
  const GameRun run = Replay(dir.path() / "edited.replay");
  EXPECT_NE(run.status, 0);
  // The space after the number is part of the match: without it, frame 12 would also be found in a
  // message about frame 120.
  EXPECT_NE(run.stderrText.find("differs from the recording at frame " + frame + " "),
            std::string::npos)
      << run.stderrText;
}

TEST_F(ReplayRun, AKilledRecordingPlaysUpToItsLastLine) {
  std::vector<std::string> lines = Lines(recording);
  lines.resize(lines.size() / 2);
  WriteLines(dir.path() / "cut.replay", lines, true);
  const GameRun run = Replay(dir.path() / "cut.replay");
  // A recording that breaks off is still played and counts as a success; stderr only has to
  // mention the absent end line.
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_NE(run.stderrText.find("stops without its end line"), std::string::npos);
}

TEST_F(ReplayRun, RefusesAnotherVersionNamingBothAndAnOutputOnTheStores) {
  std::vector<std::string> lines = Lines(recording);
  nlohmann::json header = nlohmann::json::parse(lines[0]);
  // Copied out before the header is overwritten, since the message must name the running version
  // next to the recorded one.
  const std::string ours = header["version"];
  header["version"] = "0.0.1-old";
  lines[0] = header.dump();
  WriteLines(dir.path() / "old.replay", lines);
  GameRun run = Replay(dir.path() / "old.replay");
  // The status is in the form of a POSIX wait status, with the exit code in the second byte: exit
  // code 2 reads as 2 << 8, which is 512.
  EXPECT_EQ(run.status, 2 << 8);
  EXPECT_NE(run.stderrText.find("recorded by eagleguard 0.0.1-old; this is eagleguard " + ours),
            std::string::npos)
      << run.stderrText;

  // The recording is aimed at a file inside the data folder that the same run is given, and the
  // refusal must name the option at fault.
  const fs::path store = dir.path() / "data" / "settings.db";
  run = RunGame("--headless --frames 1 --data-dir " + (dir.path() / "data").string() +
                " --record " + store.string());
  EXPECT_EQ(run.status, 2 << 8);
  EXPECT_NE(run.stderrText.find("--record: "), std::string::npos) << run.stderrText;
}

}  // namespace

TEST(ReplayRunTwoPlayers, TheSecondPlayersStartAndKeysArePlayedAgain) {
  TempDir dir;
  std::ofstream(dir.path() / "script.jsonl")
      << "{\"at\": 4.5, \"player\": 2, \"key\": \"Up\", \"down\": true}\n"
         "{\"at\": 5.5, \"player\": 2, \"key\": \"Up\", \"down\": false}\n";
  const fs::path recording = dir.path() / "two.replay";
  GameRun run = RunGame("--headless --level 1 --players 2 --seconds 7 --state --script " +
                        (dir.path() / "script.jsonl").string() + " --record " + recording.string() +
                        " --data-dir " + (dir.path() / "data").string());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::string recorded = run.stdoutLines.back();
  // The player count belongs to the start conditions in the recording's first line; the replay
  // below is given no --players and has to find it there.
  EXPECT_EQ(nlohmann::json::parse(Lines(recording)[0])["start"]["players"], 2);
  run = RunGame("--headless --state --replay " + recording.string());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.stdoutLines.back(), recorded);
  // Index 1 is the second player, and index 1 of the position is its height. Equal final states
  // would also come from a key that did nothing, so the recorded run must show the movement
  // itself.
  const double y = nlohmann::json::parse(recorded)["players"][1]["position"][1];
  EXPECT_GT(y, -4.39) << "player 2 did not move up, so the test shows nothing";
}

// A player with a profile and scores on the board, and another player's scores from an earlier
// profile: the replay signs in as the recorded run did and shows the same board.
TEST(ReplayRunStores, TheGameServicesProfileAndScoresTravelWithTheRecording) {
  TempDir dir;
  const fs::path player = dir.path() / "player";
  {
    // The store lives only in this block, so it is destroyed before the binary is started on the
    // same folder.
    GameServicesStore store;
    std::string error;
    ASSERT_TRUE(store.Open(player, error)) << error;
    // Bo is created first and Ann second, which leaves two profiles with one score each on the
    // board.
    for (const auto& [name, score] : {std::pair{"Bo", 700}, std::pair{"Ann", 1200}}) {
      const auto profile = store.CreateProfile(name);
      ASSERT_TRUE(profile);
      ASSERT_TRUE(store.ReportScore("", profile->playerId, score));
    }
  }
  std::ofstream(dir.path() / "script.jsonl") << "{\"at\": 4, \"click\": \"BtnLeaderBoard\"}\n";
  const fs::path recording = dir.path() / "run.replay";
  GameRun run = RunGame("--headless --seconds 6 --state --script " +
                        (dir.path() / "script.jsonl").string() + " --record " + recording.string() +
                        " --trace " + (dir.path() / "a.jsonl").string() + " --screenshot " +
                        (dir.path() / "a.png").string() + " --data-dir " + player.string());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::string recorded = run.stdoutLines.back();
  // The recorded run must be seen to sign in; otherwise two runs without any profile would match
  // and prove nothing.
  const std::string trace = ReadAll(dir.path() / "a.jsonl");
  EXPECT_NE(trace.find("signed in"), std::string::npos) << "the run did not sign in, so the test "
                                                           "shows nothing";
  // The first line carries what the replay needs for signing in and for the board, yet the ids
  // from the store must not appear in it.
  const std::string header = Lines(recording)[0];
  EXPECT_EQ(header.find("local-"), std::string::npos) << "the stored player ids left the machine";

  // The replay gets the same player folder as the recorded run, unlike the fixture's replays,
  // which are pointed at a folder that does not exist.
  run = RunGame("--headless --state --replay " + recording.string() + " --trace " +
                (dir.path() / "b.jsonl").string() + " --screenshot " +
                (dir.path() / "b.png").string() + " --data-dir " + player.string());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.stdoutLines.back(), recorded);
  EXPECT_EQ(trace, ReadAll(dir.path() / "b.jsonl"));
  // The board is compared through the last frame's image, byte for byte, so both the drawing and
  // the PNG encoding have to repeat exactly.
  EXPECT_EQ(ReadAll(dir.path() / "a.png"), ReadAll(dir.path() / "b.png"))
      << "the replay's board differs";
}
