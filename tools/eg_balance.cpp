// eg_balance: lets the bot play a set of levels x seeds and prints how often it wins, per level
// and per band of ten levels. Level designers run it after changing maps.
//
// Each run is a forked child with its own scene, settings folder and singletons, built as
// `eagleguard --headless --autoplay --level N --seed S` builds it, so a run repeats for a seed and
// a crash costs one run, not the table. A run ends on the level's win or loss, or at the limit.
// With --players 2 both players are in, as `--players 2` starts them.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/LevelLauncher.h"
#include "battlefield/LevelController.h"
#include "battlefield/LevelCount.h"
#include "bot/AutoPilot.h"
#include "content/GameScene.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "game/GameController.h"

namespace {

// Turns a list of levels into a queue of level and seed pairs and works through it with a bounded
// pool of forked processes. Start forks a child, which plays in PlayOne and sends its result back
// as one line of text. Finish reaps whichever child ends next and turns that line into a Run
// again. The map from pid to Child links the two: Start adds an entry and Finish removes it, so
// its size is the number of runs in flight. Main adds each finished Run to tallies per level, per
// band and overall, and prints them once the loop ends.
enum class Outcome { Won, BaseLost, LivesLost, TimeUp, Failed };

// The defaults matter: a Run made from a level and seed alone counts as Failed, and level 0 marks
// a Run that carries no result, since real levels start at 1.
struct Run {
  int level = 0;
  uint32_t seed = 0;
  Outcome outcome = Outcome::Failed;
  double seconds = 0;  // game time until the outcome
};

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Won:
      return "won";
    case Outcome::BaseLost:
      return "base";
    case Outcome::LivesLost:
      return "lives";
    case Outcome::TimeUp:
      return "time";
    case Outcome::Failed:
      break;
  }
  return "failed";
}

// The game was lost by lives: every player in is out of them.
bool LivesGone(GameController& game) {
  return game.playerLifeCount <= 0 && (!game.players.twoIn() || game.players.two.lives() <= 0);
}

// Plays one level in this process; called only in a child, which owns the singletons. With
// `players` 2 both are in, each tank with a bot of its own.
Run PlayOne(const std::filesystem::path& assets, int level, uint32_t seed, double limit,
            int players) {
  Run run{level, seed};
  std::string folder = (std::filesystem::temp_directory_path() / "eg_balance-XXXXXX").string();
  if (!mkdtemp(folder.data())) return run;
  {
    eg::SettingsTable settings(folder);  // outlives the scene, whose teardown still reaches it
    eg::Scene scene(seed);
    scene.SetSettings(&settings);
    scene.AddSystem<eg::AudioSystem>(nullptr);
    scene.Build([&](eg::Scene& s) { content::BuildGameScene(s, assets); });
    if (players == 2 && GameController::instance) GameController::instance->players.Join(false);
    scene.CreateObject("AutoPilot").AddComponent<AutoPilot>();
    if (players == 2) scene.CreateObject("AutoPilot2").AddComponent<AutoPilot>().player = 2;
    scene.CreateObject("LevelLauncher").AddComponent<LevelLauncher>(level);

    const long frames = std::lround(limit / eg::Scene::kHeadlessFrame);
    run.outcome = Outcome::TimeUp;
    for (long frame = 1; frame <= frames; ++frame) {
      scene.Frame(eg::Scene::kHeadlessFrame);
      GameController* game = GameController::instance;
      const LevelController* lc = LevelController::instance;
      if (!game || !lc) {
        run.outcome = Outcome::Failed;
        break;
      }
      run.seconds = static_cast<double>(frame) * eg::Scene::kHeadlessFrame;
      if (game->stateGame == GameController::state::GAMEOVER) {
        run.outcome = LivesGone(*game) ? Outcome::LivesLost : Outcome::BaseLost;
        break;
      }
      // The level's own end condition, once its map and wave are in place.
      if (lc->placedLevel() && lc->allEnemyInLevel <= 0 && lc->allEnemyTanksInBattle <= 1) {
        run.outcome = Outcome::Won;
        break;
      }
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return run;
}

// A run in flight, with the read end of its pipe. Finish closes that descriptor.
struct Child {
  Run run;
  int pipe = -1;
};

// Forks a child that plays `run` and writes "outcome seconds" to a pipe.
bool Start(const std::filesystem::path& assets, const Run& run, double limit, int players,
           std::map<pid_t, Child>& children) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    eg::LogSinks::SetEcho(false);
    const Run done = PlayOne(assets, run.level, run.seed, limit, players);
    const std::string line =
        std::to_string(static_cast<int>(done.outcome)) + " " + std::to_string(done.seconds) + "\n";
    const bool written =
        write(fds[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
    _exit(written ? 0 : 1);
  }
  close(fds[1]);
  children[pid] = Child{run, fds[0]};
  return true;
}

// Waits for any child and reads its result; a child that died or said nothing has Failed.
Run Finish(std::map<pid_t, Child>& children) {
  int status = 0;
  // Waiting before reading cannot deadlock, because the child's single short line fits in the
  // pipe's buffer and stays there after it exits.
  const pid_t pid = waitpid(-1, &status, 0);
  auto it = children.find(pid);
  // Also reached when waitpid fails and returns -1. The empty Run has level 0, which tells main to
  // count nothing.
  if (it == children.end()) return {};
  Run run = it->second.run;
  char buf[64] = {};
  // Reads one byte less than the zeroed buffer holds, so sscanf finds a terminated string.
  const ssize_t got = read(it->second.pipe, buf, sizeof buf - 1);
  close(it->second.pipe);
  children.erase(it);
  int outcome = 0;
  double seconds = 0;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && got > 0 &&
      std::sscanf(buf, "%d %lf", &outcome, &seconds) == 2) {
    run.outcome = static_cast<Outcome>(outcome);
    run.seconds = seconds;
  } else {
    run.outcome = Outcome::Failed;
  }
  return run;
}

// "1-10,15,99" as a list of levels; false on a malformed or out-of-range part.
bool ParseLevels(const std::vector<std::string>& parts, std::vector<int>& levels) {
  for (const std::string& part : parts) {
    int first = 0;
    int last = 0;
    char dash = 0;
    char extra = 0;
    // The number of fields read decides the form: "15" gives 1 and "1-10" gives 3. "15x" and "1-"
    // give 2, "1-10x" gives 4 and an empty part gives a negative value, so these are refused.
    const int read = std::sscanf(part.c_str(), "%d%c%d%c", &first, &dash, &last, &extra);
    if (read == 1) {
      last = first;
    } else if (read != 3 || dash != '-') {
      return false;
    }
    if (first < 1 || last > kLevelCount || first > last) return false;
    // Repeats are kept: "5,5" queues level 5 twice with the same seeds. Parts before a malformed
    // one have already been added when the function returns false.
    for (int level = first; level <= last; ++level) levels.push_back(level);
  }
  return true;
}

// Running totals for one table row. Seconds are summed for wins only, so their average is the mean
// time to win.
struct Tally {
  int runs = 0;
  std::map<Outcome, int> outcomes;
  double wonSeconds = 0;

  void Add(const Run& run) {
    ++runs;
    ++outcomes[run.outcome];
    if (run.outcome == Outcome::Won) wonSeconds += run.seconds;
  }
  [[nodiscard]] int Count(Outcome outcome) const {
    // Uses find because operator[] would insert an entry and cannot be called on a const map.
    auto it = outcomes.find(outcome);
    return it == outcomes.end() ? 0 : it->second;
  }
  [[nodiscard]] double WinPercent() const {
    // The 100.0 makes this floating-point: 18 wins in 25 runs give 72.0.
    return runs == 0 ? 0 : 100.0 * Count(Outcome::Won) / runs;
  }
};

// A band is the level divided by 10, rounded down, so band 3 is "30-39". Band 0 has only nine
// levels, as there is no level 0.
std::string BandName(int band) {
  return band == 0 ? "1-9" : std::to_string(band * 10) + "-" + std::to_string(band * 10 + 9);
}

void PrintRow(const std::string& name, const Tally& tally) {
  const int won = tally.Count(Outcome::Won);
  std::printf("%-7s %5d %5d %5d %5d %5d %5d %7.1f %7.1f\n", name.c_str(), tally.runs, won,
              tally.Count(Outcome::BaseLost), tally.Count(Outcome::LivesLost),
              tally.Count(Outcome::TimeUp), tally.Count(Outcome::Failed), tally.WinPercent(),
              won == 0 ? 0.0 : tally.wonSeconds / won);
}

void PrintHeader(const char* first) {
  std::printf("%-7s %5s %5s %5s %5s %5s %5s %7s %7s\n", first, "runs", "won", "base", "lives",
              "time", "fail", "win%", "won s");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "Lets the bot play levels x seeds headless and prints its win rate per level and per band "
      "of ten levels. Losses are split by cause: the eagle hit (base) or the last life gone "
      "(lives); time means the limit came first."};
  std::string assets = EG_ASSET_DIR;
  std::vector<std::string> levelParts{"1-" + std::to_string(kLevelCount)};
  int seeds = 25;
  uint32_t firstSeed = 1;
  int jobs = 4;
  double seconds = 400;
  bool each = false;
  int players = 1;
  cli.add_option("--levels", levelParts, "Levels, as numbers and ranges: 1-10,15,99")
      ->delimiter(',')
      ->capture_default_str();
  cli.add_option("--seeds", seeds, "Seeds per level")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  cli.add_option("--first-seed", firstSeed, "First seed; the seeds run on from it")
      ->capture_default_str();
  cli.add_option("--jobs", jobs, "Runs at once, each in its own process")
      ->check(CLI::Range(1, 64))
      ->capture_default_str();
  cli.add_option("--seconds", seconds, "Game seconds a run may last before it counts as time")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  cli.add_option("--assets", assets, "Asset folder holding levels/N.tmj")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--players", players, "2: both players in, a bot on each tank")
      ->check(CLI::Range(1, 2))
      ->capture_default_str();
  cli.add_flag("--each", each, "Also print every run: level, seed, outcome, game seconds");
  CLI11_PARSE(cli, argc, argv);

  std::vector<int> levels;
  if (!ParseLevels(levelParts, levels)) {
    std::cerr << "eg_balance: --levels takes numbers and ranges from 1 to " << kLevelCount
              << ", like 1-10,15\n";
    return 2;
  }

  std::vector<Run> queue;
  for (int level : levels)
    for (int i = 0; i < seeds; ++i) queue.push_back({level, firstSeed + static_cast<uint32_t>(i)});

  std::map<pid_t, Child> children;
  std::map<int, Tally> byLevel;
  std::map<int, Tally> byBand;
  Tally all;
  std::size_t next = 0;
  std::size_t done = 0;
  bool startFailed = false;
  while (done < queue.size()) {
    while (!startFailed && next < queue.size() && static_cast<int>(children.size()) < jobs) {
      if (!Start(assets, queue[next], seconds, players, children)) {
        std::cerr << "eg_balance: cannot start a run: " << std::strerror(errno) << "\n";
        startFailed = true;
        break;
      }
      ++next;
    }
    if (children.empty()) break;
    const Run run = Finish(children);
    if (run.level == 0) continue;
    ++done;
    byLevel[run.level].Add(run);
    byBand[run.level / 10].Add(run);
    all.Add(run);
    if (each)
      std::printf("run %d %u %s %.1f\n", run.level, run.seed, OutcomeName(run.outcome),
                  run.seconds);
    if (done % 25 == 0 || done == queue.size())
      std::cerr << "eg_balance: " << done << " of " << queue.size() << " runs\n";
  }

  PrintHeader("level");
  for (const auto& [level, tally] : byLevel) PrintRow(std::to_string(level), tally);
  std::printf("\n");
  PrintHeader("band");
  for (const auto& [band, tally] : byBand) PrintRow(BandName(band), tally);
  PrintRow("all", all);

  const int failed = all.Count(Outcome::Failed);
  if (failed > 0 || done < queue.size()) {
    std::cerr << "eg_balance: " << failed << " runs failed, " << queue.size() - done
              << " not run\n";
    return 1;
  }
  return 0;
}
