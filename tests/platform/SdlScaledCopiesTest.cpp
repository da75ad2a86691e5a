// Big scaled pictures drawn in bands against SDL's own stretch: a copy made by SDL at the
// drawn size and drawn through the same clip must give the very same pixels, on the window
// and on a target texture alike.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/SdlScaledCopies.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;  // the window
constexpr int kAtlas = 128;                 // the source texture, square

struct Case {
  SDL_Rect part{0, 0, 0, 0};  // texels of the source
  SDL_Rect dst{0, 0, 0, 0};
  std::optional<SDL_Rect> clip = std::nullopt;
  SDL_Color color{255, 255, 255, 255};
  bool opaque = false;
  bool onTexture = false;  // drawn on a target texture (the backdrop) instead of the window
};

std::string Describe(const Case& c) {
  auto rect = [](const SDL_Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h);
  };
  return "part " + rect(c.part) + " to " + rect(c.dst) + " clip " +
         (c.clip ? rect(*c.clip) : "none") + " colour " + std::to_string(c.color.r) + "," +
         std::to_string(c.color.g) + "," + std::to_string(c.color.b) + "," +
         std::to_string(c.color.a) + (c.opaque ? " opaque" : "") +
         (c.onTexture ? " on a texture" : " on the window");
}

class ScaledCopies : public testing::Test {
 protected:
  void SetUp() override {
    // The dummy window's format, as the backdrop takes it.
    window_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(window_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    std::mt19937 random(7);
    // Every alpha, with whole runs of clear and opaque texels as art has them.
    std::vector<uint32_t> texels(kAtlas * kAtlas);
    for (size_t i = 0; i < texels.size(); ++i) {
      const uint32_t alpha = (i / 7) % 3 == 0 ? 0xFF : (i / 5) % 4 == 0 ? 0 : random() & 0xFF;
      texels[i] = alpha << 24 | (random() & 0xFFFFFF);
    }
    atlas_ = Texture(SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas, texels);
    SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeNearest);
    std::vector<uint32_t> ground(kWidth * kHeight);
    for (uint32_t& p : ground) p = 0xFF000000 | (random() & 0xFFFFFF);
    ground_ = Texture(SDL_TEXTUREACCESS_STATIC, kWidth, kHeight, ground);
    SDL_SetTextureBlendMode(ground_, SDL_BLENDMODE_NONE);
    backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                  kWidth, kHeight);
    ASSERT_NE(backdrop_, nullptr) << SDL_GetError();
  }

  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);  // takes its textures along
    if (window_) SDL_FreeSurface(window_);
  }

  SDL_Texture* Texture(SDL_TextureAccess access, int w, int h, const std::vector<uint32_t>& px) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    if (t) SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    return t;
  }

  /// The target's pixels after `draw` ran on it over the noisy ground, through the case's clip.
  std::vector<uint32_t> Drawn(const Case& c, const std::function<void()>& draw) {
    SDL_SetRenderTarget(renderer_, c.onTexture ? backdrop_ : nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, ground_, nullptr, nullptr);
    SDL_RenderSetClipRect(renderer_, c.clip ? &*c.clip : nullptr);
    draw();
    std::vector<uint32_t> pixels(kWidth * kHeight);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    return pixels;
  }

  /// Checks that drawing the case in bands gives what the copy SDL stretched gives.
  void ExpectSameAsCopy(const Case& c) {
    ASSERT_TRUE(eg::sdl::SdlScaledCopies::InBands(atlas_, c.part, c.dst.w, c.dst.h)) << Describe(c);
    eg::sdl::SdlScaledCopies copies(renderer_);
    const std::vector<uint32_t> expected = Drawn(c, [&] {
      SDL_Texture* copy =
          copies.Get(atlas_, c.part.x, c.part.y, c.part.w, c.part.h, c.dst.w, c.dst.h);
      SDL_SetTextureColorMod(copy, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(copy, c.color.a);
      if (c.opaque) SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer_, copy, nullptr, &c.dst);
    });
    const std::vector<uint32_t> banded =
        Drawn(c, [&] { copies.DrawInBands(atlas_, c.part, c.dst, c.color, c.opaque); });
    for (size_t i = 0; i < expected.size(); ++i)
      if (expected[i] != banded[i]) {
        ADD_FAILURE() << Describe(c) << ": pixel " << i % kWidth << ", " << i / kWidth;
        return;
      }
  }

  SDL_Surface* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* atlas_ = nullptr;
  SDL_Texture* ground_ = nullptr;
  SDL_Texture* backdrop_ = nullptr;
};

TEST_F(ScaledCopies, BandsGiveThePixelsOfSdlsOwnStretch) {
  const Case cases[] = {
      // four times, whole
      {.part = {0, 0, 40, 30}, .dst = {0, 0, 160, 120}},
      // curtain: uneven, off the top, the strip a moving draw left
      {.part = {17, 3, 50, 22}, .dst = {10, -40, 200, 112}, .clip = {{0, 0, 320, 7}}},
      // ground: 1.8 times, one brick's box
      {.part = {5, 9, 96, 96}, .dst = {70, 30, 173, 173}, .clip = {{100, 50, 37, 21}}},
      // narrower and taller
      {.part = {0, 0, 96, 64}, .dst = {30, 20, 90, 190}},
      // a few texels fewer across, more down
      {.part = {1, 1, 127, 127}, .dst = {40, 40, 125, 141}},
      // off both sides
      {.part = {8, 8, 72, 60}, .dst = {-50, 10, 420, 60}, .clip = {{-20, 0, 400, 240}}},
      // clip beside it: nothing
      {.part = {0, 0, 64, 64}, .dst = {0, 0, 200, 200}, .clip = {{250, 0, 50, 50}}},
      {.part = {0, 0, 64, 64}, .dst = {100, 100, 200, 200}, .color = {200, 100, 50, 128}},
      // opaque: copied unblended
      {.part = {0, 0, 64, 64}, .dst = {0, 0, 300, 230}, .opaque = true},
      {.part = {3, 2, 33, 35},
       .dst = {11, 13, 201, 203},
       .clip = {{5, 31, 300, 66}},
       .onTexture = true},
  };
  for (const Case& c : cases) ExpectSameAsCopy(c);

  std::mt19937 random(11);
  auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int i = 0; i < 300; ++i) {
    Case c;
    c.part.w = in(1, kAtlas);
    c.part.h = in(1, kAtlas);
    c.part.x = in(0, kAtlas - c.part.w);
    c.part.y = in(0, kAtlas - c.part.h);
    c.dst.w = in(60, 500);
    c.dst.h = in(eg::sdl::SdlScaledCopies::kBandedPixels / c.dst.w + 1, 400);
    if (c.dst.w == c.part.w && c.dst.h == c.part.h) ++c.dst.w;
    c.dst.x = in(-c.dst.w / 2, kWidth - 10);
    c.dst.y = in(-c.dst.h / 2, kHeight - 10);
    if (in(0, 3) != 0) c.clip = SDL_Rect{in(-10, kWidth), in(-10, kHeight), in(0, 200), in(0, 200)};
    c.color = {static_cast<Uint8>(in(0, 255)), static_cast<Uint8>(in(0, 255)),
               static_cast<Uint8>(in(0, 255)), static_cast<Uint8>(in(0, 255))};
    if (in(0, 2) == 0) c.color = {255, 255, 255, 255};
    c.opaque = in(0, 4) == 0;
    c.onTexture = in(0, 1) == 0;
    ExpectSameAsCopy(c);
    if (HasFailure()) break;  // one case tells enough
  }
}

// Only what SDL would stretch with nearest scaling, big enough to be worth it, goes in bands;
// the rest keeps its copies.
TEST_F(ScaledCopies, OnlyBigNearestStretchesGoInBands) {
  SDL_Texture* smooth = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
  SDL_SetTextureScaleMode(smooth, SDL_ScaleModeLinear);
  SDL_Texture* other = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                         SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
  SDL_SetTextureScaleMode(other, SDL_ScaleModeNearest);
  const SDL_Rect part{0, 0, 64, 64};
  const struct {
    const char* what;
    SDL_Texture* texture;
    SDL_Rect part;
    int width, height;
    bool banded;
  } cases[] = {
      {"big", atlas_, part, 256, 256, true},
      {"small", atlas_, part, 100, 100, false},
      {"not scaled", atlas_, {0, 0, 128, 128}, 128, 128, false},
      {"smoothed", smooth, part, 256, 256, false},
      {"another format", other, part, 256, 256, false},
      {"part beyond the texture", atlas_, {100, 0, 64, 64}, 256, 256, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(eg::sdl::SdlScaledCopies::InBands(c.texture, c.part, c.width, c.height), c.banded)
        << c.what;
}

}  // namespace
