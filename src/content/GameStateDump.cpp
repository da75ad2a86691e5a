/*
 * Reads the live scene and the controller singletons into one ordered JSON object. DumpGameState
 * puts it together from helpers that each return a piece, and the pieces cope with an absent
 * controller by falling back to start values. Since ordered_json keeps insertion order, the keys
 * come out in the order they are assigned here, and reordering the assignments changes the text of
 * the dump.
 */
#include "content/GameStateDump.h"

#include <functional>
#include <string>
#include <string_view>

#include "battlefield/LevelController.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "engine/UIElementManager.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "screens/UIController.h"

namespace content {

namespace {

using Json = nlohmann::ordered_json;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// newly added state; a value outside the three reads as "?".
const char* StateName(GameController::state s) {
  switch (s) {
    case GameController::state::PLAY:
      return "PLAY";
    case GameController::state::PAUSE:
      return "PAUSE";
    case GameController::state::GAMEOVER:
      return "GAMEOVER";
  }
  return "?";
}

// Each controller is tested on its own, so a scene with just one of them still reports that one's
// real figures beside the other's start values.
Json Game(const eg::Scene& scene) {
  const GameController* gc = GameController::instance;
  const LevelController* lc = LevelController::instance;
  Json game;
  game["level"] = lc ? lc->level : 1;
  game["lives"] = gc ? gc->playerLifeCount : 3;
  game["score"] = gc ? gc->score : 0;
  game["highScore"] = scene.hasSettings() ? GameData::GetHighScore() : 0;
  game["stateGame"] = StateName(gc ? gc->stateGame : GameController::state::PLAY);
  game["allEnemyTanksInBattle"] = lc ? lc->allEnemyTanksInBattle : 1;
  game["enemyTank1Count"] = lc ? lc->enemyTank1Count : 0;
  game["enemyTank2Count"] = lc ? lc->enemyTank2Count : 0;
  game["enemyTank3Count"] = lc ? lc->enemyTank3Count : 0;
  game["enemyTank4Count"] = lc ? lc->enemyTank4Count : 0;
  game["allEnemyInLevel"] = lc ? lc->allEnemyInLevel : 0;
  return game;
}

// Elements are the objects named "UIE - <name>"; one on its way out no longer counts as shown.
// Each player's own figures, once two are in.
Json PlayerList() {
  GameController* gc = GameController::instance;
  Json list = Json::array();
  // Until two players are in, the array stays empty, and DumpGameState then leaves out the
  // "players" key altogether.
  if (!gc || !gc->players.twoIn()) return list;
  for (int number : {1, 2}) {
    PlayerSeat& seat = gc->players.Seat(number);
    Json p;
    p["player"] = number;
    p["lives"] = seat.lives();
    p["score"] = gc->players.PointsOf(number);
    p["bulletLevel"] = seat.bulletLevel();
    // A player without a tank gets no "position" key, so readers must test for it. A tank at (2,
    // -4) gives the array [2.0, -4.0].
    if (const eg::GameObject* tank = seat.tank().Get()) {
      const eg::Vector3 at = tank->transform().position();
      p["position"] = {at.x, at.y};
    }
    list.push_back(p);
  }
  return list;
}

// Walks the hierarchy depth first from the roots, parents before children. The prefix is cut off:
// "UIE - ControlllerButtons" is listed as "ControlllerButtons".
Json ShownElements(const eg::Scene& scene) {
  constexpr std::string_view kPrefix = "UIE - ";
  eg::UIElementManager* manager = scene.GetSystem<eg::UIElementManager>();
  Json shown = Json::array();
  std::function<void(const eg::Transform&)> walk = [&](const eg::Transform& t) {
    const eg::GameObject& go = t.gameObject();
    // An inactive object ends the walk down its branch, so testing activeSelf is enough: the
    // parents have already passed the same test.
    if (!go.activeSelf()) return;
    if (go.name.starts_with(kPrefix)) {
      const std::string name = go.name.substr(kPrefix.size());
      // Without a manager, an active element counts as shown. With one, an element it calls hidden
      // is not listed, but its children are still visited.
      if (!manager || manager->IsVisible(name)) shown.push_back(name);
    }
    for (const eg::Transform* child : t.children()) walk(*child);
  };
  for (const eg::Transform* root : scene.roots()) walk(*root);
  return shown;
}

Json Ui(const eg::Scene& scene) {
  const UIController* ui = UIController::instance;
  const eg::GameObject* blocker = ui ? ui->blockingLayerImg.Get() : nullptr;
  // Finds the element by the exact name BuildHud gives it, triple l included; if the two differed,
  // "controls" would read false.
  const eg::GameObject* controls = scene.Find("UIE - ControlllerButtons");
  const eg::CanvasGroup* group = controls ? controls->GetComponent<eg::CanvasGroup>() : nullptr;
  Json out;
  out["elements"] = ShownElements(scene);
  // A blocking layer that is itself active but sits under an inactive parent reads as false.
  out["blocking"] = blocker && blocker->activeInHierarchy();
  out["controls"] = group && eg::CanvasGroup::StateFor(group->transform()).interactable;
  out["multiTouch"] = scene.input.multiTouchEnabled;
  out["page"] = {ui ? ui->pageBegin() : 0, ui ? ui->pageEnd() : 9};
  return out;
}

}  // namespace

Json DumpGameState(const eg::Scene& scene) {
  Json state;
  // Set to an empty object first, so a scene without settings yields {} rather than null.
  auto& settings = state["settings"] = Json::object();
  if (scene.hasSettings())
    for (const auto& entry : scene.settings().All())
      settings[entry.key] = eg::Trace::ValueJson(entry.value);
  state["game"] = Game(scene);
  // Pairs that begin with a string become an object here, whereas a pair of plain numbers, such as
  // "page", becomes a two-element array.
  state["time"] = {{"scale", eg::Trace::ValueJson(scene.time.timeScale)},
                   {"t", scene.time.time},
                   {"rt", scene.time.unscaledTime}};
  state["ui"] = Ui(scene);
  Json objects = Json::array();
  for (const eg::Transform* root : scene.roots())
    if (root->gameObject().activeSelf()) objects.push_back(root->gameObject().name);
  state["objects"] = objects;
  if (Json players = PlayerList(); !players.empty()) state["players"] = players;
  return state;
}

}  // namespace content
