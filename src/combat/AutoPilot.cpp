#include "combat/AutoPilot.h"

#include <cmath>
#include <limits>

#include "combat/PlayerController.h"
#include "engine/Scene.h"
#include "screens/UIController.h"

namespace {

// Lined up: a shot along the line meets a 0.72 tank.
constexpr float kAligned = 0.3f;
constexpr eg::Vector2 kBase{0, -4.4f};

eg::Vector2 Pos(const eg::GameObject& go) {
  return go.transform().position().xy();
}

}  // namespace

const eg::GameObject* AutoPilot::PickTarget(eg::Vector2 me) const {
  const eg::GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const eg::GameObject* enemy : scene().FindGameObjectsWithTag("Enemy")) {
    eg::Vector2 p = Pos(*enemy);
    // A tank closing on the eagle counts as much nearer than it is.
    float score = eg::Distance(me, p) - (eg::Distance(p, kBase) < 3.0f ? 6.0f : 0.0f);
    if (score < bestScore) {
      bestScore = score;
      best = enemy;
    }
  }
  return best;
}

AutoPilot::Dir AutoPilot::Steer(eg::Vector2 me, eg::Vector2 target) const {
  eg::Vector2 d = target - me;
  // Line up on the shorter axis first: that is the quicker way to a clear shot.
  bool alongX =
      std::fabs(d.x) < std::fabs(d.y) ? std::fabs(d.x) > kAligned : std::fabs(d.y) <= kAligned;
  if (alongX) return d.x > 0 ? Dir::Right : Dir::Left;
  return d.y > 0 ? Dir::Up : Dir::Down;
}

AutoPilot::Dir AutoPilot::Dodge(eg::Vector2 me) const {
  for (const eg::GameObject* shell : scene().FindGameObjectsWithTag("EnemyBullet")) {
    eg::Vector2 p = Pos(*shell);
    eg::Vector2 heading = shell->transform().up();
    eg::Vector2 to = me - p;
    if (to.magnitude() > 2.5f) continue;
    // Coming at us along its line?
    if (std::fabs(heading.x) > 0.5f && std::fabs(to.y) < 0.45f && to.x * heading.x > 0)
      return me.y < 4.0f ? Dir::Up : Dir::Down;
    if (std::fabs(heading.y) > 0.5f && std::fabs(to.x) < 0.45f && to.y * heading.y > 0)
      return me.x < 4.0f ? Dir::Right : Dir::Left;
  }
  return Dir::None;
}

bool AutoPilot::ThreatensBase(eg::Vector2 me, Dir facing) {
  if (facing == Dir::Down) return std::fabs(me.x - kBase.x) < 0.9f;
  if (facing == Dir::Left || facing == Dir::Right) {
    bool toward = facing == Dir::Left ? me.x > kBase.x : me.x < kBase.x;
    return toward && std::fabs(me.y - kBase.y) < 0.9f;
  }
  return false;
}

void AutoPilot::Apply(PlayerController& tank, Dir dir) {
  tank.isTouchUp = dir == Dir::Up;
  tank.isTouchDown = dir == Dir::Down;
  tank.isTouchLeft = dir == Dir::Left;
  tank.isTouchRight = dir == Dir::Right;
  if (dir != Dir::None) facing_ = dir;
  lastMove_ = dir;
}

void AutoPilot::Fire() {
  if (sinceShot_ < fireInterval || !UIController::instance) return;
  sinceShot_ = 0;
  UIController::instance->ButtonShoot();
}

void AutoPilot::Update() {
  PlayerController* tank = PlayerController::instance;
  if (!tank || !tank->enabled()) return;
  const float dt = scene().time.deltaTime;
  sinceShot_ += dt;
  const eg::Vector2 me = Pos(tank->gameObject());

  // Stuck against something: blow it away if it is brick, else go round.
  if (lastMove_ != Dir::None && eg::Distance(me, lastPosition_) < 0.01f) {
    stuckFor_ += dt;
  } else {
    stuckFor_ = 0;
  }
  lastPosition_ = me;

  Dir dir = Dodge(me);
  const eg::GameObject* target = PickTarget(me);
  if (dir == Dir::None && target) {
    eg::Vector2 t = Pos(*target);
    eg::Vector2 d = t - me;
    if (std::fabs(d.x) <= kAligned || std::fabs(d.y) <= kAligned) {
      // Lined up: face it and fire.
      Dir face = std::fabs(d.x) <= kAligned ? (d.y > 0 ? Dir::Up : Dir::Down)
                                            : (d.x > 0 ? Dir::Right : Dir::Left);
      if (facing_ != face) {
        dir = face;
      } else if (!ThreatensBase(me, facing_)) {
        Fire();
      }
      // Close in, but not nose to nose.
      if (dir == Dir::None && d.magnitude() > 2.5f) dir = face;
    } else {
      dir = Steer(me, t);
    }
  }
  if (detourFor_ > 0) {
    detourFor_ -= dt;
    dir = detour_;
  } else if (stuckFor_ > 0.3f) {
    // The way ahead is shut: shoot it, and if it does not give, turn aside.
    if (!ThreatensBase(me, facing_)) Fire();
    if (stuckFor_ > 1.0f) {
      const bool vertical = lastMove_ == Dir::Up || lastMove_ == Dir::Down;
      int flip = scene().random.Range(0, 2);
      detour_ = vertical ? (flip ? Dir::Left : Dir::Right) : (flip ? Dir::Up : Dir::Down);
      detourFor_ = 0.6f;
      stuckFor_ = 0;
      dir = detour_;
    }
  }
  Apply(*tank, dir);
}
