#pragma once
// The player's tank: grid-snapped movement from keys and touch flags each physics step, and
// the death of the tank with the warnings that follow a lost life.
//
// The tank object is never rotated; only the body of the current bullet level turns. Its
// children are those of PlayerTankLayout.

#include <array>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/TemplateRegistry.h"

namespace eg {
class Animator;
class Rigidbody2D;
}  // namespace eg

class PlayerSeat;

class PlayerController : public eg::Behaviour {
 public:
  /// The most recently created tank of player 1's; cleared when that tank goes.
  static inline PlayerController* instance = nullptr;

  /// Whose tank: 1, or 2 for the second player's (set by its template, before Awake).
  int player = 1;

  eg::Key upKey = eg::Key::UpArrow;
  eg::Key downKey = eg::Key::DownArrow;
  eg::Key leftKey = eg::Key::LeftArrow;
  eg::Key rightKey = eg::Key::RightArrow;
  /// Written by the on-screen controls (and the bot); cleared by the joystick return and by a
  /// hit.
  bool isTouchUp = false;
  bool isTouchDown = false;
  bool isTouchLeft = false;
  bool isTouchRight = false;
  /// Tread animation of each body; index = bullet level - 1.
  std::array<eg::Ref<eg::Animator>, 3> moveAnimation;
  /// World units per physics step; not scaled by time (at 0.05 that is 2.5 per second of
  /// scaled time, as physics steps follow scaled time).
  float speed = 0.05f;
  /// Explosion at death; the second one when fewer than two lives are left.
  eg::Template playerExplode;
  eg::Template playerExplode2;
  /// Spacing added between successive grid lines at creation.
  float gridWidth = 0.4f;
  /// Grid lines, ascending: offsets in the template, world coordinates after creation.
  std::vector<float> xGrid;
  std::vector<float> yGrid;
  /// The lines that bound the tank's current cell, from checkPos. On a line the tank counts
  /// as in the cell above (or to the right); outside the grid they keep their last values.
  float nextXgrid = 0;
  float curXgrid = 0;
  float nextYgrid = 0;
  float curYgrid = 0;

  /// Player 1's becomes the instance; takes the tank's rigid body and turns the grid offsets
  /// into world lines.
  void Awake() override;
  /// The first activation of a tank takes away the warnings of the previous loss.
  void Start() override;
  void OnDestroy() override;
  /// The movement step. The tank moves only by its steps: a push from another tank leaves
  /// it no speed of its own.
  void FixedUpdate() override;
  /// Enemy tanks and enemy projectiles destroy the tank unless its seat's shield is up: a
  /// life of the seat is lost, its bullet level resets to 1, its next tank is brought in, or
  /// with no life left the game is over (with two players, once both are out). Nothing
  /// without a game controller; a second strike in the same step counts for nothing.
  void OnCollisionEnter2D(const eg::Collision2D& collision) override;

  /// Updates the cell bounds from the tank's position.
  void checkPos();
  /// Snaps x onto a bound of the cell when within 0.25 of it, the upper bound first; with
  /// cells of 0.4 that is always one of them. Nothing on the lower bound itself.
  void roundXPosition();
  /// The same for y.
  void roundYposition();

  /// Called by the hit handler; each acts only for the lives of the tank's seat it is meant
  /// for: the warning effect while a life is left, the warning UI ("finalwarning") on the
  /// last one.
  void EnableWarningEffect();
  void EnableWarningUI();
  /// Waiting routines of the warning removal: the effect fades out over 0.5 s and goes, the
  /// UI hides after 1.35 s.
  eg::Routine DisableWarningEffect();
  eg::Routine WaitForDisableWarningUI();

 private:
  enum class Heading { Up, Down, Left, Right };

  /// Moves one step in `heading`, snapping across the way of travel and turning the body.
  void Step(Heading heading);
  /// The body and tread animation of the current bullet level; false for a level outside 1-3.
  bool CurrentBody(eg::GameObject*& body, eg::Animator*& tread) const;
  void SetTread(bool on) const;
  /// The way the first gamepad holds, when this tank takes it (player 1's).
  [[nodiscard]] bool PadHeld(const eg::Input& input, Heading heading) const;
  /// The seat of this tank; null without a game controller.
  [[nodiscard]] PlayerSeat* Seat() const;

  eg::Ref<eg::Rigidbody2D> rigidbody;
};
