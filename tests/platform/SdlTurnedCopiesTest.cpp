// Turned copies on the software renderer: blended upright where SDL_RenderCopyEx would put
// the picture, they give the very pixels it gives, for turns, mirrors, tints and clips.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/SdlTurnedCopies.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// Draws one picture twice per case on a hidden software-rendered window, first with
// SDL_RenderCopyEx and then as a copy from SdlTurnedCopies laid down upright with SDL_RenderCopy,
// and compares the whole window byte for byte. Both passes repaint the same ground first, because
// a blended pixel depends on what lies under it. The clip has to be set after the ground, which
// lifts it. The fixture holds the window, renderer and picture that both passes share.
constexpr int kSize = 96;

class TurnedCopies : public testing::Test {
 protected:
  void SetUp() override {
    // Has to be set before the window opens, since SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!window.Open("test", kSize, kSize, {.hidden = true, .softwareRenderer = true}))
      GTEST_SKIP() << "no SDL video: " << window.error();
    r = window.renderer();
    // Every kind of alpha, and colours that differ from pixel to pixel.
    std::vector<uint32_t> pixels(kW * kH);
    // Seven alphas against rows of 17 pixels: 17 % 7 is 3, so each row starts three places further
    // on and no column keeps one alpha. The colour is shifted down by 8, which leaves the top byte
    // free for the alpha.
    const uint32_t alphas[] = {0, 1, 90, 128, 254, 255, 255};
    for (int i = 0; i < kW * kH; ++i)
      pixels[i] = alphas[i % 7] << 24 | static_cast<uint32_t>(i * 2654435761u) >> 8;
    picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), kW * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  }
  void TearDown() override {
    // TearDown runs even when SetUp skipped, and then the picture is still null. It goes here,
    // before the window member takes the renderer with it.
    if (picture) SDL_DestroyTexture(picture);
  }

  /// A busy window to blend over.
  void Ground() {
    SDL_RenderSetClipRect(r, nullptr);
    for (int y = 0; y < kSize; y += 8)
      for (int x = 0; x < kSize; x += 8) {
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(x * 2), static_cast<Uint8>(y * 2),
                               static_cast<Uint8>(x + y), 255);
        const SDL_Rect cell{x, y, 8, 8};
        SDL_RenderFillRect(r, &cell);
      }
  }

  std::vector<uint8_t> Pixels() {
    std::vector<uint8_t> out(kSize * kSize * 4);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kSize * 4);
    return out;
  }

  static constexpr int kW = 17, kH = 12;
  eg::sdl::SdlWindow window;
  SDL_Renderer* r = nullptr;
  SDL_Texture* picture = nullptr;
};

TEST_F(TurnedCopies, GiveThePixelsOfATurnedCopy) {
  // Leaves a margin of the picture on every side, so pixels pulled in from beyond the part would
  // show. Its 13 by 10 matches the size in each case, so nothing is scaled.
  const SDL_Rect part{2, 1, 13, 10};
  const struct {
    float degrees;
    int flip;
    SDL_Point centre;
    SDL_Color tint;
    SDL_Rect at;
    bool clipped;
  } cases[] = {
      {90, 0, {6, 5}, {255, 255, 255, 255}, {30, 30, 13, 10}, false},
      {180, 0, {6, 5}, {255, 255, 255, 255}, {30, 30, 13, 10}, false},
      {-90, 0, {7, 5}, {255, 255, 255, 255}, {31, 29, 13, 10}, false},
      {270, SDL_FLIP_HORIZONTAL, {6, 5}, {255, 204, 64, 255}, {30, 30, 13, 10}, false},
      {0, SDL_FLIP_VERTICAL, {6, 5}, {255, 255, 255, 128}, {30, 30, 13, 10}, false},
      {0,
       SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL,
       {0, 0},
       {90, 255, 30, 200},
       {5, 7, 13, 10},
       false},
      {-45, 0, {6, 5}, {255, 255, 255, 255}, {40, 20, 13, 10}, false},
      {30, 0, {0, 0}, {200, 100, 50, 255}, {40, 20, 13, 10}, true},
      {-135.5f, SDL_FLIP_HORIZONTAL, {12, 9}, {255, 255, 255, 77}, {50, 50, 13, 10}, true},
      {90, 0, {6, 5}, {255, 255, 255, 255}, {-4, 88, 13, 10}, false},  // partly off the window
  };
  // One instance serves all cases. The first and the last ask for the same copy and differ only in
  // where it is drawn.
  eg::sdl::SdlTurnedCopies copies(r);
  // The 30 degree case turns about its corner at (40, 20) and reaches from y 20 to about 35, so a
  // clip starting at y 26 cuts off its top.
  const SDL_Rect clip{34, 26, 21, 17};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees, flip " << c.flip);
    SDL_SetTextureColorMod(picture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(picture, c.tint.a);

    Ground();
    SDL_RenderSetClipRect(r, c.clipped ? &clip : nullptr);
    SDL_RenderCopyEx(r, picture, &part, &c.at, c.degrees, &c.centre,
                     static_cast<SDL_RendererFlip>(c.flip));
    const std::vector<uint8_t> expected = Pixels();

    Ground();
    SDL_RenderSetClipRect(r, c.clipped ? &clip : nullptr);
    // The request carries neither place nor tint. The picture is still tinted here, so a tint
    // baked into the copy would be applied twice once the copy gets its own below.
    const auto copy =
        copies.Get({picture, 0, part, c.at.w, c.at.h, c.degrees, c.centre, c.flip}, picture, &part);
    ASSERT_TRUE(copy);
    SDL_SetTextureColorMod(copy->texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(copy->texture, c.tint.a);
    // The copy's place is an offset from the untouched target's corner, since a turned picture
    // covers a different box: a quarter turn swaps width and height.
    const SDL_Rect to{c.at.x + copy->at.x, c.at.y + copy->at.y, copy->at.w, copy->at.h};
    SDL_RenderCopy(r, copy->texture, nullptr, &to);
    EXPECT_TRUE(Pixels() == expected);

    // The picture's own tint and the clip are as they were.
    Uint8 red, green, blue, alpha;
    SDL_GetTextureColorMod(picture, &red, &green, &blue);
    SDL_GetTextureAlphaMod(picture, &alpha);
    EXPECT_EQ((std::vector<int>{red, green, blue, alpha}),
              (std::vector<int>{c.tint.r, c.tint.g, c.tint.b, c.tint.a}));
    EXPECT_EQ(SDL_RenderIsClipEnabled(r), c.clipped);
  }
  SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace
