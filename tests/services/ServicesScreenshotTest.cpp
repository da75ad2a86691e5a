// Screenshots of the leaderboard screen and the house card, read back for their widgets.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "ServicesRig.h"
#include "app/WindowedLoop.h"
#include "assets/ArtAtlas.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "services/AdsManager.h"
#include "services/HouseAdCard.h"
#include "services/LeaderboardScreen.h"
#include "services/TarnSDK.h"

namespace {

struct Rgb {
  int r, g, b;
};

// A PNG read back as pixels; screen rows top first.
class Png {
 public:
  explicit Png(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded) surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
  }
  ~Png() { SDL_FreeSurface(surface_); }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;
  [[nodiscard]] bool ok() const { return surface_ != nullptr; }
  // The pixel at a canvas point (origin at the centre, y up).
  [[nodiscard]] Rgb At(const eg::Screen& screen, eg::Vector2 canvas) const {
    const eg::Vector2 s = eg::Canvas::CanvasToScreen(screen, canvas);
    const int x = static_cast<int>(s.x), y = surface_->h - 1 - static_cast<int>(s.y);
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 3;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

testing::AssertionResult Near(Rgb seen, eg::Color want, int tolerance = 3) {
  const Rgb w{static_cast<int>(want.r * 255 + 0.5f), static_cast<int>(want.g * 255 + 0.5f),
              static_cast<int>(want.b * 255 + 0.5f)};
  if (std::abs(seen.r - w.r) <= tolerance && std::abs(seen.g - w.g) <= tolerance &&
      std::abs(seen.b - w.b) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << seen.r << ", " << seen.g << ", " << seen.b
                                     << ") is not (" << w.r << ", " << w.g << ", " << w.b << ")";
}

// Whether the pixel shows one of the opaque texels of `sprite` (nearest scaling picks one).
testing::AssertionResult ShowsSprite(Rgb seen, const char* sprite) {
  static const content::ArtAtlas atlas =
      content::ArtAtlas::Build();  // the renderers took Get()'s pixels
  const content::SpriteRect* r = atlas.Find(sprite);
  if (!r) return testing::AssertionFailure() << "no sprite " << sprite;
  for (int y = r->y; y < r->y + r->h; ++y)
    for (int x = r->x; x < r->x + r->w; ++x) {
      const uint32_t p = atlas.pixels()[static_cast<size_t>(y) * atlas.width() + x];
      if ((p & 0xFF) == 0xFF && static_cast<int>(p >> 24) == seen.r &&
          static_cast<int>((p >> 16) & 0xFF) == seen.g &&
          static_cast<int>((p >> 8) & 0xFF) == seen.b)
        return testing::AssertionSuccess();
    }
  return testing::AssertionFailure()
         << "(" << seen.r << ", " << seen.g << ", " << seen.b << ") is no colour of " << sprite;
}

struct Shots : ServicesRig {
  Shots() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Frames(3);
  }
  std::filesystem::path Save(const char* name) {
    const auto file = dir.path() / name;
    EXPECT_TRUE(SaveSceneScreenshot(scene, file)) << "no screenshot";
    return file;
  }
};

TEST(ServicesScreenshot, TheLeaderboardShowsItsRowsTheOwnOneHighlightedAndItsCloseButton) {
  Shots r;
  TarnSDK::instance->ReportScore("HighScore", 4200);
  TarnSDK::instance->ShowLeaderboard();
  r.Frames(1);
  r.Type("ACE\n");
  r.Frames(2);
  ASSERT_TRUE(r.Shown("LeaderboardUI"));
  Png shot(r.Save("leaderboard.png"));
  ASSERT_TRUE(shot.ok());
  const auto& board = *r.scene.FindObjectOfType<LeaderboardScreen>();
  // The far right end of a row holds no text: it shows the row's own colour.
  const eg::Vector2 own = r.Centre("LeaderboardRow0");
  EXPECT_TRUE(Near(shot.At(r.scene.screen, {own.x + 276, own.y}), board.ownRowColor));
  const eg::Vector2 close = r.Centre("btnCloseLeaderboard");
  EXPECT_TRUE(ShowsSprite(shot.At(r.scene.screen, {close.x - 80, close.y}), "ui_button"));
  EXPECT_TRUE(ShowsSprite(shot.At(r.scene.screen, {close.x, close.y}), "icon_close"));
  // The empty rows are not drawn: the panel shows through.
  EXPECT_TRUE(ShowsSprite(shot.At(r.scene.screen, r.Centre("LeaderboardRow3")), "ui_panel"));
}

TEST(ServicesScreenshot, TheHouseCardShowsItsTipPictureOverADarkenedGameAndItsCloseButton) {
  Shots r;
  r.scene.time.timeScale = 0;
  r.scene.Frame(AdsManager::kInterstitialSpacing);
  r.scene.time.timeScale = 1;
  TarnSDK::instance->ShowFullScreen();
  r.Frames(2);
  ASSERT_TRUE(r.Shown("HouseAdUI"));
  Png shot(r.Save("housecard.png"));
  ASSERT_TRUE(shot.ok());
  const std::string picture = r.FindAny("HouseAdPicture")->GetComponent<eg::Image>()->sprite;
  ASSERT_FALSE(picture.empty());
  EXPECT_TRUE(ShowsSprite(shot.At(r.scene.screen, r.Centre("HouseAdPicture")), picture.c_str()));
  const eg::Vector2 close = r.Centre("btnCloseAd");
  EXPECT_TRUE(ShowsSprite(shot.At(r.scene.screen, close), "icon_close"));
  // Outside the card the game is darkened by the backdrop.
  const Rgb corner = shot.At(r.scene.screen, {-600, 330});
  EXPECT_LE(std::max({corner.r, corner.g, corner.b}), 60);
}

}  // namespace
