#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "BuiltAtlas.h"
#include "BuiltIcon.h"
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/StopSignals.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// A standard stream left closed by the caller would be the next file opened (the settings'
// lock, a store): its descriptor is taken by /dev/null before anything else opens a file.
void FillClosedStreams() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  FillClosedStreams();
  // From the start, so a signal during start-up also waits for the first frame boundary; a
  // run in a window gives the signals back.
  StopSignals::Install();
  AppOptions options;
  if (auto exitCode = options.Parse(argc, argv)) return *exitCode;
  options.atlasId = kBuiltAtlasId;
  eg::sdl::SdlWindow::SetAppIdentity({EG_APP_ID, kAppIconSize, kAppIconPixels});
  return GameApp(std::move(options)).Run();
}
