// The SDL renderer on the dummy video driver with the software renderer: pixels of drawn
// frames and of saved screenshots at the places the world and the canvas put things.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/WindowedLoop.h"
#include "assets/ArtAtlas.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TileLayer.h"
#include "engine/UiEventSystem.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "screens/ScreenRig.h"
#include "support/Found.h"
#include "support/TempDir.h"

using eg::Vector2;

// Test sizes print as "1280 x 720" in failures.
void PrintTo(const SDL_Point& size, std::ostream* out) {
  *out << size.x << " x " << size.y;
}

namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

bool Near(Rgb a, Rgb b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string Show(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A drawn frame as RGB rows, top row first.
struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;

  [[nodiscard]] Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

std::optional<Shot> FromSurface(SDL_Surface* loaded) {
  if (!loaded) return std::nullopt;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!s) return std::nullopt;
  Shot shot{s->w, s->h, std::vector<uint8_t>(static_cast<size_t>(s->w) * s->h * 3)};
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&shot.rgb[static_cast<size_t>(y) * s->w * 3],
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 3);
  SDL_FreeSurface(s);
  return shot;
}

Shot ReadBack(SDL_Renderer* renderer, int width, int height) {
  Shot shot{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot.rgb.data(), width * 3);
  return shot;
}

/// The window pixel of a world point, for a camera of size 5 at the origin.
SDL_Point WorldPixel(const Shot& shot, Vector2 world) {
  const float k = static_cast<float>(shot.height) / 10;
  return {static_cast<int>(std::floor(shot.width / 2.0f + world.x * k)),
          static_cast<int>(std::floor(shot.height / 2.0f - world.y * k))};
}

/// The window pixel of a canvas point (720 units high, origin at the centre).
SDL_Point CanvasPixel(const Shot& shot, Vector2 canvas) {
  const float k = static_cast<float>(shot.height) / 720;
  return {static_cast<int>(std::floor(shot.width / 2.0f + canvas.x * k)),
          static_cast<int>(std::floor(shot.height / 2.0f - canvas.y * k))};
}

/// Whether the window pixel shows the sprite's texel at (u, v) (fractions from its top-left
/// corner) times `tint`, or one of its neighbours: nearest scaling may land on either side.
testing::AssertionResult ShowsArt(const Shot& shot, SDL_Point at, const char* sprite, float u,
                                  float v, eg::Color tint = eg::Color::white()) {
  static const content::ArtAtlas atlas =
      content::ArtAtlas::Build();  // the renderers took Get()'s pixels
  const content::SpriteRect* r = atlas.Find(sprite);
  if (!r) return testing::AssertionFailure() << "no sprite " << sprite;
  const int tx = r->x + static_cast<int>(u * r->w), ty = r->y + static_cast<int>(v * r->h);
  const Rgb seen = shot.At(at.x, at.y);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const uint32_t p = atlas.pixels()[static_cast<size_t>(ty + dy) * atlas.width() + tx + dx];
      if ((p & 0xFF) != 0xFF) continue;  // only opaque texels show as they are
      const Rgb texel{static_cast<int>(std::lround((p >> 24) * tint.r)),
                      static_cast<int>(std::lround(((p >> 16) & 0xFF) * tint.g)),
                      static_cast<int>(std::lround(((p >> 8) & 0xFF) * tint.b))};
      if (Near(seen, texel)) return testing::AssertionSuccess();
    }
  return testing::AssertionFailure() << "pixel " << at.x << ", " << at.y << " is " << Show(seen)
                                     << ", not " << sprite << " at " << u << ", " << v;
}

constexpr eg::Color kBackground{0.2f, 0.4f, 0.6f, 1};
const Rgb kBackgroundRgb{51, 102, 153};

void UseDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

/// The video driver of the live render tests: SDL's dummy one, or the one EG_RENDER_VIDEO
/// names (x11 under Xvfb: a real window, shown).
std::string LiveVideo() {
  const char* chosen = std::getenv("EG_RENDER_VIDEO");
  return chosen && *chosen ? chosen : "dummy";
}

std::vector<std::string> GameTileSprites() {
  return {"", "tile_brick", "tile_steel", "tile_water", "tile_forest"};
}

// A small battle: camera, a brick-and-steel layer, a forest over the tanks, tanks, a HUD.
class BattleScene {
 public:
  BattleScene() {
    scene.Build([&](eg::Scene& s) {
      auto& camera = s.CreateObject("Main Camera").AddComponent<eg::Camera>();
      camera.backgroundColor = kBackground;
      camera.transform().SetPosition({0, 0, -10});

      walls = &s.CreateObject("Walls").AddComponent<eg::TileLayer>();
      walls->SetSolid(false);
      walls->tileSprites = GameTileSprites();
      walls->SetTile(0, 0, 2);  // steel, bottom-left corner cell
      walls->SetTile(5, 5, 1);  // brick
      walls->SetTile(6, 5, 3);  // water

      auto& forest = s.CreateObject("Forest").AddComponent<eg::TileLayer>();
      forest.SetSolid(false);
      forest.tileSprites = GameTileSprites();
      forest.sortingOrder = 10;
      forest.SetTile(17, 17, 4);  // over the player tank's top-right quarter

      // Cells 16-17 both ways: centre (2, 2); turned to face left.
      eg::GameObject& player = s.CreateObject("Player");
      player.transform().SetPosition({2, 2, 0});
      player.transform().SetEulerAngles({0, 0, 90});
      player.AddComponent<eg::SpriteRenderer>("player_lv1_0", 5);

      eg::GameObject& enemy = s.CreateObject("Enemy");
      enemy.transform().SetPosition({-2, 2, 0});
      enemy.AddComponent<eg::SpriteRenderer>("enemy_1_0", 5).color = {1, 0.5f, 1, 1};

      eg::GameObject& hidden = s.CreateObject("Hidden");
      hidden.transform().SetPosition({-2, -2, 0});
      hidden.AddComponent<eg::SpriteRenderer>("enemy_1_0", 5);
      hidden.SetActive(false);
      eg::GameObject& off = s.CreateObject("Off");
      off.transform().SetPosition({2, -2, 0});
      off.AddComponent<eg::SpriteRenderer>("enemy_1_0", 5).enabled = false;

      eg::GameObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<eg::Canvas>();
      eg::GameObject& label = s.CreateObject("Score", &canvas.transform());
      auto& rect = label.AddComponent<eg::RectTransform>();
      rect.SetSizeDelta({300, 60});
      rect.SetAnchoredPosition({0, 300});
      label.AddComponent<eg::Text>("SCORE 1200", 40);
    });
  }

  eg::Scene scene;
  eg::TileLayer* walls = nullptr;
};

// Skips where SDL's dummy video driver does not start.
class DummyVideo : public testing::Test {
 protected:
  void SetUp() override {
    UseDummyDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

class RenderSizes : public DummyVideo, public testing::WithParamInterface<SDL_Point> {};

TEST_P(RenderSizes, ScreenshotShowsTilesTanksAndText) {
  const SDL_Point size = GetParam();
  BattleScene battle;
  TempDir dir;
  const auto file = dir.path() / "shot.png";
  ASSERT_TRUE(SaveSceneScreenshot(battle.scene, file, size.x, size.y));
  const std::optional<Shot> loaded = FromSurface(IMG_Load(file.string().c_str()));
  ASSERT_TRUE(loaded);
  const Shot& shot = *loaded;
  ASSERT_EQ(shot.width, size.x);
  ASSERT_EQ(shot.height, size.y);

  EXPECT_TRUE(ShowsArt(shot, WorldPixel(shot, {-4.6f, -4.6f}), "tile_steel", 0.5f, 0.5f));
  EXPECT_TRUE(ShowsArt(shot, WorldPixel(shot, {-2.6f, -2.6f}), "tile_brick", 0.5f, 0.5f));
  EXPECT_TRUE(ShowsArt(shot, WorldPixel(shot, {2, 2}), "player_lv1_0", 0.5f, 0.5f));
  // Its gun, near the top edge of the art, points left: a quarter turn counter-clockwise.
  EXPECT_TRUE(ShowsArt(shot, WorldPixel(shot, {1.72f, 2}), "player_lv1_0", 0.5f, 0.15f));
  EXPECT_TRUE(ShowsArt(shot, WorldPixel(shot, {2.2f, 2.2f}), "tile_forest", 0.5f, 0.5f))
      << "the forest is drawn over the tank";
  EXPECT_TRUE(ShowsArt(shot, WorldPixel(shot, {-2, 2}), "enemy_1_0", 0.5f, 0.5f, {1, 0.5f, 1, 1}));

  // Nothing where the inactive object and the disabled renderer stand, or beside the field.
  for (Vector2 empty : {Vector2{-2, -2}, Vector2{2, -2}, Vector2{-7, 0}, Vector2{0, 0}}) {
    const Rgb seen = shot.At(WorldPixel(shot, empty).x, WorldPixel(shot, empty).y);
    EXPECT_TRUE(Near(seen, kBackgroundRgb)) << empty.x << ", " << empty.y << ": " << Show(seen);
  }

  // The label's box holds light pixels of the text and nothing outside it.
  int light = 0;
  const SDL_Point from = CanvasPixel(shot, {-150, 330}), to = CanvasPixel(shot, {150, 270});
  for (int y = from.y; y < to.y; ++y)
    for (int x = from.x; x < to.x; ++x) light += shot.At(x, y).r > 200;
  EXPECT_GT(light, (to.x - from.x) * (to.y - from.y) / 30);
  const SDL_Point beside = CanvasPixel(shot, {-200, 300});
  EXPECT_TRUE(Near(shot.At(beside.x, beside.y), kBackgroundRgb));
}

INSTANTIATE_TEST_SUITE_P(Screens, RenderSizes,
                         testing::Values(SDL_Point{1280, 720}, SDL_Point{2340, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(DummyVideo, WindowedLoopStepsDrawsAndSavesTheLastFrame) {
  BattleScene battle;
  TempDir dir;
  WindowedLoopOptions options;
  options.frameLimit = 3;
  options.screenshot = dir.path() / "last.png";
  ASSERT_EQ(RunWindowedLoop(battle.scene, options), WindowedEnd::Done);
  EXPECT_EQ(battle.scene.time.frameCount, 3);
  EXPECT_EQ(battle.scene.screen.width, 1280);
  EXPECT_EQ(battle.scene.screen.height, 720);
  const std::optional<Shot> shot = FromSurface(IMG_Load(options.screenshot.string().c_str()));
  ASSERT_TRUE(shot);
  EXPECT_TRUE(ShowsArt(*shot, WorldPixel(*shot, {-4.6f, -4.6f}), "tile_steel", 0.5f, 0.5f));
}

// The biggest block SDL is asked for while one is alive: SDL's allocations go through it,
// on to the allocator SDL had.
class BiggestSdlBlock {
 public:
  BiggestSdlBlock() {
    biggest_ = 0;
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
  }
  ~BiggestSdlBlock() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  BiggestSdlBlock(const BiggestSdlBlock&) = delete;
  BiggestSdlBlock& operator=(const BiggestSdlBlock&) = delete;

  [[nodiscard]] size_t bytes() const { return biggest_; }

 private:
  static void* Malloc(size_t n) { return malloc_(Saw(n)); }
  static void* Calloc(size_t count, size_t n) { return calloc_(count, Saw(count * n) / count); }
  static void* Realloc(void* p, size_t n) { return realloc_(p, Saw(n)); }
  static size_t Saw(size_t n) {
    biggest_ = std::max(biggest_, n);
    return n;
  }

  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
  static inline size_t biggest_ = 0;
};

// A live software renderer on a hidden dummy window.
class LiveRender : public testing::Test {
 protected:
  void SetUp() override {
    UseDummyDrivers();
    setenv("SDL_VIDEODRIVER", LiveVideo().c_str(), 1);
    const bool hidden = LiveVideo() == "dummy";
    // A real display is connected once for all the tests, not once per window.
    static const bool connected = hidden || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!connected) FAIL() << "no " << LiveVideo() << " display: " << SDL_GetError();
    if (!window.Open("test", 1280, 720, {.hidden = hidden, .softwareRenderer = true})) {
      if (hidden) GTEST_SKIP() << "no SDL video: " << window.error();
      FAIL() << "no window on " << LiveVideo() << ": " << window.error();
    }
    ASSERT_EQ(SDL_GetCurrentVideoDriver(), LiveVideo());
    renderer = std::make_unique<eg::sdl::SdlRenderer>(window.renderer(), GameArt());
  }

  /// Draws and presents a frame, as the window's loop does, and reads it back; the biggest
  /// block SDL was asked for while drawing goes to `biggestBlock` when given.
  Shot Frame(eg::Scene& scene, size_t* biggestBlock = nullptr) {
    {
      std::optional<BiggestSdlBlock> watch;
      if (biggestBlock) watch.emplace();
      renderer->Draw(scene);
      if (biggestBlock) *biggestBlock = watch->bytes();
    }
    Shot shot = ReadBack(window.renderer(), 1280, 720);
    SDL_RenderPresent(window.renderer());
    return shot;
  }

  // The same scene drawn by a renderer with nothing kept from earlier frames, on a window of
  // its own: what every frame of the kept renderer must match.
  Shot FreshDraw(eg::Scene& scene) {
    if (!fresh.renderer()) {
      EXPECT_TRUE(fresh.Open("fresh", 1280, 720, {.hidden = true, .softwareRenderer = true}));
    }
    eg::sdl::SdlRenderer once(fresh.renderer(), GameArt());
    once.Draw(scene);
    return ReadBack(fresh.renderer(), 1280, 720);
  }

  eg::sdl::SdlWindow window;
  eg::sdl::SdlWindow fresh;
  std::unique_ptr<eg::sdl::SdlRenderer> renderer;
};

TEST_F(LiveRender, TilesAreRedrawnOnlyWhereTheyChanged) {
  BattleScene battle;
  Shot first = Frame(battle.scene);
  const long all = renderer->tiles().cellsDrawn();
  EXPECT_EQ(all, 4);  // every tile once
  const long texts = renderer->texts().picturesMade();
  EXPECT_EQ(texts, 1);

  Frame(battle.scene);
  EXPECT_EQ(renderer->tiles().cellsDrawn(), all) << "a frame without changes redraws nothing";
  EXPECT_EQ(renderer->texts().picturesMade(), texts) << "a static text is drawn once";

  battle.walls->ClearTile(0, 0);
  Shot cut = Frame(battle.scene);
  EXPECT_EQ(renderer->tiles().cellsDrawn(), all + 1);
  const SDL_Point steel = WorldPixel(cut, {-4.6f, -4.6f});
  EXPECT_TRUE(Near(cut.At(steel.x, steel.y), kBackgroundRgb));
  EXPECT_TRUE(ShowsArt(cut, WorldPixel(cut, {-2.6f, -2.6f}), "tile_brick", 0.5f, 0.5f));

  // Water moves to its next frame after half a second of game time: its one cell is redrawn.
  const SDL_Point water = WorldPixel(cut, {-2.2f, -2.6f});
  EXPECT_TRUE(ShowsArt(cut, water, "tile_water_0", 0.5f, 0.5f));
  battle.scene.time.time = 0.6;
  Shot later = Frame(battle.scene);
  EXPECT_EQ(renderer->tiles().cellsDrawn(), all + 2);
  EXPECT_TRUE(ShowsArt(later, water, "tile_water_1", 0.5f, 0.5f));
}

// Frames put together from the kept backdrop and last frame's window show exactly what a
// renderer drawing the same scene afresh shows, through moves, turns, cuts, new texts, a
// sliding and fading panel and things that appear and go, each after still frames.
TEST_F(LiveRender, KeptFramesMatchAFreshDrawPixelForPixel) {
  BattleScene battle;
  eg::Scene& scene = battle.scene;
  eg::Transform& player = Found(scene.Find("Player"), "Player").transform();
  eg::Text& score = *Found(scene.Find("Score"), "Score").GetComponent<eg::Text>();
  eg::GameObject& panel =
      scene.CreateObject("Panel", &Found(scene.Find("Canvas"), "Canvas").transform());
  auto& panelRect = panel.AddComponent<eg::RectTransform>();
  panelRect.SetSizeDelta({240, 720});
  panelRect.SetAnchoredPosition({-520, 0});
  panel.AddComponent<eg::Image>("ui_panel_side");
  auto& fade = panel.AddComponent<eg::CanvasGroup>();

  const struct {
    const char* step;
    std::function<void()> change;
  } steps[] = {
      {"first frame", [] {}},
      {"nothing changed", [] {}},
      {"tank moves",
       [&] {
         player.SetPosition({2.3f, 2, 0});
       }},
      {"tank turns",
       [&] {
         player.SetEulerAngles({0, 0, 30});
       }},
      {"tank stands", [] {}},
      {"brick cut", [&] { battle.walls->ClearTile(5, 5); }},
      {"water moves on", [&] { scene.time.time = 0.6; }},
      {"score changes", [&] { score.text = "SCORE 1300"; }},
      {"panel slides",
       [&] {
         panelRect.SetAnchoredPosition({-470, 0});
       }},
      {"panel fades", [&] { fade.alpha = 0.5f; }},
      {"tank goes", [&] { player.gameObject().SetActive(false); }},
      {"tank comes back", [&] { player.gameObject().SetActive(true); }},
  };
  for (const auto& step : steps) {
    // Still frames first, so that what the step changes has settled on the backdrop.
    for (int still = 0; still <= eg::sdl::SdlDrawList::kSettleFrames; ++still) Frame(scene);
    step.change();
    const Shot kept = Frame(scene);
    EXPECT_TRUE(kept.rgb == FreshDraw(scene).rgb) << step.step;
  }
  EXPECT_EQ(renderer->movingDraws(), 0u);
  EXPECT_LT(renderer->backdropPixelsDrawn(), 1280 * 720 / 4) << "the tank's box, not the window";
}

// A tank driving under an opaque side panel leaves the panel on the backdrop: only the tank
// is drawn on the window, the panel again over it, and frames still match a fresh draw.
TEST_F(LiveRender, OpaquePanelsStayKeptOverWhatMovesUnderThem) {
  BattleScene battle;
  eg::Scene& scene = battle.scene;
  eg::GameObject& panel =
      scene.CreateObject("Panel", &Found(scene.Find("Canvas"), "Canvas").transform());
  auto& panelRect = panel.AddComponent<eg::RectTransform>();
  panelRect.SetSizeDelta({240, 720});
  panelRect.SetAnchoredPosition({-520, 0});
  panel.AddComponent<eg::Image>("ui_panel_side");
  eg::Transform& player = Found(scene.Find("Player"), "Player").transform();
  Frame(scene);

  // From half under the panel to wholly under it, clear of the forest layer's box.
  for (float x : {-5.3f, -5.6f, -6.0f, -6.4f, -5.3f}) {
    player.SetPosition({x, 2, 0});
    const Shot kept = Frame(scene);
    EXPECT_EQ(renderer->movingDraws(), 1u) << x;
    EXPECT_TRUE(kept.rgb == FreshDraw(scene).rgb) << x;
  }
}

// A tank driving under the forest, and a radial fill growing under a see-through panel, keep
// the forest and the panel on the backdrop: the window is put together afresh only where they
// meet, and every frame matches a fresh draw.
TEST_F(LiveRender, SeeThroughDrawsStayKeptOverWhatMovesUnderThem) {
  BattleScene battle;
  eg::Scene& scene = battle.scene;
  eg::Transform& canvas = Found(scene.Find("Canvas"), "Canvas").transform();
  eg::GameObject& dial = scene.CreateObject("Dial", &canvas);
  dial.AddComponent<eg::RectTransform>().SetSizeDelta({120, 120});
  auto& fill = dial.AddComponent<eg::Image>("", eg::Color{1, 0.8f, 0.2f, 1});
  fill.type = eg::Image::Type::Filled;
  fill.fillMethod = eg::Image::FillMethod::Radial360;
  eg::GameObject& glass = scene.CreateObject("Glass", &canvas);
  auto& glassRect = glass.AddComponent<eg::RectTransform>();
  glassRect.SetSizeDelta({80, 200});
  glassRect.SetAnchoredPosition({30, 0});
  glass.AddComponent<eg::Image>("", eg::Color{0.1f, 0.2f, 0.9f, 0.5f});
  eg::Transform& player = Found(scene.Find("Player"), "Player").transform();
  for (int still = 0; still <= eg::sdl::SdlDrawList::kSettleFrames; ++still) Frame(scene);

  for (int step = 0; step < 6; ++step) {
    player.SetPosition({2.1f + 0.13f * static_cast<float>(step), 2.3f, 0});
    fill.fillAmount = 0.2f + 0.15f * static_cast<float>(step);
    const Shot kept = Frame(scene);
    EXPECT_EQ(renderer->movingDraws(), 2u) << step;
    if (step > 0) {
      EXPECT_EQ(renderer->backdropPixelsDrawn(), 0) << step;
    }
    EXPECT_TRUE(kept.rgb == FreshDraw(scene).rgb) << step;
  }
}

// A tank that steps every other frame, as slow ones do, stays on the window between its
// steps instead of joining the backdrop and leaving it again: the backdrop is not redrawn.
TEST_F(LiveRender, ADrawThatStandsBetweenStepsStaysOffTheBackdrop) {
  BattleScene battle;
  eg::Scene& scene = battle.scene;
  eg::Transform& player = Found(scene.Find("Player"), "Player").transform();
  Frame(scene);

  for (int step = 0; step < 8; ++step) {
    if (step % 2 == 0) player.SetPosition({2.1f + 0.05f * static_cast<float>(step), 2, 0});
    const Shot kept = Frame(scene);
    if (step > 0) {
      EXPECT_EQ(renderer->backdropPixelsDrawn(), 0) << step;
    }
    EXPECT_TRUE(kept.rgb == FreshDraw(scene).rgb) << step;
  }
}

// The camera shaking moves the whole field, an opaque ground under it, a few pixels each
// frame, then settles: every frame still matches a fresh draw, and the stretched ground is
// drawn from its own texels, never from a copy at its drawn size.
TEST_F(LiveRender, AShakingCameraMatchesAFreshDrawPixelForPixel) {
  BattleScene battle;
  eg::Scene& scene = battle.scene;
  eg::GameObject& ground = scene.CreateObject("Ground");
  ground.transform().SetLocalScale({1.6f, 1.6f, 1});
  ground.AddComponent<eg::SpriteRenderer>("background_0", -10);
  eg::Transform& camera = Found(scene.Find("Main Camera"), "Main Camera").transform();
  Frame(scene);

  const Vector2 shake[] = {{0.08f, 0.05f},  {0.03f, 0.01f},  {-0.07f, -0.04f}, {-0.07f, -0.04f},
                           {0.05f, -0.06f}, {-0.04f, 0.04f}, {0, 0},           {0, 0},
                           {0, 0},          {0, 0}};
  for (const Vector2 at : shake) {
    camera.SetPosition({at.x, at.y, -10});
    size_t biggest = 0;
    const Shot kept = Frame(scene, &biggest);
    EXPECT_TRUE(kept.rgb == FreshDraw(scene).rgb) << at.x << ", " << at.y;
    EXPECT_LT(biggest, 1280u * 720u) << "a quarter of the window's bytes, at " << at.x;
  }
}

// The title's panels with the keyboard's focus frame shown, over a title that goes on moving
// behind them: every kept frame matches a fresh draw, and the frame is drawn.
TEST_F(LiveRender, TitlePanelsWithTheFocusFrameMatchAFreshDraw) {
  const struct {
    const char* panel;
    std::function<eg::GameObject*(ScreenRig&)> opener;
  } panels[] = {
      {"settings", [](ScreenRig& r) { return &r.ui->btnSetting->gameObject(); }},
      {"tutorial", [](ScreenRig& r) { return &r.ui->btnTutorial->gameObject(); }},
      {"sign-in", [](ScreenRig& r) { return r.ui->btnLeaderBoard.Get(); }},
  };
  for (const auto& p : panels) {
    ScreenRig r;
    renderer = std::make_unique<eg::sdl::SdlRenderer>(window.renderer(), GameArt());
    r.Seconds(3.3);
    r.Click(p.opener(r));
    r.Seconds(1);
    r.Key(eg::Key::DownArrow);
    const eg::Button* focused = eg::UiEventSystem::Of(r.scene).focus().focused();
    ASSERT_NE(focused, nullptr) << p.panel;
    const eg::Rect box = focused->gameObject().GetComponent<eg::RectTransform>()->ScreenRect();
    // Just outside the button's left edge, half way up: on the frame.
    const SDL_Point edge{static_cast<int>(box.xMin()) - 2, 720 - static_cast<int>(box.center().y)};
    for (int frame = 0; frame < 12; ++frame) {
      const Shot kept = Frame(r.scene);
      ASSERT_TRUE(kept.rgb == FreshDraw(r.scene).rgb) << p.panel << ", frame " << frame;
      EXPECT_TRUE(Near(kept.At(edge.x, edge.y), {255, 214, 64})) << p.panel << ", frame " << frame;
      r.Frames(1);
    }
  }
}

TEST_F(LiveRender, FilledImagesShowTheirPart) {
  eg::Scene scene;
  eg::Transform* canvas = nullptr;
  scene.Build([&](eg::Scene& s) {
    s.CreateObject("Main Camera").AddComponent<eg::Camera>().backgroundColor = kBackground;
    eg::GameObject& c = s.CreateObject("Canvas");
    c.AddComponent<eg::Canvas>();
    canvas = &c.transform();
  });
  auto add = [&](Vector2 at, float fill, eg::Image::FillMethod method, int origin) -> eg::Image& {
    eg::GameObject& go = scene.CreateObject("Image", canvas);
    auto& r = go.AddComponent<eg::RectTransform>();
    r.SetSizeDelta({200, 200});
    r.SetAnchoredPosition(at);
    auto& image = go.AddComponent<eg::Image>("", eg::Color{1, 1, 1, 1});
    image.type = eg::Image::Type::Filled;
    image.fillMethod = method;
    image.fillOrigin = origin;
    image.fillAmount = fill;
    return image;
  };
  using M = eg::Image::FillMethod;
  add({-400, 150}, 0.5f, M::Horizontal, 0);
  add({-150, 150}, 0.25f, M::Vertical, 1);
  add({100, 150}, 0.25f, M::Radial360, 0);
  add({350, 150}, 0.625f, M::Radial360, 0).fillClockwise = false;
  eg::Image& faded = add({-400, -150}, 1, M::Horizontal, 0);
  faded.gameObject().AddComponent<eg::CanvasGroup>().alpha = 0.5f;
  eg::Image& gone = add({-150, -150}, 1, M::Horizontal, 0);
  gone.gameObject().AddComponent<eg::CanvasGroup>().alpha = 0;
  add({100, -150}, 0, M::Horizontal, 0);

  const Shot shot = Frame(scene);
  const Rgb white{255, 255, 255};
  const struct {
    Vector2 at;
    Rgb expected;
  } probes[] = {
      {{-450, 150}, white},
      {{-350, 150}, kBackgroundRgb},  // left half
      {{-150, 230}, white},
      {{-150, 170}, kBackgroundRgb},  // top quarter
      {{150, 200}, white},
      {{50, 200}, kBackgroundRgb},   // a quarter clockwise from the top
      {{150, 100}, kBackgroundRgb},  //
      {{300, 200}, white},
      {{300, 100}, white},  // 225 degrees anticlockwise
      {{380, 60}, white},
      {{400, 200}, kBackgroundRgb},     //
      {{440, 120}, kBackgroundRgb},     //
      {{-400, -150}, {153, 178, 204}},  // half of white over the ground
      {{-150, -150}, kBackgroundRgb},   // group alpha 0
      {{100, -150}, kBackgroundRgb},    // fill 0
  };
  for (const auto& p : probes) {
    const SDL_Point px = CanvasPixel(shot, p.at);
    EXPECT_TRUE(Near(shot.At(px.x, px.y), p.expected))
        << p.at.x << ", " << p.at.y << ": " << Show(shot.At(px.x, px.y));
  }
}

}  // namespace
