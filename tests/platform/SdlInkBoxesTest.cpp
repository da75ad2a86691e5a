// The ink boxes of pictures on the software renderer: tight around every pixel that is not
// wholly see-through, read once per picture, and the renderer left as it was.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/SdlInkBoxes.h"
#include "platform/sdl/SdlWindow.h"

namespace {

constexpr int kW = 12, kH = 8;

// One texel to mark, counted from the top-left corner of a picture. It must lie inside kW by kH,
// because Picture writes it without a bounds check.
struct Dot {
  int x, y;
  uint8_t alpha;
};

class InkBoxes : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!window.Open("test", 64, 64, {.hidden = true, .softwareRenderer = true}))
      GTEST_SKIP() << "no SDL video: " << window.error();
  }
  void TearDown() override {
    // The window still exists here because members are destroyed after TearDown, so the textures
    // go while their renderer is alive. After a skipped SetUp the list is simply empty.
    for (SDL_Texture* t : made) SDL_DestroyTexture(t);
  }

  /// A see-through picture with the dots in white at their alpha.
  SDL_Texture* Picture(const std::vector<Dot>& dots) {
    std::vector<uint32_t> pixels(kW * kH, 0x00FFFFFF);
    // Rows are kW wide, so the dot at 5, 3 lands at index 3 * 12 + 5 = 41. Clear texels are white
    // as well, which leaves alpha as the one thing that tells a dot from its surroundings.
    for (const Dot& d : dots)
      pixels[d.y * kW + d.x] = static_cast<uint32_t>(d.alpha) << 24 | 0xFFFFFF;
    SDL_Texture* t = SDL_CreateTexture(window.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, kW, kH);
    SDL_UpdateTexture(t, nullptr, pixels.data(), kW * 4);
    made.push_back(t);
    return t;
  }

  eg::sdl::SdlWindow window;
  std::vector<SDL_Texture*> made;
};

TEST_F(InkBoxes, HoldEveryPixelThatShows) {
  // Boxes are x, y, width, height with both edge pixels counted. The ragged case spans columns 3
  // to 8 and rows 2 to 5, hence 6 by 4, although no single dot touches all four sides.
  const struct {
    const char* name;
    std::vector<Dot> dots;
    SDL_Rect box;
  } cases[] = {
      {"one pixel", {{5, 3, 255}}, {5, 3, 1, 1}},
      {"faintest pixel on the right edge", {{11, 4, 1}}, {11, 4, 1, 1}},
      {"corners", {{0, 0, 9}, {11, 7, 200}}, {0, 0, kW, kH}},
      {"two rows, ragged", {{3, 2, 255}, {8, 5, 128}, {6, 4, 30}}, {3, 2, 6, 4}},
      {"nothing", {}, {0, 0, 0, 0}},
  };
  eg::sdl::SdlInkBoxes inks(window.renderer());
  // Each picture gets a new content number, so an answer remembered for an earlier one cannot pass
  // for this one.
  size_t content = 0;
  for (const auto& c : cases) {
    const SDL_Rect box = inks.Get(Picture(c.dots), ++content, kW, kH);
    EXPECT_TRUE(SDL_RectEquals(&box, &c.box))
        << c.name << ": " << box.x << ", " << box.y << ", " << box.w << " x " << box.h;
  }
}

TEST_F(InkBoxes, ReadOncePerPictureAndLeaveTheRendererAsItWas) {
  SDL_Renderer* r = window.renderer();
  SDL_Texture* target =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 32, 32);
  made.push_back(target);
  // SDL keeps a clip per render target, so the target is chosen before the clip is set.
  SDL_SetRenderTarget(r, target);
  const SDL_Rect clip{2, 3, 10, 11};
  SDL_RenderSetClipRect(r, &clip);
  SDL_Texture* picture = Picture({{4, 4, 255}});
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(picture, 10, 20, 30);
  SDL_SetTextureAlphaMod(picture, 40);

  eg::sdl::SdlInkBoxes inks(r);
  // The texture and the content number are the same in both calls, so the second must be answered
  // from memory.
  inks.Get(picture, 7, kW, kH);
  inks.Get(picture, 7, kW, kH);
  EXPECT_EQ(inks.picturesRead(), 1);
  inks.Get(picture, 8, kW, kH);  // new words in a picture at the same address
  EXPECT_EQ(inks.picturesRead(), 2);

  EXPECT_EQ(SDL_GetRenderTarget(r), target);
  SDL_Rect now;
  SDL_RenderGetClipRect(r, &now);
  EXPECT_TRUE(SDL_RectEquals(&now, &clip));
  SDL_BlendMode mode;
  SDL_GetTextureBlendMode(picture, &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
  Uint8 red, green, blue, alpha;
  SDL_GetTextureColorMod(picture, &red, &green, &blue);
  SDL_GetTextureAlphaMod(picture, &alpha);
  EXPECT_EQ((std::vector<int>{red, green, blue, alpha}), (std::vector<int>{10, 20, 30, 40}));
  // Unbinds the target before TearDown destroys it.
  SDL_SetRenderTarget(r, nullptr);
}

}  // namespace
