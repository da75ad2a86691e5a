/*
 * Directs tanks, shells, kills and points to the right one of two seats, with twoIn_ telling
 * whether player 2 takes part. The controller's score and kill counters hold both players' totals;
 * only player 2's share is kept apart, and player 1's is the difference. That works only while
 * whatever is credited to player 2 is also added to the controller's totals.
 */
#include "game/Players.h"

#include <string>

#include "battlefield/LevelController.h"
#include "combat/PlayerController.h"
#include "combat/Shoot.h"
#include "combat/TankLayout.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/GameController.h"
#include "game/SecondPlayerWay.h"

namespace {

// Indexed by kind - 1, so kind 1 reads enemy1Killed.
constexpr int32_t GameController::*kKilled[] = {
    &GameController::enemy1Killed, &GameController::enemy2Killed, &GameController::enemy3Killed,
    &GameController::enemy4Killed};

}  // namespace

PlayerSeat& Players::Seat(int number) {
  if (number == 2) return two;
  return one;
}

// Compares object identity; a tank that is not player 2's current one counts as player 1's.
PlayerSeat& Players::SeatOf(const eg::GameObject& tank) {
  return two.tank().Get() == &tank ? static_cast<PlayerSeat&>(two) : one;
}

// A negative secondShellLayer matches nothing, so each shell then counts as player 1's.
PlayerSeat& Players::ShooterOf(const eg::GameObject& shell) {
  return secondShellLayer >= 0 && shell.layer == secondShellLayer ? static_cast<PlayerSeat&>(two)
                                                                  : one;
}

PlayerController* Players::Controller(int number) {
  eg::GameObject* tank = Seat(number).tank().Get();
  return tank ? tank->GetComponent<PlayerController>() : nullptr;
}

void Players::Join(bool battle) {
  // A second join must not wipe the lives and points of a game under way.
  if (twoIn_) return;
  twoIn_ = true;
  two.NewGame();
  SeatTrace scope(gc_.scene().trace, two);
  eg::Log("Player 2 joins");
  // twoIn_ is already set, which is what makes AssignKeys move player 1 to W, A, S and D.
  if (PlayerController* first = Controller(1)) AssignKeys(*first);
  ShowLives(two);
  if (LevelController* level = LevelController::instance)
    SecondPlayerWay::OpenOn(level->placedLevel());
  // Outside a battle no tank is brought in here, nor when one already stands.
  if (battle && !two.tank()) gc_.BringIn(two);
}

void Players::Leave() {
  twoIn_ = false;
  one.out = false;
  two.NewGame();
}

void Players::NewGame() {
  one.out = false;
  two.NewGame();
  if (twoIn_) ShowLives(two);
}

// True means the other player carries on. False means nobody does, either in a one-player game or
// with the other already out, and the seat's own `out` stays unset.
bool Players::LeaveField(PlayerSeat& seat) {
  if (!twoIn_) return false;
  // 3 - 1 gives seat 2 and 3 - 2 gives seat 1.
  PlayerSeat& other = Seat(3 - seat.number());
  if (other.out) return false;
  seat.out = true;
  SeatTrace scope(gc_.scene().trace, seat);
  eg::Log("Player " + std::to_string(seat.number()) + " is out of lives");
  return true;
}

bool Players::Plays(const PlayerSeat& seat) const {
  if (&seat == &one) return !one.out;
  return twoIn_ && !two.out;
}

// Player 1 needs no entry, because PointsOf derives its share from the total.
void Players::Credit(PlayerSeat& seat, int32_t points) {
  if (&seat == &two) two.points += points;
}

void Players::CreditKill(PlayerSeat& seat, int kind, int32_t points) {
  if (twoIn_) gc_.scene().trace.Record("kill", {{"enemy", kind}, {"points", points}});
  // A kind outside 1 to 4 would index past the four counters; it brings player 2 neither a kill
  // nor points.
  if (&seat != &two || kind < 1 || kind > 4) return;
  two.kills[static_cast<size_t>(kind - 1)] += 1;
  two.points += points;
}

int32_t Players::PointsOf(int number) const {
  // With a score of 1000 and 300 points for player 2, player 1 has 700.
  return number == 2 ? two.points : gc_.score - two.points;
}

int32_t Players::KillsOf(int number, int kind) const {
  if (kind < 1 || kind > 4) return 0;
  const int32_t second = two.kills[static_cast<size_t>(kind - 1)];
  return number == 2 ? second : gc_.*kKilled[kind - 1] - second;
}

void Players::Fire(PlayerSeat& seat) {
  eg::GameObject* tank = seat.tank().Get();
  if (!tank) return;
  for (int body : PlayerTankLayout::kBodies) {
    eg::Transform* child = tank->transform().GetChild(body);
    // Skips the bodies of the other bullet levels. The first active one ends the search, even if
    // it carries no gun.
    if (!child || !child->gameObject().activeSelf()) continue;
    if (Shoot* gun = child->gameObject().GetComponentInChildren<Shoot>()) gun->Shooting();
    return;
  }
}

// Player 1 alone keeps the keys it has; only a second player moves it to the letter keys.
void Players::AssignKeys(PlayerController& tank) const {
  if (tank.player == 2) {
    tank.upKey = eg::Key::SecondUp;
    tank.downKey = eg::Key::SecondDown;
    tank.leftKey = eg::Key::SecondLeft;
    tank.rightKey = eg::Key::SecondRight;
  } else if (twoIn_) {
    tank.upKey = eg::Key::W;
    tank.downKey = eg::Key::S;
    tank.leftKey = eg::Key::A;
    tank.rightKey = eg::Key::D;
  }
}

void Players::ShowLives(PlayerSeat& seat) const {
  if (eg::Text* label = seat.livesText()) label->text = std::to_string(seat.lives());
}

SeatTrace::SeatTrace(eg::Trace& trace, const PlayerSeat& seat) {
  // Player 1's records carry no mark, so an unmarked record is not player 2's.
  if (seat.number() != 1) subject_.emplace(trace, eg::Trace::Json{{"player", seat.number()}});
}

void Players::NoteMove(const PlayerController& tank, int heading) {
  if (!twoIn_ || (tank.player != 1 && tank.player != 2)) return;
  int& traced = traced_[static_cast<size_t>(tank.player - 1)];
  // Records changes only: up, up, left gives one record for the repeated up and one for left.
  if (traced == heading) return;
  traced = heading;
  static constexpr const char* kNames[] = {"up", "down", "left", "right"};
  SeatTrace scope(gc_.scene().trace, Seat(tank.player));
  // A negative heading means standing still; otherwise it must be 0 to 3 to index kNames.
  gc_.scene().trace.Record("tank.move", {{"heading", heading < 0 ? "none" : kNames[heading]}});
}
