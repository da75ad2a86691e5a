#pragma once
// Who is in the game and what each one has: player 1 always, player 2 once they join. The
// one-player rules read player 1's seat, which is the game controller's own fields; the rules
// for two (joining, leaving the field with no life left, credit per player, the split keys)
// live here. Part of GameController.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/TemplateRegistry.h"
#include "engine/Trace.h"
#include "game/PlayerOneSeat.h"
#include "game/PlayerTwoSeat.h"

class GameController;
class PlayerController;

class Players {
 public:
  explicit Players(GameController& gc) : one(gc), gc_(gc) {}

  PlayerOneSeat one;
  PlayerTwoSeat two;
  /// Player 2's tank: the player's tank with the second set of keys and shells of its own layer.
  eg::Template secondTank;
  /// The physics layer of player 2's shells, which player 1's tank stops.
  int secondShellLayer = -1;

  /// Player 2 has joined this game.
  [[nodiscard]] bool twoIn() const { return twoIn_; }
  /// Seat 1, or seat 2 (also while player 2 is not in).
  [[nodiscard]] PlayerSeat& Seat(int number);
  /// The seat whose tank `tank` is; player 1's for any other object.
  [[nodiscard]] PlayerSeat& SeatOf(const eg::GameObject& tank);
  /// Whose shell `shell` is.
  [[nodiscard]] PlayerSeat& ShooterOf(const eg::GameObject& shell);
  /// The controller of the seat's live tank, or null.
  [[nodiscard]] PlayerController* Controller(int number);

  /// Player 2 comes in with a fresh seat and the keys split, and the placed level's way for a
  /// second player opens; their tank arrives at once when a battle is on (`battle`), otherwise
  /// at the next level's start.
  void Join(bool battle);
  /// Player 2 leaves (the way home).
  void Leave();
  /// A new game (a restart): both seats fresh, player 2 still in.
  void NewGame();
  /// `seat` has lost its last life: with two in and the other still playing it leaves the
  /// field and true comes back; false means the game is over.
  bool LeaveField(PlayerSeat& seat);
  /// The seat takes part in the coming round: player 1 unless out, player 2 once in and
  /// not out.
  [[nodiscard]] bool Plays(const PlayerSeat& seat) const;

  /// Points of a kill or pick-up by `seat`, added to the controller's score by the caller.
  void Credit(PlayerSeat& seat, int32_t points);
  void CreditKill(PlayerSeat& seat, int kind, int32_t points);
  /// The seat's points of the game and its kills of the level of `kind` (1 to 4): player 1's
  /// are the controller's counts less player 2's.
  [[nodiscard]] int32_t PointsOf(int number) const;
  [[nodiscard]] int32_t KillsOf(int number, int kind) const;

  /// Fires the seat's gun, when its tank stands with a body shown.
  void Fire(PlayerSeat& seat);
  /// The keys of the seat's tank: all of them alone, the split sets once two are in.
  void AssignKeys(PlayerController& tank) const;
  /// Writes a seat's lives to its HUD label.
  void ShowLives(PlayerSeat& seat) const;
  /// With two in, traces each change of the way a tank moves ("tank.move", `heading` up,
  /// down, left, right or none): -1 for none, else 0 to 3 for up, down, left, right.
  void NoteMove(const PlayerController& tank, int heading);

 private:
  GameController& gc_;
  bool twoIn_ = false;
  /// The heading last traced per player; -2 before the first.
  std::array<int, 2> traced_{-2, -2};
};

/// While alive, trace records carry "player": 2 when `seat` is player 2's, nothing for player 1.
class SeatTrace {
 public:
  SeatTrace(eg::Trace& trace, const PlayerSeat& seat);

 private:
  std::optional<eg::Trace::Subject> subject_;
};
