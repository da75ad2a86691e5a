#pragma once
// A bot that plays the player tank through the same controls a player has: the four direction
// flags the joystick sets and the fire button. It hunts the nearest enemy along free lines,
// fires when lined up, shoots the bricks in its way, turns back for tanks that near the base
// and above all for one lined up on the eagle, keeps out of the path of enemy shells and never
// fires at its own eagle. A tank shut in a pocket (WayOut) drives out of it first.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <vector>

class PlayerController;

class AutoPilot : public eg::Behaviour {
 public:
  /// How near a lined-up target the bot drives before it only fires, in world units.
  float closeIn = 3.0f;
  /// Seconds of scaled time between two presses of the fire button.
  float fireInterval = 0.25f;
  /// Whose tank it drives: 1, or 2 for the second player's (fired through its own gun).
  int player = 1;

  /// Drives its player's tank for this frame; nothing while there is none or it is
  /// disabled. Detours draw from the scene's generator, so a seed still repeats the run.
  void Update() override;

 private:
  enum class Dir { None, Up, Down, Left, Right };

  /// Whether an enemy tank at `enemy` has a line to the eagle that no steel blocks: a shot
  /// of its down or across would hit the eagle once the brick between gives.
  [[nodiscard]] bool LinedOnBase(eg::Vector2 enemy) const;
  /// The enemy to go for: the nearest, but a tank close to the base first, and first of all
  /// one lined up on the eagle.
  [[nodiscard]] const eg::GameObject* PickTarget(eg::Vector2 me) const;
  /// Where to steer for a line shared with `target`, from `me`; the way to face when already
  /// on one (`lined` is set then).
  [[nodiscard]] Dir Steer(eg::Vector2 me, eg::Vector2 target, bool& lined) const;
  /// Whether steel stands between the two points (bricks do not count: shots cut them).
  [[nodiscard]] bool SteelBetween(eg::Vector2 from, eg::Vector2 to) const;
  /// Fires at an enemy projectile coming down the line the tank faces: shots cancel out.
  void MeetIncoming(eg::Vector2 me);
  /// How dangerous it is to stand at `at` soon: enemy projectiles about to cross it.
  [[nodiscard]] float Danger(eg::Vector2 at) const;
  /// Where a move of about half a cell in `dir` would take the tank (no farther than what
  /// stands in the way).
  [[nodiscard]] eg::Vector2 Ahead(eg::Vector2 me, Dir dir) const;
  /// Whether an enemy projectile could make some point within `radius` of `at` dangerous.
  [[nodiscard]] bool ShellNear(eg::Vector2 at, float radius) const;
  /// The safest of the moves when `wanted` is dangerous; `wanted` otherwise.
  [[nodiscard]] Dir Safest(eg::Vector2 me, Dir wanted) const;
  /// Whether a shot that way could hit the eagle; not when `target` stands in between.
  [[nodiscard]] static bool ThreatensBase(eg::Vector2 me, Dir facing,
                                          const eg::Vector2* target = nullptr);
  void Apply(PlayerController& tank, Dir dir);
  /// The way the tank's gun points now; None without a gun.
  [[nodiscard]] static Dir GunFacing(const PlayerController& tank);
  /// Presses fire unless the shot could reach the eagle first.
  void Fire(const eg::Vector2* target = nullptr);
  [[nodiscard]] PlayerController* Tank() const;

  // The field as this frame sees it.
  std::vector<eg::GameObject*> enemies_;
  std::vector<eg::GameObject*> shells_;
  Dir facing_ = Dir::Up;
  Dir lastMove_ = Dir::None;
  eg::Vector2 lastPosition_;
  float stuckFor_ = 0;
  float sinceShot_ = 0;
  /// After getting stuck the bot tries the other axis for a while.
  float detourFor_ = 0;
  Dir detour_ = Dir::None;
};
