#pragma once
// Brings a player tank onto the field: placed inert beside its appearance effect, then a
// second later controllable with the body of its seat's bullet level and the spawn shield.
// The shield power-up's timer lives here too, since it shares the shield visual. Part of
// GameController, which documents each call; its routines belong to the controller.

#include "engine/Routine.h"

namespace eg {
class GameObject;
}
class GameController;
class PlayerSeat;

class PlayerArrival {
 public:
  explicit PlayerArrival(GameController& gc) : gc_(gc) {}

  void InitPlayerEffect(PlayerSeat& seat);
  void InitPlayer(PlayerSeat& seat);
  eg::Routine ShieldItemTimer(PlayerSeat& seat);

 private:
  /// The spawn shield: the seat's shield for shieldTime seconds, then the shield visual off.
  eg::Routine Shield(PlayerSeat& seat);
  /// Child `index` of the seat's tank, or nullptr when the tank or the child is missing.
  [[nodiscard]] static eg::GameObject* PlayerChild(PlayerSeat& seat, int index);
  /// Enables or disables the tank's controller and box collider.
  static void SetPlayerControllable(PlayerSeat& seat, bool on);

  GameController& gc_;
};
