#pragma once
// Runs part of a test in a child process, for what must not touch the test's own process: a
// resource limit, another user, a second copy of the game. Also the two ways a child makes a
// store unwritable.

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

/// Runs `body` in a child and gives its exit status (1 when an expectation failed there).
inline int InChild(const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Writes past the first byte of any file fail from now on, as on a full disk.
inline void FillDisk(const std::filesystem::path& = {}) {
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{1, 1};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

/// Root writes anywhere: from now on this process plays as nobody.
inline void BecomeNobody() {
  if (geteuid() != 0) return;
  ASSERT_EQ(setgroups(0, nullptr), 0);
  ASSERT_EQ(setgid(65534), 0);
  ASSERT_EQ(setuid(65534), 0);
}

/// `path` (a file or a folder) may be read (and entered), not written, by this process.
inline void MakeReadOnly(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::owner_read | fs::perms::others_read |
                            (fs::is_directory(path) ? fs::perms::owner_exec | fs::perms::others_exec
                                                    : fs::perms::none));
  BecomeNobody();
}
