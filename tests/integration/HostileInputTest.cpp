// What a hostile caller can hand the binary: outputs aimed at the stores through links that name
// nothing yet, closed standard streams, stored text that is not UTF-8, signals, odd values.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Utf8.h"
#include "integration/GameProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void Sql(const fs::path& file, const std::string& statement) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << statement << ": " << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The rows `query` finds in `file`, each column's text run together, a line a row.
std::string Rows(const fs::path& file, const std::string& query) {
  sqlite3* db = nullptr;
  std::string rows;
  // Immutable: a read-only look would otherwise leave a -wal and -shm behind. Each run ends
  // with its WAL folded back in, so the main file holds everything.
  const std::string uri = "file:" + file.string() + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    sqlite3_exec(
        db, query.c_str(),
        [](void* out, int columns, char** values, char**) {
          for (int i = 0; i < columns; ++i)
            *static_cast<std::string*>(out) += values[i] ? values[i] : "";
          *static_cast<std::string*>(out) += '\n';
          return 0;
        },
        &rows, nullptr);
  }
  sqlite3_close(db);
  return rows;
}

struct HostileInputTest : testing::Test {
  TempDir scratch;
  TempDir data;

  GameRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--data-dir", data.path().string()});
    return RunGame(args, scratch.path());
  }
  // Runs the game with descriptor `fd` closed; the others go to files of scratch.
  GameRun RunClosed(int fd, std::vector<std::string> args) {
    args.insert(args.begin(), {GameBinary(), "--headless", "--data-dir", data.path().string()});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const fs::path out = scratch.path() / "stdout.txt", err = scratch.path() / "stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
      dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
      close(fd);
      execv(argv[0], argv.data());
      _exit(127);
    }
    GameRun run;
    run.status = WaitGame(pid);
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
  }
  std::string Stored() {
    return Rows(data.path() / "settings.db", "SELECT key, hex(value) FROM settings");
  }
};

// An output through a link to a store file that does not exist yet (a WAL after a clean exit),
// or straight at one of the service stores, is refused before anything is opened.
TEST_F(HostileInputTest, OutputsThroughDanglingLinksNeverReachAStore) {
  ASSERT_EQ(Run({"--frames", "2"}).status, 0);
  const std::string before = Stored();
  const fs::path targets[] = {data.path() / "settings.db-wal", data.path() / "settings.db-shm",
                              data.path() / "gameservices.db-wal", data.path() / "analytics.db",
                              data.path() / "gameservices.db"};
  int n = 0;
  for (const fs::path& target : targets) {
    const fs::path link = scratch.path() / ("link" + std::to_string(n++) + ".png");
    fs::create_symlink(target, link);
    for (const char* flag : {"--trace", "--screenshot"}) {
      SCOPED_TRACE(std::string(flag) + " -> " + target.string());
      const std::string was = ReadAll(target);
      const GameRun run = Run({"--frames", "2", flag, link.string()});
      EXPECT_EQ(run.status, 2);
      EXPECT_THAT(run.err, testing::HasSubstr("would destroy the player's progress"));
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_EQ(ReadAll(target), was);
    }
  }
  EXPECT_EQ(Stored(), before);
  EXPECT_FALSE(fs::exists(data.path() / "settings.db-wal"));
}

// Standard output sent to a store's file by the shell is refused too, whatever would go there
// (the state, the analytics summary); with standard error there, not even the refusal is
// written into it.
TEST_F(HostileInputTest, StandardStreamsOnAStoreAreRefused) {
  ASSERT_EQ(Run({"--frames", "2"}).status, 0);
  const fs::path lock = data.path() / "settings.db.lock";
  const fs::path err = scratch.path() / "err.txt";
  EXPECT_EQ(WaitGame(SpawnGame(
                {"--headless", "--frames", "2", "--data-dir", data.path().string(), "--state"},
                lock, err)),
            2);
  EXPECT_THAT(ReadAll(err), testing::HasSubstr("standard output is a stored file"));
  EXPECT_EQ(ReadAll(lock), "");
  EXPECT_EQ(WaitGame(SpawnGame({"--analytics", "--data-dir", data.path().string()}, lock, err)), 2);
  EXPECT_EQ(ReadAll(lock), "");
  EXPECT_EQ(WaitGame(SpawnGame({"--headless", "--frames", "2", "--data-dir", data.path().string()},
                               scratch.path() / "out.txt", lock)),
            2);
  EXPECT_EQ(ReadAll(lock), "");
}

// A closed standard stream is not taken by the next file the game opens (the settings' lock).
TEST_F(HostileInputTest, ClosedStreamsAreNotReused) {
  for (int fd : {0, 1, 2}) {
    SCOPED_TRACE(fd);
    const GameRun run = RunClosed(fd, {"--frames", "2", "--state"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fs::file_size(data.path() / "settings.db.lock"), 0u);
    EXPECT_THAT(Rows(data.path() / "settings.db", "PRAGMA integrity_check"), "ok\n");
  }
}

// Bytes 80 to FF in every kind of stored text the game reads: each output is valid JSON (the
// bad bytes replaced), the run succeeds, and the stored bytes are kept.
TEST_F(HostileInputTest, StoredTextThatIsNotUtf8IsWrittenAsReplacements) {
  ASSERT_EQ(Run({"--frames", "2"}).status, 0);
  std::string bytes;
  for (int b = 0x80; b <= 0xff; ++b) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", b);
    bytes += hex;
  }
  const std::string bad = "CAST(x'41" + bytes + "' AS TEXT)";
  const fs::path settings = data.path() / "settings.db";
  Sql(settings, "UPDATE settings SET value = " + bad + " WHERE key IN ('Sound', 'HighScore')");
  Sql(settings,
      "INSERT INTO settings VALUES ('ADD_LEVEL', " + bad + "), (" + bad + ", " + bad + ")");
  const fs::path services = data.path() / "gameservices.db";
  Sql(services, "INSERT INTO profile VALUES (1, " + bad + ", " + bad + ")");
  Sql(services, "INSERT INTO scores VALUES (" + bad + ", " + bad + ", " + bad + ", 5, 1)");
  Sql(data.path() / "analytics.db",
      "INSERT INTO events(session, name, parameters, at) VALUES (1, " + bad + ", " + bad +
          ", '2026-01-01T00:00:00Z')");

  const fs::path trace = scratch.path() / "trace.jsonl";
  const GameRun run = Run({"--frames", "30", "--level", "1", "--trace", trace.string(), "--state"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string lines = ReadAll(trace);
  EXPECT_NE(lines.find("\xEF\xBF\xBD"), std::string::npos);  // U+FFFD somewhere
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);)
    EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
  EXPECT_FALSE(nlohmann::json::parse(run.out, nullptr, false).is_discarded()) << run.out;
  const GameRun summary = Run({"--analytics"});
  EXPECT_EQ(summary.status, 0);
  EXPECT_EQ(eg::ValidUtf8(summary.out), summary.out);
  EXPECT_NE(summary.out.find("A\xEF\xBF\xBD"), std::string::npos) << summary.out;
  // Values the game read as the wrong kind are kept under a copy's name, byte for byte.
  const std::string after = Stored();
  EXPECT_NE(after.find("41" + bytes), std::string::npos);
  EXPECT_EQ(Rows(services, "SELECT hex(player), hex(name) FROM profile"),
            "41" + bytes + "41" + bytes + "\n");
}

// SIGTERM or SIGINT ends a headless run at a frame boundary with every output written.
TEST_F(HostileInputTest, ASignalEndsAHeadlessRunWithItsOutputs) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const fs::path shot = scratch.path() / "shot.png";
    fs::remove(shot);
    const fs::path out = scratch.path() / "out.txt", err = scratch.path() / "err.txt";
    const pid_t pid =
        SpawnGame({"--headless", "--seconds", "100000", "--data-dir", data.path().string(),
                   "--screenshot", shot.string(), "--state", "--verbose"},
                  out, err);
    // Once a frame has run: the start-up lines are out (on standard error with --verbose).
    for (int i = 0; i < 2000 && ReadAll(err).find("AdsManager") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(pid, signal);
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(60)), 128 + signal);
    EXPECT_GT(fs::file_size(shot), 0u);
    const auto state = nlohmann::json::parse(ReadAll(out), nullptr, false);
    ASSERT_TRUE(state.is_object()) << ReadAll(out);
    EXPECT_LT(state["time"]["t"].get<double>(), 100000);
  }
}

// Values that cannot be meant are refused in one line with status 2, before anything opens.
TEST_F(HostileInputTest, OddValuesAreRefusedInOneLine) {
  const fs::path file = scratch.path() / "file";
  std::ofstream(file) << "x";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--frames", "-3"}, "--frames: expected a whole number from 0 to 60000000, not \"-3\""},
      {{"--frames", "99999999999999999999"}, "from 0 to 60000000"},
      {{"--seed", ""}, "--seed: expected a whole number from 0 to 4294967295, not \"\""},
      {{"--seed", "-1"}, "from 0 to 4294967295"},
      {{"--trace", ""}, "--trace: expected a file name, not an empty one"},
      {{"--screenshot", ""}, "--screenshot: expected a file name"},
      {{"--data-dir", file.string()}, "is not a folder"},
      {{"--data-dir", (file / "below").string()}, "is not a folder"},
      {{"--data-dir", "/dev/null"}, "is not a folder"},
      {{"--data-dir", "/proc"}, "a folder of the kernel's"},
      {{"--data-dir", std::string(300, 'x')}, "cannot use"},
      {{"--level", "0"}, "--level: expected a whole number from 1 to 99"},
      {{"--bogus"}, "--bogus"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    std::vector<std::string> all = {"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    const GameRun run = RunGame(all, scratch.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, testing::HasSubstr(message));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

// A folder that can be read but not written still runs, on what it holds.
TEST_F(HostileInputTest, AReadOnlyDataFolderIsAccepted) {
  ASSERT_EQ(Run({"--frames", "2"}).status, 0);
  fs::permissions(data.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const GameRun run = Run({"--frames", "2", "--state"});
  fs::permissions(data.path(), fs::perms::owner_all);
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
