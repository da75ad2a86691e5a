// Drawing one full battle frame with the software renderer at 1280 x 720 on SDL's dummy video
// driver: the densest level map's four tile layers, the ground and side walls, 5 tanks, 20
// projectiles and the HUD texts and images; beside a frame that only clears and presents.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/WindowedLoop.h"
#include "assets/LevelMap.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TileLayer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

/// The level map with the most tiles.
content::LevelMap DensestMap(int& tiles) {
  content::LevelMap best;
  tiles = -1;
  for (int n = 1; n <= content::LevelMap::kMapCount; ++n) {
    auto map = content::LevelMap::Load(EG_ASSET_DIR, n);
    if (!map) continue;
    int count = 0;
    for (int row = 0; row < content::LevelMap::kRows; ++row)
      for (int col = 0; col < content::LevelMap::kColumns; ++col)
        count += map.value().At(col, row) != content::CellKind::Empty;
    if (count > tiles) {
      tiles = count;
      best = map.value();
    }
  }
  return best;
}

eg::RectTransform& UiRect(eg::Scene& s, eg::Transform& parent, eg::Vector2 at, eg::Vector2 size) {
  auto& r = s.CreateObject("UI", &parent).AddComponent<eg::RectTransform>();
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(at);
  return r;
}

// The window, the renderer and a battle scene, made once for all benchmarks.
struct Battle {
  Battle() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    eg::LogSinks::SetEcho(false);
    if (!window.Open("bench", kWidth, kHeight, {.hidden = true, .softwareRenderer = true})) return;
    renderer = std::make_unique<eg::sdl::SdlRenderer>(window.renderer(), GameArt());
    scene.screen = {kWidth, kHeight};
    const content::LevelMap map = DensestMap(tiles);
    scene.Build([&](eg::Scene& s) {
      s.CreateObject("Main Camera").AddComponent<eg::Camera>();
      s.CreateObject("Ground").AddComponent<eg::SpriteRenderer>("background_0", -10);
      for (float x : {-5.0f, 5.0f}) {
        eg::GameObject& wall = s.CreateObject("Wall");
        wall.transform().SetPosition({x, 0, 0});
        wall.AddComponent<eg::SpriteRenderer>("wall_side", -5);
      }
      const content::CellKind kinds[] = {content::CellKind::Brick, content::CellKind::Steel,
                                         content::CellKind::Water, content::CellKind::Forest};
      for (content::CellKind kind : kinds) {
        auto& layer = s.CreateObject("Layer").AddComponent<eg::TileLayer>();
        layer.SetSolid(false);
        layer.tileSprites = {"", "tile_brick", "tile_steel", "tile_water", "tile_forest"};
        layer.sortingOrder = kind == content::CellKind::Forest ? 10 : 0;
        for (int row = 0; row < content::LevelMap::kRows; ++row)
          for (int col = 0; col < content::LevelMap::kColumns; ++col)
            if (map.At(col, row) == kind) layer.SetTile(col, row, static_cast<uint32_t>(kind));
        if (kind == content::CellKind::Brick) bricks = &layer;
      }
      const char* tanks[] = {"player_lv2_0", "enemy_1_0", "enemy_2_1", "enemy_3_0", "enemy_4_1"};
      for (int i = 0; i < 5; ++i) {
        eg::GameObject& tank = s.CreateObject("Tank");
        tank.transform().SetPosition({-4.0f + 2.0f * static_cast<float>(i), 1.0f, 0});
        tank.transform().SetEulerAngles({0, 0, 90.0f * static_cast<float>(i)});
        tank.AddComponent<eg::SpriteRenderer>(tanks[i], 5);
      }
      for (int i = 0; i < 20; ++i) {
        eg::GameObject& shot = s.CreateObject("Bullet");
        shot.transform().SetPosition(
            {-4.5f + 0.45f * static_cast<float>(i), -2.0f + 0.2f * static_cast<float>(i % 5), 0});
        shot.transform().SetEulerAngles({0, 0, 90.0f * static_cast<float>(i % 4)});
        shot.AddComponent<eg::SpriteRenderer>(i % 3 ? "bullet_enemy" : "bullet_player_lv1", 6);
      }
      eg::GameObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<eg::Canvas>();
      for (float x : {-518.5f, 518.5f})
        UiRect(s, canvas.transform(), {x, 0}, {243, 720})
            .gameObject()
            .AddComponent<eg::Image>("ui_panel_side");
      UiRect(s, canvas.transform(), {-520, -200}, {200, 200})
          .gameObject()
          .AddComponent<eg::Image>("joystick_base");
      UiRect(s, canvas.transform(), {520, -200}, {160, 160})
          .gameObject()
          .AddComponent<eg::Image>("fire_button");
      const char* texts[] = {"LEVEL 12", "x 3", "x 4", "x 2", "x 6", "x 1", "SCORE 12,400"};
      for (int i = 0; i < 7; ++i)
        UiRect(s, canvas.transform(), {i < 4 ? -520.0f : 520.0f, 300.0f - 50.0f * (i % 4)},
               {240, 44})
            .gameObject()
            .AddComponent<eg::Text>(texts[i], 32);
    });
    ready = true;
  }

  eg::sdl::SdlWindow window;
  std::unique_ptr<eg::sdl::SdlRenderer> renderer;
  eg::Scene scene;
  eg::TileLayer* bricks = nullptr;
  int tiles = 0;
  bool ready = false;
};

Battle& TheBattle() {
  static Battle battle;
  return battle;
}

void BM_ClearAndPresent(benchmark::State& state) {
  Battle& b = TheBattle();
  if (!b.ready) return state.SkipWithError("no SDL video");
  for (auto _ : state) {
    b.window.Clear(0, 0, 0);
    SDL_RenderPresent(b.window.renderer());
  }
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMicrosecond);

// Draws and presents one frame per iteration, each after `change` (when given).
void DrawFrames(benchmark::State& state, const std::function<void(Battle&)>& change = {}) {
  Battle& b = TheBattle();
  if (!b.ready) return state.SkipWithError("no SDL video");
  for (auto _ : state) {
    if (change) change(b);
    b.renderer->Draw(b.scene);
    SDL_RenderPresent(b.window.renderer());
  }
}

void BM_DrawBattleFrame(benchmark::State& state) {
  DrawFrames(state);
  state.counters["tiles"] = TheBattle().tiles;
}
BENCHMARK(BM_DrawBattleFrame)->Unit(benchmark::kMicrosecond);

// A brick cut every frame, as in a fire fight: one cell of the brick picture is redrawn.
void BM_DrawBattleFrameCuttingBricks(benchmark::State& state) {
  bool cut = false;
  DrawFrames(state, [&](Battle& b) {
    b.bricks->SetTile(6, 6, cut ? 0 : 1);
    cut = !cut;
  });
}
BENCHMARK(BM_DrawBattleFrameCuttingBricks)->Unit(benchmark::kMicrosecond);

// Tanks and shells on the move, as in every frame of a fight: their old and new boxes are
// put together again, and where the forest lies over them, every draw there. With `every` 2
// they step every other frame, as slow ones do: the frames between change nothing.
void MoveTanks(benchmark::State& state, int every) {
  float step = 0;
  int frame = 0;
  DrawFrames(state, [&](Battle& b) {
    if (frame++ % every != 0) return;
    step = step > 0.5f ? 0 : step + 0.02f;
    for (eg::Transform* root : b.scene.roots()) {
      eg::GameObject& go = root->gameObject();
      if (go.name != "Tank" && go.name != "Bullet") continue;
      const eg::Vector3 p = go.transform().position();
      go.transform().SetPosition({p.x, go.name == "Tank" ? 1.0f + step : -2.0f - step, 0});
    }
  });
}

void BM_DrawBattleFrameMovingTanks(benchmark::State& state) {
  MoveTanks(state, 1);
}
BENCHMARK(BM_DrawBattleFrameMovingTanks)->Unit(benchmark::kMicrosecond);

void BM_DrawBattleFrameTanksBetweenSteps(benchmark::State& state) {
  MoveTanks(state, 2);
}
BENCHMARK(BM_DrawBattleFrameTanksBetweenSteps)->Unit(benchmark::kMicrosecond);

// The camera shaking after an explosion: the whole field moves a few pixels each frame.
void BM_DrawBattleFrameShaking(benchmark::State& state) {
  const eg::Vector3 offsets[] = {
      {0.08f, 0.05f, 0}, {-0.07f, -0.04f, 0}, {0.05f, -0.06f, 0}, {-0.04f, 0.04f, 0}};
  int i = 0;
  DrawFrames(state, [&](Battle& b) {
    b.scene.Find("Main Camera")->transform().SetPosition(offsets[i++ % 4]);
  });
  if (Battle& b = TheBattle(); b.ready) b.scene.Find("Main Camera")->transform().SetPosition({});
}
BENCHMARK(BM_DrawBattleFrameShaking)->Unit(benchmark::kMicrosecond);

}  // namespace
