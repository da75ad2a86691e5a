#pragma once
// Brings the player tank onto the field: placed inert beside its appearance effect, then a
// second later controllable with the body of the stored bullet level and the spawn shield.
// The shield power-up's timer lives here too, since it shares the shield visual. Part of
// GameController, which documents each call; its routines belong to the controller.

#include "engine/Routine.h"

namespace eg {
class GameObject;
}
class GameController;

class PlayerArrival {
 public:
  explicit PlayerArrival(GameController& gc) : gc_(gc) {}

  void InitPlayerEffect();
  void InitPlayer();
  eg::Routine ShieldItemTimer();

 private:
  /// The spawn shield: isShield for shieldTime seconds, then the shield visual off.
  eg::Routine Shield();
  /// Child `index` of the player tank, or nullptr when the tank or the child is missing.
  [[nodiscard]] eg::GameObject* PlayerChild(int index) const;
  /// Enables or disables the tank's controller and box collider.
  void SetPlayerControllable(bool on) const;

  GameController& gc_;
};
