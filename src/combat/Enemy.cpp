/*
 * Drives an enemy tank from its first choice of direction to its death. RandomDirection stores a
 * free direction in h and v, and FixedUpdate turns it into one-unit moves run as coroutines, with
 * isMoving keeping a second move from starting before the first ends. A contact applies damage by
 * the toucher's tag, and at zero hit points the kill is scored, may leave a crate, and the tank is
 * removed. The two tables at the top tie projectile tags and tank names to their effects. Score
 * and kill counters live in the GameController, which may be absent, so its uses are guarded.
 */
#include "combat/Enemy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battlefield/BonusTank.h"
#include "battlefield/BounusController.h"
#include "battlefield/LevelController.h"
#include "combat/TankLayout.h"
#include "engine/Animator.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "game/GameController.h"
#include "services/AudioController.h"

namespace {

// What a player projectile does to an enemy, by the projectile's tag.
struct Damage {
  const char* tag;
  int hitPoints;
  float fill;
  long vibrateMs;
  const char* text;
};
// Hit points and bar fill are lowered separately, so a changed row must keep them in proportion: a
// tank with 4 hit points struck by "Bullet3" keeps 1 and its bar loses 1/2.
constexpr Damage kDamage[] = {
    {"Bullet", 1, 1.0f / 6, 25, "10"},
    {"Bullet2", 2, 1.0f / 3, 25, "20"},
    {"Bullet3", 3, 1.0f / 2, 30, "30"},
};

// Points and counters of each enemy kind, index kind - 1.
struct Kind {
  const char* objectName;
  int32_t points;
  // Pointers to members let one piece of scoring code update whichever pair of GameController
  // counters belongs to the kind.
  int32_t GameController::*killed;
  int32_t GameController::*killedScore;
};
constexpr Kind kKinds[] = {
    {"Enemy_1(Clone)", 100, &GameController::enemy1Killed, &GameController::enemy1killedScore},
    {"Enemy_2(Clone)", 200, &GameController::enemy2Killed, &GameController::enemy2killedScore},
    {"Enemy_3(Clone)", 400, &GameController::enemy3Killed, &GameController::enemy3killedScore},
    {"Enemy_4(Clone)", 500, &GameController::enemy4Killed, &GameController::enemy4killedScore},
};

// The popup of a kill is shown above the player's tank.
constexpr eg::Vector3 kPopupOffset{0, 0.35f, 0};

// The probe order of the free-direction choice.
constexpr Enemy::Direction kProbeOrder[] = {Enemy::Direction::Right, Enemy::Direction::Left,
                                            Enemy::Direction::Up, Enemy::Direction::Down};

eg::Vector2 UnitOf(Enemy::Direction d) {
  switch (d) {
    case Enemy::Direction::Up:
      return {0, 1};
    case Enemy::Direction::Down:
      return {0, -1};
    case Enemy::Direction::Left:
      return {-1, 0};
    case Enemy::Direction::Right:
      return {1, 0};
  }
  return {};
}

}  // namespace

// Works in tenths: 0.25 becomes 2.5, then 2, and gives 0.2, while 0.75 becomes 7.5, then 8, and
// gives 0.8.
float Enemy::RoundToLattice(float value) {
  // nearbyint keeps the default rounding mode: halves go to the even neighbour.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

// The whole name must match, "(Clone)" included. The result is one above the table index, so
// callers test for 0 before they subtract 1.
int Enemy::KindOf(const std::string& objectName) {
  for (int k = 0; k < 4; ++k)
    if (objectName == kKinds[k].objectName) return k + 1;
  return 0;
}

void Enemy::Awake() {
  instance = this;
  // Invoke and CancelInvoke refer to the method by this string, so all three must agree.
  RegisterMethod("RandomDirection", [this] { RandomDirection(); });
}

void Enemy::Start() {
  rb2d = gameObject().GetComponent<eg::Rigidbody2D>();
  if (!rb2d) eg::Warn("Enemy: " + gameObject().name + " has no Rigidbody2D and cannot move");
  RandomDirection();
}

void Enemy::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Enemy::RandomDirection() {
  // A contact can ask for a choice while a timed one is pending. Dropping the pending one first
  // keeps a single timer per tank.
  CancelInvoke("RandomDirection");
  eg::PhysicsWorld& world = eg::PhysicsWorld::Of(scene());
  const eg::Vector2 from = transform().position().xy();
  std::vector<Direction> free;
  for (Direction d : kProbeOrder)
    if (!world.Linecast(from, from + UnitOf(d), blockingLayer)) free.push_back(d);
  // Boxed in: keep the direction until a contact asks again.
  if (free.empty()) return;
  // The upper bound is exclusive: with three free directions the index is 0, 1 or 2, and the delay
  // below is 3, 4 or 5.
  const Direction chosen = free[scene().random.Range(0, static_cast<int>(free.size()))];
  const eg::Vector2 unit = UnitOf(chosen);
  h = unit.x;
  v = unit.y;
  Invoke("RandomDirection", static_cast<float>(scene().random.Range(3, 6)));
}

// The freeze only holds back new moves, since Move does not look at the flag. A direction chosen
// during a move waits here until that move has ended.
void Enemy::FixedUpdate() {
  if (GameController::instance && GameController::instance->cantMove) return;
  if (v != 0 && !isMoving) {
    StartCoroutine(MoveVertical(v, rb2d));
  } else if (h != 0 && !isMoving) {
    StartCoroutine(MoveHorizontal(h, rb2d));
  }
}

eg::Routine Enemy::MoveHorizontal(float movementHorizontal, eg::Ref<eg::Rigidbody2D> rb) {
  return Move(Axis::Horizontal, movementHorizontal, std::move(rb));
}

eg::Routine Enemy::MoveVertical(float movementVertical, eg::Ref<eg::Rigidbody2D> rb) {
  return Move(Axis::Vertical, movementVertical, std::move(rb));
}

// The sign and axis are fixed when the move starts, so later changes to h and v do not bend it.
// Progress counts the distance asked for, not covered, so a blocked tank still finishes its move
// and becomes idle again.
eg::Routine Enemy::Move(Axis axis, float m, eg::Ref<eg::Rigidbody2D> rb) {
  isMoving = true;
  const eg::Vector3 start = transform().position();
  transform().SetPosition({RoundToLattice(start.x), RoundToLattice(start.y), 0});
  // Angle 0 faces up and positive angles turn counterclockwise: right gives -90, left 90, down
  // -180.
  const float facing = axis == Axis::Horizontal ? m * -90 : (m < 0 ? m * 180 : 0);
  transform().SetEulerAngles({0, 0, facing});

  const float stepLength = speed * eg::Time::fixedDeltaTime;
  float progress = 0;
  while (progress < std::fabs(m)) {
    // Only progress is clamped, while the position still takes a full step. At speed 3 a step is
    // 0.06, so 17 passes cover 1.02 and the rounding below brings that back to 1.0.
    progress = std::clamp(progress + stepLength, 0.0f, 1.0f);
    if (!rb) break;  // the body went with its tank
    // Read afresh on each pass, so the next step starts from where collisions left the body.
    eg::Vector2 target = rb->position();
    float& moving = axis == Axis::Horizontal ? target.x : target.y;
    moving += stepLength * m;
    // The last pass lands on the lattice.
    if (progress == 1) moving = RoundToLattice(moving);
    rb->MovePosition(target);
    co_await eg::NextPhysicsStep();
  }
  isMoving = false;
}

void Enemy::OnCollisionEnter2D(const eg::Collision2D& collision) {
  // A tank already dying has been scored: a second projectile in the same step counts for
  // nothing.
  if (gameObject().destroying()) return;
  GameController* gc = GameController::instance;
  const eg::Vector3 position = transform().position();

  const Damage* damage = nullptr;
  if (collision.gameObject)
    for (const Damage& d : kDamage)
      if (collision.gameObject->CompareTag(d.tag)) damage = &d;
  if (damage) {
    hitPoints -= damage->hitPoints;
    if (healthBar) healthBar->fillAmount -= damage->fill;
    if (healthbarScale) healthbarScale->SetTrigger("Scale");
    GameController::VibrateIfOn(damage->vibrateMs);
    if (gc) {
      if (eg::GameObject* number = scene().Instantiate(gc->damage, position, {})) {
        if (auto* text = number->GetComponentInChildren<eg::TextMesh>()) text->text = damage->text;
      }
    }
    StartCoroutine(hitColorEffect());
  }

  if (hitPoints <= 0) {
    AudioController::Play("explode");
    if (gc && gc->camShake) gc->camShake->SetTrigger("Shake");
    // The shooter is found from the projectile itself; without a controller or a touching object,
    // player 1 is assumed.
    CheckForPoints(
        gc && collision.gameObject ? gc->players.ShooterOf(*collision.gameObject).number() : 1);
    CheckForBonus();
    const eg::Rotation rotation = transform().rotation();
    scene().Instantiate(enemyExplode[scene().random.Range(0, 3)], position, rotation);
    if (gc) scene().Instantiate(gc->explodeHole, position, rotation);
    scene().Destroy(&gameObject());
  }

  RandomDirection();
  // Runs after the kill has been counted, so the check sees the lowered level counters.
  if (gc) gc->CheckEndLevel();
}

void Enemy::CheckForPoints(int player) {
  GameController* gc = GameController::instance;
  if (!gc) return;
  PlayerSeat& killer = gc->players.Seat(player);
  SeatTrace scope(scene().trace, killer);
  const int kind = KindOf(gameObject().name);
  if (kind != 0) {
    const Kind& k = kKinds[kind - 1];
    if (LevelController* lc = LevelController::instance) {
      // This count is not taken below 1 here, while the level's count drops with each kill of a
      // known kind.
      if (lc->allEnemyTanksInBattle > 1) --lc->allEnemyTanksInBattle;
      --lc->allEnemyInLevel;
    }
    gc->score += k.points;
    gc->*k.killed += 1;
    // Recomputed from the count rather than added to: a third kill of kind 2 sets it to 600.
    gc->*k.killedScore = gc->*k.killed * k.points;
    gc->players.CreditKill(killer, kind, k.points);
    if (eg::GameObject* tank = killer.tank().Get())
      scene().Instantiate(gc->points[kind - 1], tank->transform().position() + kPopupOffset, {});
  }
  gc->totalEnemyKilled = gc->enemy1Killed + gc->enemy2Killed + gc->enemy3Killed + gc->enemy4Killed;
}

void Enemy::CheckForBonus() {
  if (KindOf(gameObject().name) == 0) return;
  BonusTank* bonus = gameObject().GetComponent<BonusTank>();
  if (!bonus || !bonus->IsBonusTankCheck()) return;
  AudioController::Play("timeeffect");
  if (BounusController::instance) BounusController::instance->GenerateBonusCrate();
}

eg::Routine Enemy::hitColorEffect() {
  eg::Transform* body = transform().GetChild(EnemyTankLayout::kBody);
  eg::Ref<eg::SpriteRenderer> sprite =
      body ? body->gameObject().GetComponent<eg::SpriteRenderer>() : nullptr;
  if (!sprite) co_return;
  sprite->color = eg::Color::red();
  co_await eg::Wait(0.04f);
  // The tank may have been destroyed during the wait, so the reference is tested again.
  if (sprite) sprite->color = eg::Color::white();
}
