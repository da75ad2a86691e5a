/*
 * Builds a level and feeds its enemy tanks onto the field. InitEnemyWave() looks up the wave,
 * places the map, fills the counters and starts one repeating timer for each kind present. A timer
 * tick may release a tank, which moves the counters and books a fade-in 0.3 s later. Update()
 * watches the same counters and cancels the timer of a kind that has run out.
 */
#include "battlefield/LevelController.h"

#include <string>

#include "battlefield/BonusTank.h"
#include "battlefield/EnemyWaveTable.h"
#include "combat/TankLayout.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "screens/UIController.h"
#include "services/TarnSDK.h"

namespace {

// Registering, starting and cancelling a timer all build its name here; a name that differed in
// one place would leave the timer without its method or impossible to cancel.
std::string SpawnMethod(int kind) {
  return "WaitForInitEnemyTank_" + std::to_string(kind);
}
std::string FadeMethod(int kind) {
  return "InitEnemyTank_" + std::to_string(kind);
}

}  // namespace

LevelController::LevelController() {
  for (int kind = 1; kind <= 4; ++kind) {
    // `kind` is captured by value, so each registered method keeps its own number after the loop
    // has moved on.
    RegisterMethod(SpawnMethod(kind), [this, kind] { WaitForInitEnemyTank(kind); });
    RegisterMethod(FadeMethod(kind), [this, kind] { InitEnemyTank(kind); });
  }
}

void LevelController::Awake() {
  instance = this;
}

void LevelController::OnDestroy() {
  // A controller that has already been replaced must not clear its successor's pointer.
  if (instance == this) instance = nullptr;
}

// Returns a reference, so callers both read and change the counter through it. Any number outside
// 1 to 3 lands on kind 4.
int32_t& LevelController::Count(int kind) {
  switch (kind) {
    case 1:
      return enemyTank1Count;
    case 2:
      return enemyTank2Count;
    case 3:
      return enemyTank3Count;
    default:
      return enemyTank4Count;
  }
}

eg::Ref<eg::GameObject>& LevelController::LastReleased(int kind) {
  switch (kind) {
    case 1:
      return cloneEnemy;
    case 2:
      return cloneEnemy2;
    case 3:
      return cloneEnemy3;
    default:
      return cloneEnemy4;
  }
}

void LevelController::Update() {
  // A kind's timer stops as soon as its last tank has entered, and when a level ends.
  for (int kind = 1; kind <= 4; ++kind) {
    bool& set = spawnTimerSet_[static_cast<size_t>(kind - 1)];
    if (set && Count(kind) <= 0) {
      CancelInvoke(SpawnMethod(kind));
      set = false;
    }
  }
}

void LevelController::InitEnemyWave() {
  std::optional<EnemyWave> wave = EnemyWaveTable::ForLevel(level);
  if (!wave) return;
  eg::Log("LEVEL: " + std::to_string(level));
  InitNewLevel();
  for (int kind = 1; kind <= 4; ++kind)
    if (wave->counts[static_cast<size_t>(kind - 1)] > 0)
      Count(kind) = wave->counts[static_cast<size_t>(kind - 1)];
  // Holds the whole wave from the start, while the counters per kind go down with each release.
  allEnemyInLevel = wave->total();
  eg::Random& random = scene().random;
  for (int kind = 1; kind <= 4; ++kind) {
    if (wave->counts[static_cast<size_t>(kind - 1)] <= 0) continue;
    SpawnTiming timing = EnemyWaveTable::Timing(kind, level);
    // Two separate statements fix the order of the draws: first delay, then interval. Both values
    // hold for the whole level.
    float first = random.Range(timing.firstMin, timing.firstMax);
    float interval = random.Range(timing.intervalMin, timing.intervalMax);
    InvokeRepeating(SpawnMethod(kind), first, interval);
    spawnTimerSet_[static_cast<size_t>(kind - 1)] = true;
  }
  if (UIController::instance) UIController::instance->EnemyCountText();
}

void LevelController::InitNewLevel() {
  GameData::ResetLevelBullet();
  if (TarnSDK::instance) TarnSDK::instance->TrackLevelStart(level);
  // Level 57 uses template 7. A negative level would become a huge unsigned index and fail the
  // bounds check below.
  size_t index = static_cast<size_t>(TemplateIndex(level));
  if (index >= listLevel.size()) return;
  eg::GameObject* anchor = initLevelPos.Get();
  eg::Vector3 at = anchor ? anchor->transform().position() : eg::Vector3{};
  cloneLevel =
      scene().Instantiate(listLevel[index], at, {}, anchor ? &anchor->transform() : nullptr);
}

void LevelController::DestroyOldLevel() {
  if (eg::GameObject* placed = cloneLevel.Get()) scene().Destroy(placed);
}

void LevelController::TurnToNextLevel() {
  if (UIController* ui = UIController::instance)
    if (eg::Text* text = ui->levelText.Get()) text->text = std::to_string(level);
  if (GameController* game = GameController::instance) {
    game->InitPlayerEffect();
    game->WaitForInitPlayer();
  }
}

void LevelController::WaitForInitEnemyTank(int kind) {
  GameController* game = GameController::instance;
  int32_t& count = Count(kind);
  // The counter runs one ahead of the field: at 4 three tanks are out and a fourth may enter,
  // which makes it 5 and closes the gate. A tick refused here is not made up for; the kind waits
  // for its next interval.
  if (allEnemyTanksInBattle < 1 || allEnemyTanksInBattle > 4) return;
  if (game && game->cantMove) return;
  // A tick can still arrive after the last release if Update() has not yet cancelled the timer.
  if (count < 1) return;

  eg::Random& random = scene().random;
  size_t point = static_cast<size_t>(random.Range(0, 3));
  eg::GameObject* spawn = initEnemyPos[point].Get();
  // Leaves before any counter changes, so the tank stays due for a later tick.
  if (!spawn) return;
  eg::Vector3 at = spawn->transform().position();
  eg::Rotation rotation = transform().rotation();
  eg::GameObject* tank = scene().Instantiate(enemyTank[static_cast<size_t>(kind - 1)], at, rotation,
                                             &spawn->transform());
  // The fade method receives only the kind, so the tank has to be remembered here for it.
  LastReleased(kind) = tank;
  ++allEnemyTanksInBattle;
  --count;
  if (UIController* ui = UIController::instance) ui->EnemyCountText();
  if (game) scene().Instantiate(game->initEnemyEFfect, at, rotation);
  Invoke(FadeMethod(kind), 0.3f);

  // Drawn whether or not a tank was created, so a release takes two draws here: spawn point and
  // bonus. The heavier kinds compare as double because 0.2f lies slightly above 0.2 and would
  // otherwise count as a hit.
  float draw = random.Value();
  // Light tanks turn bonus one time in ten, the heavier kinds one time in five.
  bool bonus = kind == 1 ? draw <= 0.1f : static_cast<double>(draw) <= 0.2;
  if (bonus && tank)
    if (auto* mark = tank->GetComponent<BonusTank>()) mark->MakeBonusTank();
}

void LevelController::InitEnemyTank(int kind) {
  eg::GameObject* tank = LastReleased(kind).Get();
  // The tank may have been destroyed during the 0.3 s since its release.
  if (!tank) return;
  eg::Transform& t = tank->transform();
  auto fadeSprite = [](eg::Transform* at) {
    if (!at) return;
    if (auto* sprite = at->gameObject().GetComponent<eg::SpriteRenderer>())
      eg::Tween::Fade(*sprite, 1.0f, 0.3f);
  };
  auto fadeImage = [](eg::Transform* at) {
    if (!at) return;
    if (auto* image = at->gameObject().GetComponent<eg::Image>())
      eg::Tween::Fade(*image, 1.0f, 0.3f);
  };
  // Children are found by index, so their order in the tank template matters. Each step passes a
  // missing parent on as null, which the fade helpers ignore.
  eg::Transform* bar = t.GetChild(EnemyTankLayout::kHealthBar);
  eg::Transform* barImage = bar ? bar->GetChild(EnemyTankLayout::kHealthBarFrame) : nullptr;
  eg::Transform* barFill = barImage ? barImage->GetChild(EnemyTankLayout::kHealthBarFill) : nullptr;
  fadeSprite(t.GetChild(EnemyTankLayout::kBody));
  // Kinds 3 and 4 get no fade for the bar's frame, only for its fill.
  if (kind <= 2) fadeImage(barImage);
  fadeImage(barFill);
}
