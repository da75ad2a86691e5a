#pragma once
// The whole game scene from its own builders, headless, for the screen-flow tests: clicks go
// through the real pointer path (press and release at a widget's centre), so the blocking
// layer, the interactable flags and the control-buttons switch apply as they do to a player.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battlefield/LevelController.h"
#include "content/GameScene.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "engine/Text.h"
#include "engine/UIElementManager.h"
#include "game/GameController.h"
#include "screens/IdLevel.h"
#include "screens/UIController.h"
#include "support/SceneRig.h"

struct ScreenRig : SceneRig {
  UIController* ui = nullptr;
  GameController* gc = nullptr;
  LevelController* lc = nullptr;

  /// Builds the game scene at `width` × `height`; `stored` may change the stored settings after
  /// the first-launch values are written and before anything starts. Then runs one frame.
  explicit ScreenRig(const std::function<void(eg::SettingsTable&)>& stored = {}, int width = 1280,
                     int height = 720) {
    eg::LogSinks::SetEcho(false);
    scene.screen = {width, height};
    scene.Build([](eg::Scene& s) { content::BuildGameScene(s, EG_ASSET_DIR); });
    if (stored) stored(table);
    ui = UIController::instance;
    gc = GameController::instance;
    lc = LevelController::instance;
    Frames(1);
  }

  /// A `stored` step that puts the passed-levels record `json` in place.
  [[nodiscard]] static std::function<void(eg::SettingsTable&)> Record(const std::string& json) {
    return [json](eg::SettingsTable& t) { t.SetString("ADD_LEVEL", json); };
  }

  /// The level in play is won now: its tally comes up.
  void WinLevel() {
    lc->allEnemyInLevel = 0;
    lc->allEnemyTanksInBattle = 1;
    gc->CheckEndLevel();
  }
  /// The game in play is lost now; 3.2 s later the tally shows restart and home.
  void LoseLevel() {
    gc->stateGame = GameController::state::GAMEOVER;
    gc->CheckGameOver();
    Seconds(3.2);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.Frame(eg::Scene::kHeadlessFrame);
      scene.input.BeginFrame();
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  /// A press and, a frame later, a release at the centre of `widget`, as a finger would.
  void Click(eg::Component* widget) { Click(widget ? &widget->gameObject() : nullptr); }
  void Click(eg::GameObject* widget) {
    ASSERT_NE(widget, nullptr);
    auto* rect = widget->GetComponent<eg::RectTransform>();
    ASSERT_NE(rect, nullptr) << widget->name;
    scene.input.PointerDown(rect->ScreenRect().center());
    Frames(1);
    scene.input.PointerUp();
    Frames(1);
  }
  /// A key pressed and let go a frame later.
  void Key(eg::Key key) {
    scene.input.SetKey(key, true);
    Frames(1);
    scene.input.SetKey(key, false);
    Frames(1);
  }

  /// The child of `parent` named `name`, or nullptr.
  [[nodiscard]] static eg::GameObject* ChildNamed(const eg::Transform* parent,
                                                  std::string_view name) {
    eg::Transform* t = parent ? parent->Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }

  /// The built level button of `level`, or nullptr.
  [[nodiscard]] eg::GameObject* LevelButton(int level) const {
    for (eg::GameObject* b : LevelButtons())
      if (b->GetComponent<IdLevel>()->id_Level == level) return b;
    return nullptr;
  }
  /// The built level buttons, in page order.
  [[nodiscard]] std::vector<eg::GameObject*> LevelButtons() const {
    std::vector<eg::GameObject*> out;
    if (!ui->levelChoosingPanel) return out;
    for (eg::Transform* child : ui->levelChoosingPanel->transform().children())
      if (!child->gameObject().destroying()) out.push_back(&child->gameObject());
    return out;
  }
  [[nodiscard]] std::vector<int> LevelIds() const {
    std::vector<int> ids;
    for (eg::GameObject* b : LevelButtons()) ids.push_back(b->GetComponent<IdLevel>()->id_Level);
    return ids;
  }

  /// Title to level select, input free again.
  void OpenLevelSelect() {
    Seconds(3.3);  // the title's entrance is over
    Click(ui->btnStart.Get());
    Seconds(2.6);
  }
  /// From the level select into `level` (its button on the page shown), in control.
  void PlayFromSelect(int level) {
    Click(LevelButton(level));
    Seconds(2.6);
  }

  [[nodiscard]] bool Shown(const char* element) {
    return eg::UIElementManager::Of(scene).IsVisible(element);
  }
  [[nodiscard]] bool Blocking() const { return ui->blockingLayerImg->activeSelf(); }

  /// The `field` of every trace record of `kind` since record `from`.
  [[nodiscard]] std::vector<std::string> Traced(const std::string& kind, size_t from = 0,
                                                const std::string& field = "name") const {
    std::vector<std::string> out;
    for (size_t i = from; i < trace.size(); ++i)
      if (trace[i]["kind"] == kind)
        out.push_back(trace[i].contains(field) ? trace[i][field].dump() : std::string());
    return out;
  }
  [[nodiscard]] int Count(const std::string& kind, const std::string& name, size_t from = 0) const {
    int n = 0;
    for (const std::string& s : Traced(kind, from)) n += s == "\"" + name + "\"";
    return n;
  }
};
