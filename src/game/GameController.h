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

namespace eg {
class Animator;
}

class GameController : public eg::Behaviour {
 public:
  enum class state : int32_t { PLAY = 0, PAUSE = 1, GAMEOVER = 2 };

  /// The live controller; set at creation.
  static inline GameController* instance = nullptr;

  state stateGame = state::PLAY;
  eg::Ref<eg::Animator> camShake;
  /// Where the player tank is placed; also the parent of the pick-up effects.
  eg::Ref<eg::GameObject> initPlayerPos;
  /// Element 0 is the player tank: children 0, 3, 4 the bodies of bullet levels 1, 2, 3,
  /// child 1 the shield visual, child 2 the sprite faded in at placement.
  std::vector<eg::Template> listPlayer;
  eg::Template initPlayerEffect;
  eg::Template initEnemyEFfect;
  /// The live player tank, or empty.
  eg::Ref<eg::GameObject> clonePlayer;
  eg::Ref<eg::GameObject> warning_Effect;
  eg::Ref<eg::GameObject> playerJoystick;
  eg::Ref<eg::GameObject> bgJoyStick;
  eg::Ref<eg::GameObject> handleJoyStick;
  eg::Ref<eg::GameObject> initWallSidePos;
  eg::Template wallSide;
  std::vector<eg::Template> listBackgrounds;
  eg::Ref<eg::GameObject> initBackgroundPos;
  int32_t countLevel = 0;
  int32_t orderBG = 0;
  int32_t playerLifeCount = 3;
  /// Seconds of the spawn shield and of the shield power-up.
  float shieldTime = 3.0f;
  bool isShield = true;
  bool isAlreadyShield = false;
  eg::Template explodeHole;
  /// Floating score labels: index k-1 for enemy kind k; index 3 also for pick-ups.
  std::array<eg::Template, 4> points;
  eg::Template damage;
  int32_t score = 0;
  int32_t enemy1Killed = 0;
  int32_t enemy2Killed = 0;
  int32_t enemy3Killed = 0;
  int32_t enemy4Killed = 0;
  int32_t enemy1killedScore = 0;
  int32_t enemy2killedScore = 0;
  int32_t enemy3killedScore = 0;
  int32_t enemy4killedScore = 0;
  int32_t totalEnemyKilled = 0;
  bool cantMove = false;
  bool isAlreadyFreeze = false;
  eg::Template baseProtector;
  eg::Template myBase;
  /// World position the base template is authored at; a copy's pose is set on creation, so
  /// the content states it here beside the template.
  eg::Vector3 myBasePosition;
  eg::Ref<eg::GameObject> basePos;
  eg::Ref<eg::GameObject> cloneBaseProtector;
  bool isProtected = false;
  bool isVibrateOn = true;

  void Awake() override;
  /// Asks for 60 frames a second and takes the vibration switch from the stored setting.
  void Start() override;
  void OnDestroy() override;
  /// A vibration pulse of `ms`, when there is a game controller and the player wants them.
  static void VibrateIfOn(long ms);

  // Level furniture. Each placement keeps the copy it makes; the matching Destroy removes it.
  void InitWallSide();
  void DestroyWallSide();
  /// Places listBackgrounds[orderBG].
  void InitBackGround();
  void DestroyOldBG();
  /// The ring at this object's position and the base at myBasePosition, both under basePos.
  /// A new base starts a new round of play, so the end checks are armed again here.
  void InitBaseProtector();
  void DestroyBaseProtector();

  // The player tank.
  /// Places the tank, not yet controllable, with its appearance effect; shows the lives.
  void InitPlayerEffect();
  /// Makes the tank controllable one second later (InitPlayer).
  void WaitForInitPlayer();
  /// Enables the tank, shows the body of the stored bullet level and starts the spawn shield.
  /// Does nothing when the tank is gone.
  void InitPlayer();
  /// The shield power-up: shieldTime seconds of protection.
  eg::Routine ShieldItemTimer();
  void CallFunctionShieldItemTimer();
  /// Ends the freeze 8 seconds from now.
  void CallFunctionCantMove();
  /// Recentres the joystick and clears the player tank's four direction flags.
  void ReturnJoystick();

  // Level end and game over.
  /// Ends the level when no enemy is left in it or on the field; otherwise does nothing.
  void CheckEndLevel();
  /// Winds down a lost game; the caller has set stateGame to GAMEOVER.
  void CheckGameOver();
  /// The end screen of a lost game.
  void Total();
  /// Starts the score tally.
  void TotalScore();
  /// Plays the lost level again from its start with three lives and a score of 0.
  void RestartGame();
  /// The four enemy counts still to come back to 0.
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

  LevelFurniture furniture{*this};
  PlayerArrival arrival{*this};
  LevelEnd levelEnd{*this};
  GameOver gameOver{*this};
  GameRestart restart{*this};
};
