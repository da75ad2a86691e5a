#pragma once
// An enemy tank: it moves one unit at a time along the direction it holds, on a 0.1 lattice,
// choosing a free direction at random every 3, 4 or 5 seconds (scaled) and at every contact;
// contacts with the player's projectiles wear it down, and its death scores and may drop a
// crate.
//
// The tank object itself turns to face its way. Children by index: 0 the body sprite, 1 the
// health bar, 2 the bonus glow.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/LayerMask.h"
#include "engine/Math.h"
#include "engine/TemplateRegistry.h"

namespace eg {
class Animator;
class Image;
class Rigidbody2D;
}  // namespace eg

class Enemy : public eg::Behaviour {
 public:
  enum class Direction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

  /// The enemy created most recently; cleared when that tank goes (not handed back to an
  /// older one).
  static inline Enemy* instance = nullptr;

  /// `blockingLayer`: the layers that block a direction when probing; it must not hold the
  /// tank's own layer.
  explicit Enemy(eg::LayerMask blockingLayer_ = {}) : blockingLayer(blockingLayer_) {}

  /// Fill shows the hit points left: 1/6 per hit point (the content's kinds have up to six).
  eg::Ref<eg::Image> healthBar;
  /// Pulses the health bar on a hit (trigger "Scale").
  eg::Ref<eg::Animator> healthbarScale;
  /// Explosions at death, one picked at random.
  std::array<eg::Template, 3> enemyExplode;
  /// World units per second of scaled time; a one-unit move takes about 1 / speed seconds.
  float speed = 2;

 protected:
  /// A one-unit move is running.
  bool isMoving = false;

 public:
  /// Taken off by hits: 1 for "Bullet", 2 for "Bullet2", 3 for "Bullet3". At 0 or less the
  /// tank dies.
  int hitPoints = 1;

  void Awake() override;
  /// Takes the body and makes the first choice of direction.
  void Start() override;
  void OnDestroy() override;
  /// Starts a move when idle, unless the game-wide freeze holds.
  void FixedUpdate() override;
  /// Damage by the toucher's tag (with a damage number, a red flash, the bar's pulse and a
  /// vibration when on), death (explosion, scorch, points, a crate from a bonus tank, removal
  /// at the end of the step), and a new direction after every contact. A second contact in
  /// the step of its death counts for nothing.
  void OnCollisionEnter2D(const eg::Collision2D& collision) override;

  /// Picks a free direction at random (a line cast of one unit against blockingLayer) and
  /// schedules the next choice 3, 4 or 5 s later. Boxed in on all four sides it keeps its
  /// direction and schedules nothing: the next contact chooses again.
  void RandomDirection();
  /// One move of one unit along x (`movementHorizontal` -1 or 1) or y: snaps the start onto
  /// the lattice, faces that way, then moves speed × 0.02 per physics step with collisions
  /// respected, landing on the lattice. Ends early when `rb` goes.
  eg::Routine MoveHorizontal(float movementHorizontal, eg::Ref<eg::Rigidbody2D> rb);
  eg::Routine MoveVertical(float movementVertical, eg::Ref<eg::Rigidbody2D> rb);
  /// Scores the kill by the tank's kind (100, 200, 400, 500 points), updates the kill
  /// counters and the level's counters, credits `player` (who shot it) and shows the points
  /// over their tank. An unknown kind scores nothing. Nothing without a game controller.
  void CheckForPoints(int player = 1);
  /// A bonus tank of a known kind leaves a crate.
  void CheckForBonus();
  /// The red flash of a hit: the body sprite red for 0.04 s.
  eg::Routine hitColorEffect();

  /// The held direction as (h, v); (0, 0) before the first choice.
  [[nodiscard]] eg::Vector2 heldDirection() const { return {h, v}; }
  [[nodiscard]] bool moving() const { return isMoving; }
  /// Rounds to one decimal in double precision, halves to the even neighbour.
  [[nodiscard]] static float RoundToLattice(float value);
  /// Enemy kind 1 to 4 from a tank object's name, "Enemy_1(Clone)" ... ; 0 for any other.
  [[nodiscard]] static int KindOf(const std::string& objectName);

 private:
  enum class Axis { Horizontal, Vertical };
  eg::Routine Move(Axis axis, float m, eg::Ref<eg::Rigidbody2D> rb);

  eg::Ref<eg::Rigidbody2D> rb2d;
  float h = 0;
  float v = 0;
  eg::LayerMask blockingLayer;
};
