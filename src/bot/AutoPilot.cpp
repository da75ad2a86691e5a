#include "bot/AutoPilot.h"

#include <cmath>
#include <limits>
#include <optional>

#include "bot/WayOut.h"
#include "combat/PlayerController.h"
#include "combat/Shoot.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "screens/UIController.h"

namespace {

constexpr eg::Vector2 kBase{0, -4.4f};
// The player's tank travels on grid lines 0.4 apart, from -4.4 to 4.4.
constexpr float kGrid = 0.4f;
constexpr float kFirstLine = -4.4f;
// On a line: within one move step of it.
constexpr float kOnLine = 0.06f;
// Units per second of the enemy's shells, for telling how soon one arrives.
constexpr float kEnemyShellSpeed = 6.0f;
// How far a tank in front of the eagle may be for a shot at it past the eagle's line.
constexpr float kSureShot = 1.6f;

eg::Vector2 Pos(const eg::GameObject& go) {
  return go.transform().position().xy();
}

float NearestLine(float v) {
  float line = kFirstLine + std::round((v - kFirstLine) / kGrid) * kGrid;
  return std::fmin(std::fmax(line, kFirstLine), -kFirstLine);
}

}  // namespace

bool AutoPilot::LinedOnBase(eg::Vector2 enemy) const {
  // Its shell covers 0.08 either side of its centre line; the eagle is 0.8 across.
  constexpr float kReach = 0.4f + 0.08f;
  if (std::fabs(enemy.x - kBase.x) < kReach && enemy.y > kBase.y)
    return !SteelBetween(enemy, {enemy.x, kBase.y + 0.4f});
  if (std::fabs(enemy.y - kBase.y) < kReach && std::fabs(enemy.x - kBase.x) > 0.4f) {
    const float side = enemy.x < kBase.x ? -0.4f : 0.4f;
    return !SteelBetween(enemy, {kBase.x + side, enemy.y});
  }
  return false;
}

const eg::GameObject* AutoPilot::PickTarget(eg::Vector2 me) const {
  const eg::GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const eg::GameObject* enemy : enemies_) {
    eg::Vector2 p = Pos(*enemy);
    if (std::fabs(p.x) > 4.8f || std::fabs(p.y) > 4.8f) continue;
    // A tank closing on the eagle counts as much nearer than it is, and one with a free line
    // to it nearer still: one shot of its may end the game.
    float score = eg::Distance(me, p) - (eg::Distance(p, kBase) < 4.5f ? 8.0f : 0.0f) -
                  (LinedOnBase(p) ? 12.0f : 0.0f);
    if (score < bestScore) {
      bestScore = score;
      best = enemy;
    }
  }
  return best;
}

bool AutoPilot::SteelBetween(eg::Vector2 from, eg::Vector2 to) const {
  eg::PhysicsWorld& world = eg::PhysicsWorld::Of(scene());
  eg::LayerMask steel = world.layers().GetMask({"Steel"});
  return static_cast<bool>(world.Linecast(from, to, steel).collider);
}

AutoPilot::Dir AutoPilot::Steer(eg::Vector2 me, eg::Vector2 target, bool& lined) const {
  const float lineX = NearestLine(target.x), lineY = NearestLine(target.y);
  const float offX = lineX - me.x, offY = lineY - me.y;
  const eg::Vector2 d = target - me;
  lined = false;
  // A line whose shot could go on to the eagle is no line: a tank across the eagle is met
  // from the other one.
  const bool columnShut = ThreatensBase({lineX, me.y}, d.y > 0 ? Dir::Up : Dir::Down, &target);
  const bool rowShut = ThreatensBase({me.x, lineY}, d.x > 0 ? Dir::Right : Dir::Left, &target);
  if (std::fabs(offX) < kOnLine && !columnShut && !SteelBetween(me, target)) {
    lined = true;
    return d.y > 0 ? Dir::Up : Dir::Down;
  }
  if (std::fabs(offY) < kOnLine && !rowShut && !SteelBetween(me, target)) {
    lined = true;
    return d.x > 0 ? Dir::Right : Dir::Left;
  }
  // Make for the nearer of the two lines through the target, or the one left open.
  if (rowShut && !columnShut && std::fabs(offX) >= kOnLine)
    return offX > 0 ? Dir::Right : Dir::Left;
  if (std::fabs(offX) >= kOnLine &&
      (std::fabs(offX) <= std::fabs(offY) || std::fabs(offY) < kOnLine))
    return offX > 0 ? Dir::Right : Dir::Left;
  return offY > 0 ? Dir::Up : Dir::Down;
}

void AutoPilot::MeetIncoming(eg::Vector2 me) {
  for (const eg::GameObject* shell : shells_) {
    const eg::Vector2 heading = shell->transform().up();
    const eg::Vector2 to = me - Pos(*shell);
    const bool alongX = std::fabs(heading.x) > 0.5f;
    const bool coming = alongX ? std::fabs(to.y) < 0.55f && to.x * heading.x > 0
                               : std::fabs(to.x) < 0.55f && to.y * heading.y > 0;
    const Dir toward =
        alongX ? (heading.x > 0 ? Dir::Left : Dir::Right) : (heading.y > 0 ? Dir::Down : Dir::Up);
    if (coming && to.magnitude() < 4.0f && facing_ == toward) Fire();
  }
}

float AutoPilot::Danger(eg::Vector2 at) const {
  float danger = 0;
  auto cross = [](eg::Vector2 a, eg::Vector2 b) { return a.x * b.y - a.y * b.x; };
  auto dot = [](eg::Vector2 a, eg::Vector2 b) { return a.x * b.x + a.y * b.y; };
  for (const eg::GameObject* shell : shells_) {
    const eg::Vector2 heading = shell->transform().up();
    const eg::Vector2 rel = at - Pos(*shell);
    const float along = dot(rel, heading);
    if (along < -0.3f || std::fabs(cross(rel, heading)) > 0.55f) continue;
    const float seconds = std::fmax(along, 0.0f) / kEnemyShellSpeed;
    if (seconds < 0.9f) danger += 10 * (1 - seconds / 0.9f) + 1;
  }
  return danger;
}

eg::Vector2 AutoPilot::Ahead(eg::Vector2 me, Dir dir) const {
  const eg::Vector2 step = dir == Dir::Up      ? eg::Vector2{0, 1}
                           : dir == Dir::Down  ? eg::Vector2{0, -1}
                           : dir == Dir::Left  ? eg::Vector2{-1, 0}
                           : dir == Dir::Right ? eg::Vector2{1, 0}
                                               : eg::Vector2{};
  if (dir == Dir::None) return me;
  eg::PhysicsWorld& world = eg::PhysicsWorld::Of(scene());
  const eg::LayerMask solid = world.layers().GetMask({"Brick", "Steel", "Water", "Wall", "Base"});
  const eg::Vector2 side{step.y * 0.3f, step.x * 0.3f};
  float reach = 0.5f;
  for (eg::Vector2 offset : {eg::Vector2{}, side, -side}) {
    const eg::Vector2 from = me + offset + step * 0.36f;
    const eg::RaycastHit2D hit = world.Linecast(from, from + step * 0.5f, solid);
    if (hit.collider) reach = std::fmin(reach, hit.fraction * 0.5f);
  }
  return me + step * reach;
}

bool AutoPilot::ShellNear(eg::Vector2 at, float radius) const {
  for (const eg::GameObject* shell : shells_) {
    const eg::Vector2 heading = shell->transform().up();
    const eg::Vector2 rel = at - Pos(*shell);
    const float along = rel.x * heading.x + rel.y * heading.y;
    const float across = rel.x * heading.y - rel.y * heading.x;
    // Danger's own bounds, widened by the radius.
    if (along >= -0.3f - radius && along < 0.9f * kEnemyShellSpeed + radius &&
        std::fabs(across) <= 0.55f + radius)
      return true;
  }
  return false;
}

AutoPilot::Dir AutoPilot::Safest(eg::Vector2 me, Dir wanted) const {
  // Every move ends within half a cell; with no shell near enough to touch any of them, all
  // are safe and the casts ahead would change nothing. The world still catches up here, as
  // the first cast would have made it, so that runs of one seed stay the same.
  if (!ShellNear(me, 0.6f)) {
    if (wanted != Dir::None) eg::PhysicsWorld::Of(scene()).Sync();
    return wanted;
  }
  const float wantedDanger = Danger(Ahead(me, wanted));
  if (wantedDanger < 1.0f) return wanted;
  Dir best = wanted;
  float bestDanger = wantedDanger;
  for (Dir d : {Dir::None, Dir::Up, Dir::Down, Dir::Left, Dir::Right}) {
    const float danger = d == wanted ? wantedDanger : Danger(Ahead(me, d));
    if (danger + 0.5f < bestDanger) {
      best = d;
      bestDanger = danger;
    }
  }
  return best;
}

bool AutoPilot::ThreatensBase(eg::Vector2 me, Dir facing, const eg::Vector2* target) {
  bool threat = false;
  float toBase = 0, toTarget = 0;
  if (facing == Dir::Down) {
    threat = std::fabs(me.x - kBase.x) < 0.9f;
    toBase = me.y - kBase.y;
    if (target) toTarget = std::fabs(target->x - me.x) < 0.45f ? me.y - target->y : -1;
  } else if (facing == Dir::Left || facing == Dir::Right) {
    const float sign = facing == Dir::Left ? -1.0f : 1.0f;
    threat = (kBase.x - me.x) * sign > 0 && std::fabs(me.y - kBase.y) < 0.9f;
    toBase = (kBase.x - me.x) * sign;
    if (target) toTarget = std::fabs(target->y - me.y) < 0.45f ? (target->x - me.x) * sign : -1;
  }
  // A tank standing between us and the eagle takes the shot, if it is near enough not to
  // leave the line before the shot arrives.
  if (threat && target && toTarget > 0 && toTarget < toBase - 0.6f && toTarget < kSureShot)
    return false;
  return threat;
}

void AutoPilot::Apply(PlayerController& tank, Dir dir) {
  tank.isTouchUp = dir == Dir::Up;
  tank.isTouchDown = dir == Dir::Down;
  tank.isTouchLeft = dir == Dir::Left;
  tank.isTouchRight = dir == Dir::Right;
  lastMove_ = dir;
}

AutoPilot::Dir AutoPilot::GunFacing(const PlayerController& tank) {
  const Shoot* gun = tank.gameObject().GetComponentInChildren<Shoot>();
  if (!gun) return Dir::None;
  const eg::Vector2 up = gun->transform().up();
  if (std::fabs(up.x) > std::fabs(up.y)) return up.x > 0 ? Dir::Right : Dir::Left;
  return up.y > 0 ? Dir::Up : Dir::Down;
}

void AutoPilot::Fire(const eg::Vector2* target) {
  if (sinceShot_ < fireInterval || !UIController::instance ||
      ThreatensBase(lastPosition_, facing_, target))
    return;
  sinceShot_ = 0;
  if (player == 2) {
    if (GameController* gc = GameController::instance) gc->players.Fire(gc->players.two);
    return;
  }
  UIController::instance->ButtonShoot();
}

PlayerController* AutoPilot::Tank() const {
  if (player == 1) return PlayerController::instance;
  GameController* gc = GameController::instance;
  return gc ? gc->players.Controller(player) : nullptr;
}

void AutoPilot::Update() {
  PlayerController* tank = Tank();
  if (!tank || !tank->enabled()) return;
  const float dt = scene().time.deltaTime;
  sinceShot_ += dt;
  const eg::Vector2 me = Pos(tank->gameObject());
  // The tank turns at its next physics step, which a frame may not hold: the way it faces is
  // the way its gun points now, where a shot would go.
  if (const Dir gun = GunFacing(*tank); gun != Dir::None) facing_ = gun;
  // One look at the field a frame; every judgement below reads these.
  enemies_ = scene().FindGameObjectsWithTag("Enemy");
  shells_ = scene().FindGameObjectsWithTag("EnemyBullet");

  // Pressing on without getting anywhere: something is in the way.
  if (lastMove_ != Dir::None && eg::Distance(me, lastPosition_) < 0.01f)
    stuckFor_ += dt;
  else
    stuckFor_ = 0;
  lastPosition_ = me;

  MeetIncoming(me);
  Dir dir = Dir::None;
  if (const std::optional<eg::Vector2> out = WayOut::Step(me)) {
    // Shut in: out first, shooting whatever stops the tank on the way.
    dir = out->x > 0 ? Dir::Right : out->x < 0 ? Dir::Left : out->y > 0 ? Dir::Up : Dir::Down;
    if (stuckFor_ > 0.25f) Fire();
    detourFor_ = 0;
  } else if (detourFor_ > 0) {
    detourFor_ -= dt;
    dir = detour_;
  } else {
    if (const eg::GameObject* target = PickTarget(me)) {
      bool lined = false;
      Dir want = Steer(me, Pos(*target), lined);
      if (lined) {
        // On its line: face it, fire, and close in while it is far.
        const eg::Vector2 at = Pos(*target);
        if (facing_ == want) Fire(&at);
        dir = facing_ != want || eg::Distance(me, Pos(*target)) > closeIn ? want : Dir::None;
      } else {
        dir = want;
      }
    }
    if (stuckFor_ > 0.25f) {
      // The way ahead is shut: shoot it; if it does not give, go round.
      Fire();
      if (stuckFor_ > 0.9f) {
        const bool vertical = lastMove_ == Dir::Up || lastMove_ == Dir::Down;
        const bool flip = scene().random.Range(0, 2) == 1;
        detour_ = vertical ? (flip ? Dir::Left : Dir::Right) : (flip ? Dir::Up : Dir::Down);
        detourFor_ = 0.5f;
        stuckFor_ = 0;
        dir = detour_;
      }
    }
  }
  Apply(*tank, Safest(me, dir));
}
