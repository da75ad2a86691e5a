// The backdrop compositor on a live software renderer: what it redraws, and where it puts
// itself on a window that keeps its pixels.

#include "platform/sdl/SdlBackdrop.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "platform/sdl/SdlWindow.h"

namespace {

using eg::sdl::SdlBackdrop;

constexpr int kW = 64, kH = 48;
constexpr SDL_Color kSky{0, 0, 200, 255};

using Box = std::tuple<int, int, int, int>;

std::vector<Box> Boxes(const std::vector<SDL_Rect>& rects) {
  std::vector<Box> boxes;
  for (const SDL_Rect& r : rects) boxes.emplace_back(r.x, r.y, r.w, r.h);
  return boxes;
}

class Backdrop : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!window.Open("test", kW, kH, {.hidden = true, .softwareRenderer = true}))
      GTEST_SKIP() << "no SDL video: " << window.error();
  }

  /// Updates `backdrop` over `changed`, recording the areas it was asked to draw in.
  std::vector<Box> Update(SdlBackdrop& backdrop, std::vector<SDL_Rect> changed, bool all = false,
                          SDL_Color sky = kSky) {
    std::vector<SDL_Rect> asked;
    backdrop.Update(changed, all, sky, [&](const SDL_Rect& area) { asked.push_back(area); });
    return Boxes(asked);
  }

  uint32_t Pixel(int x, int y) {
    uint32_t p = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(window.renderer(), &one, SDL_PIXELFORMAT_RGB888, &p, 4);
    return p & 0xFFFFFF;
  }

  void Paint(SDL_Rect box, uint8_t r, uint8_t g, uint8_t b) {
    SDL_SetRenderDrawColor(window.renderer(), r, g, b, 255);
    SDL_RenderFillRect(window.renderer(), &box);
  }

  eg::sdl::SdlWindow window;
};

TEST_F(Backdrop, RedrawsWhatChangedAndAllOfItWhenThatIsCheaper) {
  SdlBackdrop backdrop(window.renderer(), true);
  ASSERT_TRUE(backdrop.Fit(kW, kH));
  const Box all{0, 0, kW, kH};
  EXPECT_EQ(Update(backdrop, {{4, 4, 8, 8}}), std::vector<Box>{all}) << "a new one: all of it";
  EXPECT_EQ(backdrop.pixelsDrawn(), kW * kH);
  EXPECT_TRUE(Update(backdrop, {}).empty());
  EXPECT_EQ(backdrop.pixelsDrawn(), 0);
  EXPECT_EQ(Update(backdrop, {{4, 4, 8, 8}, {60, 40, 10, 10}}),
            (std::vector<Box>{{4, 4, 8, 8}, {60, 40, 4, 8}}))
      << "cut to the window";
  EXPECT_EQ(backdrop.pixelsDrawn(), 64 + 32);

  EXPECT_EQ(Update(backdrop, {{0, 0, 40, 40}}), std::vector<Box>{all}) << "over half";
  EXPECT_EQ(Update(backdrop, {{0, 0, 1, 1}}, true), std::vector<Box>{all}) << "asked for all";
  EXPECT_EQ(Update(backdrop, {{0, 0, 1, 1}}, false, {9, 9, 9, 255}), std::vector<Box>{all})
      << "another background";
  EXPECT_EQ(Update(backdrop, std::vector<SDL_Rect>(257, {0, 0, 1, 1})), std::vector<Box>{all})
      << "too many boxes";
  ASSERT_TRUE(backdrop.Fit(kW, kH));
  EXPECT_EQ(Update(backdrop, {{0, 0, 1, 1}}), (std::vector<Box>{{0, 0, 1, 1}})) << "same size kept";
  ASSERT_TRUE(backdrop.Fit(kW - 1, kH));
  EXPECT_EQ(Update(backdrop, {{0, 0, 1, 1}}), (std::vector<Box>{{0, 0, kW - 1, kH}}))
      << "a new size: all of it";
  backdrop.Drop();
  ASSERT_TRUE(backdrop.Fit(kW - 1, kH));
  EXPECT_EQ(Update(backdrop, {{0, 0, 1, 1}}), (std::vector<Box>{{0, 0, kW - 1, kH}}))
      << "made anew after a drop";
}

// On a window that keeps its pixels, the backdrop goes only where last frame's moving draws
// were and where it changed, less what moving opaque draws cover; elsewhere the window is
// left as it is.
TEST_F(Backdrop, OnAWindowThatKeepsItsPixelsGoesOnlyWhereNeeded) {
  const uint32_t sky = kSky.r << 16 | kSky.g << 8 | kSky.b, red = 0xFF0000;
  for (bool keeps : {true, false}) {
    SdlBackdrop backdrop(window.renderer(), keeps);
    ASSERT_TRUE(backdrop.Fit(kW, kH));
    Update(backdrop, {});
    backdrop.Show({{0, 0, 10, 10}}, {});  // a moving draw there this frame
    EXPECT_EQ(Pixel(30, 30), sky) << keeps;
    Paint({0, 0, kW, kH}, 255, 0, 0);  // the moving draw, and paint elsewhere

    Update(backdrop, {{20, 20, 4, 4}});
    backdrop.Show({}, {{0, 0, 5, 10}});  // a moving opaque draw covers the left half
    EXPECT_EQ(Pixel(7, 5), sky) << keeps << ": where the moving draw was";
    EXPECT_EQ(Pixel(21, 21), sky) << keeps << ": where the backdrop changed";
    EXPECT_EQ(Pixel(2, 5), keeps ? red : sky) << keeps << ": covered anyway";
    EXPECT_EQ(Pixel(40, 40), keeps ? red : sky) << keeps << ": kept on the window";
  }
}

TEST(BackdropCutOut, LeavesThePiecesAroundTheCover) {
  const struct {
    SDL_Rect area, cover;
    std::vector<Box> left;
  } cases[] = {
      {{0, 0, 10, 10}, {20, 20, 5, 5}, {{0, 0, 10, 10}}},
      {{0, 0, 10, 10}, {-1, -1, 20, 20}, {}},
      {{0, 0, 10, 10}, {3, 3, 4, 4}, {{0, 0, 10, 3}, {0, 7, 10, 3}, {0, 3, 3, 4}, {7, 3, 3, 4}}},
      {{0, 0, 10, 10}, {5, -5, 10, 20}, {{0, 0, 5, 10}}},
  };
  for (const auto& c : cases) {
    std::vector<SDL_Rect> areas{c.area}, scratch;
    SdlBackdrop::CutOut(areas, c.cover, scratch);
    EXPECT_EQ(Boxes(areas), c.left);
  }
}

}  // namespace
