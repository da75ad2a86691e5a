#pragma once
// The hub of a game in progress: state, lives, score and kill counters, the flags that
// power-ups, enemies and the base consult, and the furniture of a level (side walls,
// background, base with its ring, the player tank). It also ends a level, winds down a lost
// game, shows the end screen and restarts the lost level. Other code reaches all of it here;
// each concern's work lives in a class of its own (LevelFurniture, PlayerArrival, LevelEnd,
// GameOver, GameRestart), which this facade forwards to.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/TemplateRegistry.h"
#include "game/GameOver.h"
#include "game/GameRestart.h"
#include "game/LevelEnd.h"
#include "game/LevelFurniture.h"
#include "game/PlayerArrival.h"
#include "game/Players.h"

namespace eg {
class Animator;
}

class GameController : public eg::Behaviour {
 public:
  enum class state : int32_t { PLAY = 0, PAUSE = 1, GAMEOVER = 2 };

  /// The live controller: set in Awake, cleared when it is destroyed, so callers check it.
  static inline GameController* instance = nullptr;

  /// PLAY, or GAMEOVER from a base hit or the last life lost until a restart or a level is
  /// chosen again. PAUSE is never set: a pause stops the time scale instead.
  state stateGame = state::PLAY;
  /// The camera's shake; explosions fire its trigger "Shake".
  eg::Ref<eg::Animator> camShake;
  /// Where the player tank is placed; also the parent of the pick-up effects.
  eg::Ref<eg::GameObject> initPlayerPos;
  /// Element 0 is the player tank, its children as PlayerTankLayout lays them out.
  std::vector<eg::Template> listPlayer;
  /// Shown where the player tank is placed, with this object's rotation.
  eg::Template initPlayerEffect;
  /// Shown at an enemy spawn point as a tank comes out.
  eg::Template initEnemyEFfect;
  /// The live player tank, or empty. Placed by InitPlayerEffect; destroyed by a hit, the end
  /// of a level, a lost game or the way home.
  eg::Ref<eg::GameObject> clonePlayer;
  /// The last-life warning overlay.
  eg::Ref<eg::GameObject> warning_Effect;
  /// The joystick's images, shown at half alpha only while there is a tank to steer.
  eg::Ref<eg::GameObject> playerJoystick;
  eg::Ref<eg::GameObject> bgJoyStick;
  eg::Ref<eg::GameObject> handleJoyStick;
  /// Position and parent of the side walls.
  eg::Ref<eg::GameObject> initWallSidePos;
  eg::Template wallSide;
  /// Backgrounds by orderBG; indices 0 to 3 are used.
  std::vector<eg::Template> listBackgrounds;
  /// Position and parent of the background.
  eg::Ref<eg::GameObject> initBackgroundPos;
  /// Next-level transitions since the background rotation last started again; 0 to 3.
  int32_t countLevel = 0;
  /// Index into listBackgrounds of the background the next InitBackGround places; 0 to 3.
  int32_t orderBG = 0;
  /// Lives left; 3 again on a restart or the way home, carried from level to level otherwise.
  int32_t playerLifeCount = 3;
  /// Seconds of the spawn shield and of the shield power-up.
  float shieldTime = 3.0f;
  /// The player tank cannot be hurt. Whichever shield ends first clears it.
  bool isShield = true;
  /// A shield power-up is running; a second pick-up starts no second timer.
  bool isAlreadyShield = false;
  /// The crater left where a tank dies.
  eg::Template explodeHole;
  /// Floating score labels: index k-1 for enemy kind k; index 3 also for pick-ups.
  std::array<eg::Template, 4> points;
  /// The floating damage number of an enemy hit.
  eg::Template damage;
  /// The game's running score; kept from level to level, 0 again on a restart or the way home.
  int32_t score = 0;
  // The tally of the current level: kills and points per enemy kind (kills × 100, 200, 400,
  // 500) and all kills. Always cleared together (ResetTotalPoints).
  int32_t enemy1Killed = 0;
  int32_t enemy2Killed = 0;
  int32_t enemy3Killed = 0;
  int32_t enemy4Killed = 0;
  int32_t enemy1killedScore = 0;
  int32_t enemy2killedScore = 0;
  int32_t enemy3killedScore = 0;
  int32_t enemy4killedScore = 0;
  int32_t totalEnemyKilled = 0;
  /// The freeze is in force: enemies neither move nor come out.
  bool cantMove = false;
  /// A freeze is running; a second pick-up starts no second one.
  bool isAlreadyFreeze = false;
  /// The ring of wall pieces around the base, each piece tagged "Base_Protector".
  eg::Template baseProtector;
  eg::Template myBase;
  /// World position the base template is authored at; a copy's pose is set on creation, so
  /// the content states it here beside the template.
  eg::Vector3 myBasePosition;
  /// Parent of the base and its ring.
  eg::Ref<eg::GameObject> basePos;
  /// The live ring, or empty; the shovel swaps it for a steel one.
  eg::Ref<eg::GameObject> cloneBaseProtector;
  /// The shovel's steel ring is in force.
  bool isProtected = false;
  /// The player wants vibration; taken from the stored setting at Start, set by the settings
  /// panel.
  bool isVibrateOn = true;
  /// Who plays: player 1's seat is the fields above; player 2's, once they join, its own.
  Players players{*this};

  void Awake() override;
  /// Asks for 60 frames a second and takes the vibration switch from the stored setting.
  void Start() override;
  void OnDestroy() override;
  /// A vibration pulse of `ms` milliseconds, when there is a game controller and the player
  /// wants them.
  static void VibrateIfOn(long ms);

  // Level furniture. Each placement keeps the copy it makes; the matching Destroy removes it
  // at the end of the step, and does nothing when there is none.
  /// The side walls at initWallSidePos; they stay through next levels and restarts.
  void InitWallSide();
  void DestroyWallSide();
  /// Places listBackgrounds[orderBG]; an index outside the list places nothing, with a log
  /// line.
  void InitBackGround();
  void DestroyOldBG();
  /// The ring at this object's position and the base at myBasePosition, both under basePos.
  /// A new base starts a new round of play, so the end checks are armed again here.
  void InitBaseProtector();
  /// The ring, then the base.
  void DestroyBaseProtector();

  // The player tank.
  /// Places the tank, not yet controllable nor hittable, with its appearance effect; shows
  /// the lives. With two players in, player 2's tank too.
  void InitPlayerEffect();
  /// Makes the tank controllable one second of scaled time later (InitPlayer, as a delayed
  /// call by name); player 2's too (InitPlayer2) when it was placed.
  void WaitForInitPlayer();
  /// Enables the tank, fades in the body of the stored bullet level (another level changes
  /// no body) and starts the spawn shield. Does nothing when the tank is gone.
  void InitPlayer();
  /// One seat's arrival alone: placed now, controllable a second later.
  void BringIn(PlayerSeat& seat);
  /// Removes every player tank on the field at the end of the step.
  void DestroyPlayerTanks();
  /// The shield power-up: shieldTime seconds of protection. The routine belongs to this
  /// controller and stops with its object.
  eg::Routine ShieldItemTimer();
  /// Starts ShieldItemTimer; the caller has shown the shield visual and set isAlreadyShield.
  void CallFunctionShieldItemTimer();
  /// The same for a seat's own shield.
  void CallFunctionShieldItemTimer(PlayerSeat& seat);
  /// Ends the freeze 8 seconds of scaled time from now; nothing cancels it.
  void CallFunctionCantMove();
  /// Recentres the joystick and clears the player tank's four direction flags; skips either
  /// when it is missing.
  void ReturnJoystick();

  // Level end and game over.
  /// Ends the level when no enemy is left in it or on the field; otherwise does nothing. Runs
  /// once per round: a second call before a new base is placed does nothing.
  void CheckEndLevel();
  /// Winds down a lost game; the caller has set stateGame to GAMEOVER. Runs once per round; a
  /// round already won stays won (stateGame back to PLAY).
  void CheckGameOver();
  /// The end screen of a lost game, 3 s after CheckGameOver.
  void Total();
  /// Starts the score tally.
  void TotalScore();
  /// Plays the lost level again from its start with three lives and a score of 0; the
  /// restart curtain rebuilds it 1.3 s later.
  void RestartGame();
  /// The four enemy counts still to come back to 0; the level controller then stops their
  /// spawn timers in its next frame.
  void ResetEnemyCount();
  /// The nine tally counters back to 0.
  void ResetTotalPoints();

 private:
  friend class LevelEnd;
  friend class GameOver;

  void CantMove();
  /// Stores `score` when it beats the stored high score and shows the stored one.
  void UpdateHighScore() const;

  /// How the current round ended. A second end of either kind (a bullet still in flight, a
  /// second contact in the same step) is ignored until a new base is placed.
  enum class RoundEnd : uint8_t { None, Won, Lost };
  RoundEnd roundEnd = RoundEnd::None;

  // The concerns this facade forwards to; they live inside it, and the routines they start
  // belong to it.
  LevelFurniture furniture{*this};
  PlayerArrival arrival{*this};
  LevelEnd levelEnd{*this};
  GameOver gameOver{*this};
  GameRestart restart{*this};
};
