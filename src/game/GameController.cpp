/*
 * Holds the shared state of a game and passes most calls on to the helper objects inside it. What
 * it does itself is mainly timing and bookkeeping: delayed steps go through Invoke under the names
 * registered in Awake, and roundEnd stays set after a loss until InitBaseProtector clears it. A
 * player's arrival takes two calls, one that places the tank and, a second later, one that hands
 * over control.
 */
#include "game/GameController.h"

#include "battlefield/LevelController.h"
#include "combat/PlayerController.h"
#include "engine/Joystick.h"
#include "engine/Scene.h"
#include "game/GameData.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"
#include "services/Vibration.h"

// Invoke refers to its target by name, so each string here must match the one passed to Invoke
// below, as "CantMove" does in CallFunctionCantMove.
void GameController::Awake() {
  instance = this;
  RegisterMethod("InitPlayer", [this] { InitPlayer(); });
  RegisterMethod("InitPlayer2", [this] { arrival.InitPlayer(players.two); });
  RegisterMethod("CantMove", [this] { CantMove(); });
}

void GameController::Start() {
  scene().time.targetFrameRate = 60;
  const int vibrate = GameData::GetVibrate();
  // Stored 0 means on and 1 means off; another value leaves the switch as it was, on by default.
  if (vibrate == 0) isVibrateOn = true;
  if (vibrate == 1) isVibrateOn = false;
}

void GameController::OnDestroy() {
  // Another controller may have put itself in instance since; only the one still registered clears
  // it.
  if (instance == this) instance = nullptr;
}

void GameController::VibrateIfOn(long ms) {
  if (instance && instance->isVibrateOn) Vibration::Vibrate(ms);
}

// ---- Level furniture ------------------------------------------------------------------------

void GameController::InitWallSide() {
  furniture.InitWallSide();
}

void GameController::DestroyWallSide() {
  furniture.DestroyWallSide();
}

void GameController::InitBackGround() {
  furniture.InitBackGround();
}

void GameController::DestroyOldBG() {
  furniture.DestroyOldBG();
}

void GameController::InitBaseProtector() {
  furniture.InitBaseProtector();
  roundEnd = RoundEnd::None;
}

void GameController::DestroyBaseProtector() {
  furniture.DestroyBaseProtector();
}

// ---- The player tank ------------------------------------------------------------------------

void GameController::InitPlayerEffect() {
  if (players.Plays(players.one)) arrival.InitPlayerEffect(players.one);
  if (!players.Plays(players.two)) return;
  // Player 2 may have come in just before the level's start placed the tanks.
  scene().Destroy(players.two.tank().Get());
  arrival.InitPlayerEffect(players.two);
}

void GameController::WaitForInitPlayer() {
  if (players.Plays(players.one)) Invoke("InitPlayer", 1.0f);
  if (players.Plays(players.two)) Invoke("InitPlayer2", 1.0f);
}

void GameController::InitPlayer() {
  arrival.InitPlayer(players.one);
}

void GameController::BringIn(PlayerSeat& seat) {
  arrival.InitPlayerEffect(seat);
  // Queues the delayed call for this seat alone, where WaitForInitPlayer queues one for each seat
  // in play.
  Invoke(seat.number() == 2 ? "InitPlayer2" : "InitPlayer", 1.0f);
}

void GameController::DestroyPlayerTanks() {
  scene().Destroy(clonePlayer.Get());
  scene().Destroy(players.two.tank().Get());
}

eg::Routine GameController::ShieldItemTimer() {
  // Hands back player 1's routine without starting it here; CallFunctionShieldItemTimer is what
  // starts one.
  return arrival.ShieldItemTimer(players.one);
}

void GameController::CallFunctionShieldItemTimer() {
  CallFunctionShieldItemTimer(players.one);
}

void GameController::CallFunctionShieldItemTimer(PlayerSeat& seat) {
  StartCoroutine(arrival.ShieldItemTimer(seat));
}

void GameController::CallFunctionCantMove() {
  Invoke("CantMove", 8.0f);
}

void GameController::CantMove() {
  // Both flags go together: the first lets enemies move again, the second lets the next pick-up
  // start a new freeze.
  cantMove = false;
  isAlreadyFreeze = false;
}

void GameController::ReturnJoystick() {
  if (UIController::instance)
    if (eg::Joystick* stick = UIController::instance->moveJoyStick.Get()) stick->ResetInput();
  if (PlayerController* player = PlayerController::instance) {
    player->isTouchUp = false;
    player->isTouchDown = false;
    player->isTouchLeft = false;
    player->isTouchRight = false;
  }
}

// ---- Level end and game over ----------------------------------------------------------------

void GameController::CheckEndLevel() {
  levelEnd.CheckEndLevel();
}

void GameController::CheckGameOver() {
  gameOver.CheckGameOver();
}

void GameController::Total() {
  gameOver.Total();
}

void GameController::TotalScore() {
  if (UIController::instance) UIController::instance->ShowScore();
}

void GameController::RestartGame() {
  restart.RestartGame();
}

void GameController::UpdateHighScore() const {
  // Only a strictly higher score is stored. With 500 stored, a score of 500 writes nothing and 700
  // replaces it; the label is then read back from storage, so it shows the best score either way.
  if (GameData::GetHighScore() < score) GameData::SetNewHighScore(score);
  if (UIController::instance)
    screens::WriteInt(UIController::instance->highScore, GameData::GetHighScore());
}

void GameController::ResetEnemyCount() {
  LevelController* lc = LevelController::instance;
  if (!lc) return;
  lc->enemyTank1Count = 0;
  lc->enemyTank2Count = 0;
  lc->enemyTank3Count = 0;
  lc->enemyTank4Count = 0;
}

void GameController::ResetTotalPoints() {
  enemy1Killed = enemy2Killed = enemy3Killed = enemy4Killed = 0;
  enemy1killedScore = enemy2killedScore = enemy3killedScore = enemy4killedScore = 0;
  totalEnemyKilled = 0;
  // Player 2's kills are kept in the seat, apart from the counters above.
  players.two.ResetKills();
}
