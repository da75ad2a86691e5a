#pragma once
// The single screen controller: a reference to every widget of every screen, and the button
// handlers. Other subsystems write into its widgets (lives, level, tally figures).

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"
#include "game/LevelPassed.h"

namespace eg {
class Animator;
class Button;
class Image;
class Joystick;
class Text;
}  // namespace eg
class Countdown;

class UIController : public eg::Behaviour {
 public:
  /// The live controller; set at creation.
  static inline UIController* instance = nullptr;

  eg::Ref<eg::Text> levelText;
  eg::Ref<eg::GameObject> upCurtain;
  eg::Ref<eg::GameObject> downCurtain;
  eg::Ref<eg::Text> levelTextInChangingScreen;
  eg::Ref<eg::Text> levelInChangingScreen;
  eg::Ref<eg::Text> levelInLevelEnd;
  eg::Ref<eg::Text> titleText_1_End;
  eg::Ref<eg::Text> titleText_2_End;
  eg::Ref<eg::Image> completeText;
  eg::Ref<eg::Image> congratText;
  eg::Ref<eg::Image> gameOverText1;
  eg::Ref<eg::Image> gameOverText2;
  eg::Ref<eg::GameObject> debugImageLeft;
  eg::Ref<eg::GameObject> debugImageRight;
  eg::Ref<eg::GameObject> debugImageLeft2;
  eg::Ref<eg::GameObject> debugImageRight2;
  eg::Ref<eg::Text> playerLifeText;
  eg::Ref<eg::Text> enemy1CountText;
  eg::Ref<eg::Text> enemy2CountText;
  eg::Ref<eg::Text> enemy3CountText;
  eg::Ref<eg::Text> enemy4CountText;
  eg::Ref<eg::Text> score;
  eg::Ref<eg::Text> highScore;
  eg::Ref<eg::GameObject> leftControll;
  eg::Ref<eg::GameObject> rightControll;
  eg::Ref<eg::Image> blackScreenLeftControll;
  eg::Ref<eg::Image> blackScreenRightControll;
  std::vector<eg::Ref<eg::GameObject>> smokeEffectsImpact;
  eg::Ref<eg::Joystick> moveJoyStick;
  eg::Ref<eg::Button> btnNextLevel;
  eg::Ref<eg::Button> btnRestart;
  eg::Ref<eg::Button> btnHome;
  eg::Ref<eg::Button> btnVolumeOn;
  eg::Ref<eg::Button> btnVolumeOff;
  eg::Ref<eg::Button> btnVibrateOn;
  eg::Ref<eg::Button> btnVibrateOff;
  eg::Ref<eg::Button> btnStart;
  eg::Ref<eg::Button> btnSetting;
  eg::Ref<eg::Button> btnTutorial;
  eg::Ref<eg::Button> btnBack;
  eg::Ref<eg::Button> btnHomeInPause;
  eg::Ref<eg::Button> btnResume;
  eg::Ref<eg::Button> btnBackToMenu;
  eg::Ref<eg::GameObject> pnSetting;
  eg::Ref<eg::GameObject> btnInitPreLevels;
  eg::Ref<eg::GameObject> btnInitNexLevels;
  eg::Ref<eg::GameObject> btnEndGame;
  eg::Ref<eg::GameObject> btnRate;
  eg::Ref<eg::GameObject> btnLeaderBoard;
  eg::Ref<eg::GameObject> logoGame;
  eg::Ref<eg::Animator> logoGameAnm;
  eg::Ref<eg::Image> startBG;
  eg::Ref<eg::GameObject> blockingLayerImg;
  eg::Ref<eg::Text> enemy1KilledText;
  eg::Ref<eg::Text> enemy2KilledText;
  eg::Ref<eg::Text> enemy3KilledText;
  eg::Ref<eg::Text> enemy4KilledText;
  eg::Ref<eg::Text> enemy1KilledScoreText;
  eg::Ref<eg::Text> enemy2KilledScoreText;
  eg::Ref<eg::Text> enemy3KilledScoreText;
  eg::Ref<eg::Text> enemy4KilledScoreText;
  eg::Ref<eg::Text> totalEnemyKilledText;
  eg::Template totalEffect;
  std::vector<eg::Template> listFireWorks;
  eg::Ref<eg::GameObject> LRcontroller;
  eg::Ref<eg::Text> levelChoosingText;
  eg::Ref<eg::GameObject> levelChoosingPanel;
  eg::Template clonePlaneEff;
  /// Sprite names in the art atlas.
  std::vector<std::string> listTutorialImgs;
  std::vector<std::string> listItemImg;
  eg::Ref<eg::Image> itemImg;
  eg::Ref<eg::Image> firstTutorialImg;
  eg::Ref<eg::Image> secondtTutorialImg;
  eg::Ref<eg::Text> pageNumb;
  eg::Ref<eg::Text> itemName;
  eg::Ref<eg::Text> sensitivityText;
  /// Every countdown the tally started; empty until the first tally.
  std::vector<eg::Ref<Countdown>> countdowns;

  void Awake() override;
  void OnDestroy() override;
  /// Steers the player tank's four direction flags from the joystick, with the stored dead
  /// zone, and shows the joystick only while a player tank exists.
  void Update() override;

  /// The HUD counts of enemies of kinds 1 to 4 still to come.
  void EnemyCountText();

  // Clean-up between rounds. Tag searches see active objects only.
  /// Destroys every enemy tank.
  void CheckEnemiesLeft();
  /// Clears the field of a lost game or a level change: bullets, enemies, items, effects, the
  /// freeze and its overlay, the player tank and its pending placement, the last-life warning.
  void CheckItemsLeft();
  /// Destroys every item.
  void CheckItemsLeft2();
  /// Destroys every projectile in flight, the player's and the enemies'.
  void CheckBulletsLeft();
  /// GameController.InitPlayer, as a delayed call that CheckItemsLeft cancels.
  void CallFunctionInitPlayer();

  /// The restart curtain: closes, rebuilds the same level behind it 1.3 s in, opens at 2 s and
  /// is gone at 3 s.
  void ChangingScreenAnmRestart();

  // The score tally.
  /// Counts the nine tally figures up from 0, one enemy kind after another; the countdowns
  /// step 1/60 s a frame whatever the time scale and are kept in `countdowns`.
  void ShowScore();
  /// Tally headline of a won level: completion, or congratulation after the last level.
  void ChangingTextNextLevel();
  /// Tally headline of a lost game: level number and the two titles.
  void ChangingTextGameOver();

  // Fire and the ways into a level.
  /// Fires the player tank's gun while one of its bodies shows.
  void ButtonShoot();
  /// The level a level button chose.
  void SetLevelIndex(int id) { select = id; }
  /// Starts the chosen level behind the level-start curtain; the level is built at 1 s.
  void PlayLevel();
  /// From the tally of a won level to the next one behind the curtain.
  void ButtonNextLevel();
  /// The next-level curtain: closes, rebuilds the field at 1.3 s, opens at 2 s.
  void ChangingScreenAnm();
  /// LevelController.TurnToNextLevel, as a delayed call.
  void CallFunctionNextLevel();

  /// The input switch of the battle control buttons: the interactable flag of the canvas
  /// group on "UIE - ControlllerButtons" (found only while it is active).
  void SwitchControllerButtons(bool on);

 private:
  LevelPassed listLevel;
  int select = 0;
  int firstImg = 0;
  int secondImg = 1;
  bool isNext = false;
  int pageNumbCount = 1;
  int beginLevelPanelNumb = 0;
  int endLevelPanelNumb = 9;

  eg::Routine LoadLevel();
  eg::Routine waitForBeginScreenAnm();
  eg::Routine waitForInitLevelTextBegin();
  eg::Routine InitPlane();
  eg::Routine waitForUnblockingLayer();
  eg::Routine waitForUnblockingLayerNextLevel();
  eg::Routine waitForInitNewBackGround();
  eg::Routine waitForDisableChangingScreen();
  eg::Routine waitForDestroyOldBackGroundRestart();
  eg::Routine waitForDisableChangingScreenRestart();
  eg::Routine waitForDisableBeginScreenAnm();
  /// Tweens both curtain halves shut or open.
  void MoveCurtains(bool closed);
  /// Activates both curtains, the caption and the number, fades the two texts to 1 and closes
  /// the curtains.
  void CloseCurtain();
  /// Fades the caption and the number out and opens the curtains.
  void OpenCurtain();
};
