#pragma once
// Runs the game binary as a player or a script would, and reads what it said.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

struct GameRun {
  int status = -1;  ///< the exit status; 128 + the signal when one ended it
  std::string out;
  std::string err;
};

/// The game binary of this build.
inline std::string GameBinary() {
  return std::string(EG_BINARY_DIR) + "/eagleguard";
}

/// Starts `program` with `args`, its standard output and error going to the given files (an
/// empty name leaves that stream closed); returns its process id, or -1.
inline pid_t SpawnProcess(const std::string& program, const std::vector<std::string>& args,
                          const std::filesystem::path& out, const std::filesystem::path& err) {
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  for (const auto& [fd, file] : {std::pair{1, &out}, std::pair{2, &err}}) {
    if (file->empty())
      posix_spawn_file_actions_addclose(&files, fd);
    else
      posix_spawn_file_actions_addopen(&files, fd, file->c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
  }
  // A group of its own, so a tracer and its tracee are stopped together.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

/// Starts the game with `args`; see SpawnProcess.
inline pid_t SpawnGame(const std::vector<std::string>& args, const std::filesystem::path& out,
                       const std::filesystem::path& err) {
  return SpawnProcess(GameBinary(), args, out, err);
}

/// Waits for `pid` and gives its exit status, or 128 + the signal that ended it.
inline int WaitGame(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Like WaitGame, but kills the process and its group once `limit` has passed.
inline int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Runs the game to its end; its output is kept in `scratch`.
inline GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
  const auto out = scratch / "stdout.txt";
  const auto err = scratch / "stderr.txt";
  GameRun run;
  run.status = WaitGame(SpawnGame(args, out, err));
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}
