// The title's first frame takes its texts from the text pack the build made: SDL_ttf, FreeType
// and the rest are not even loaded.

#include <gtest/gtest.h>

#include <string>

#include "integration/GameRun.h"
#include "support/TempDir.h"

namespace {

TEST(FirstFrame, TheTitleShowsWithoutLoadingSdlTtf) {
  TempDir data;
  // The dynamic loader names every library it looks for on standard error.
  const GameRun run = RunGame("--data-dir " + data.path().string() + " --frames 1",
                              "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                              "SDL_RENDER_DRIVER=software EG_ALLOW_DUMMY_VIDEO=1 LD_DEBUG=libs");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  ASSERT_NE(run.stderrText.find("find library=libSDL2-2.0.so.0"), std::string::npos)
      << "the loader did not say what it loads";
  EXPECT_EQ(run.stderrText.find("libSDL2_ttf"), std::string::npos);
  EXPECT_EQ(run.stderrText.find("libfreetype"), std::string::npos);
  EXPECT_EQ(run.stderrText.find("Text: "), std::string::npos);
}

}  // namespace
