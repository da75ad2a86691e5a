#pragma once
// The hub of a game in progress: state, lives, score and kill counters, the flags that
// power-ups, enemies and the base consult, and the furniture of a level (side walls,
// background, base with its ring, the player tank).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"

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
  eg::Ref<eg::GameObject> initPlayerPos;
  std::vector<eg::Template> listPlayer;
  eg::Template initPlayerEffect;
  eg::Template initEnemyEFfect;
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
  eg::Ref<eg::GameObject> basePos;
  eg::Ref<eg::GameObject> cloneBaseProtector;
  bool isProtected = false;
  bool isVibrateOn = true;

  void Awake() override;
  void OnDestroy() override;

 private:
  eg::Ref<eg::GameObject> cloneWallSide;
  eg::Ref<eg::GameObject> cloneBG;
  eg::Ref<eg::GameObject> cloneBase;
};
