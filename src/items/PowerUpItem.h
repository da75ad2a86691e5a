#pragma once
// What the six power-up crates share: the life on the field (10 s lying, 3 s blinking through
// the "End" animation, then gone), the player-only pick-up, and the steps every pick-up takes
// (500 points with their popup over the tank, the flash at the player placement point, hiding
// or removing the crate). Each power-up is one subclass that orders these steps its own way.
// Times are seconds of scaled time: a paused game holds the crate where it is in its life.
// Effect templates are the content's; an empty or unknown one is logged and nothing appears.

#include <cstdint>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"

namespace eg {
class Animator;
class Collider2D;
}  // namespace eg
class GameController;
class PlayerSeat;

class PowerUpItem : public eg::Behaviour {
 public:
  /// Seconds a crate lies on the field before it starts blinking.
  static constexpr float kLyingSeconds = 10;
  /// Seconds of blinking before the crate is removed.
  static constexpr float kWarningSeconds = 3;
  /// Score of every pick-up.
  static constexpr int32_t kPickUpPoints = 500;
  /// Where the points popup appears, from the player tank's position, in world units.
  static constexpr eg::Vector3 kPopupOffset{0, 0.35f, 0};

  /// Starts the life cycle when the crate first becomes active.
  void Start() override;
  /// Only a player's tank (tag "Player") picks the crate up, for its own seat; without a game
  /// controller the touch is logged and ignored. A crate that hides itself has its collider
  /// off, so it is picked up once.
  void OnTriggerEnter2D(eg::Collider2D& other) final;

  /// The life cycle: waits kLyingSeconds, fires "End" on the end-time animation, then starts
  /// WaitForDestroy.
  eg::Routine WaitForWarning();
  /// Waits kWarningSeconds and removes the crate (hidden or not).
  eg::Routine WaitForDestroy();

 protected:
  /// The crate's end-time animation: the field each power-up names its own way.
  [[nodiscard]] virtual eg::Animator* EndTime() const = 0;
  /// The power-up's own pick-up; the game controller exists and taker() is set.
  virtual void PickUp(GameController& gc) = 0;
  /// The seat of the tank that took the crate; player 1's before any pick-up.
  [[nodiscard]] PlayerSeat& taker() const;
  /// Work the crate runs after a pick-up that its removal must wait for.
  [[nodiscard]] virtual bool Busy() const { return false; }

  // Steps of a pick-up.
  /// Adds kPickUpPoints to the score, credited to the taker, and shows points[3] over the
  /// taker's tank (no popup while the tank is gone).
  void AddPickUpPoints(GameController& gc);
  /// A copy of `effect` at the crate's pose, under the player placement point (without
  /// parent when the game controller has none). Null when the template is unknown; the
  /// scene owns the copy.
  eg::GameObject* CreateFlash(const GameController& gc, const eg::Template& effect);
  /// A copy of `effect` at the crate's pose, without parent; null when unknown.
  eg::GameObject* CreateHere(const eg::Template& effect);
  /// Switches off the sprite renderer and the box collider; the timers go on.
  void Hide();
  /// Removes the crate at the end of this step, with its routines: work that must outlive
  /// the pick-up hides the crate instead and reports Busy.
  void DestroyItem();

 private:
  PlayerSeat* taker_ = nullptr;
};
