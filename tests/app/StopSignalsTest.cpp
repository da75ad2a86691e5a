#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/StopSignals.h"

namespace {

// The first signal is noted for the run to stop on; the second ends the process by itself.
TEST(StopSignals, TheFirstSignalAsksTheSecondEnds) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    const pid_t pid = fork();
    if (pid == 0) {
      StopSignals::Install();
      if (StopSignals::Received() != 0) _exit(1);
      raise(signal);
      if (StopSignals::Received() != signal) _exit(2);
      raise(signal);
      _exit(3);  // not reached: the second signal ends it
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
  }
}

}  // namespace
