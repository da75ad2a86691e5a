#pragma once
// The single screen controller: a reference to every widget of every screen, and the button
// handlers. Other subsystems write into its widgets (lives, level, tally figures) and call its
// operations; each screen's handlers and routines live in a class of their own (TitleScreen,
// LevelSelect, HudControls, LevelTransitions, ScoreTally, PauseSettings, TutorialPages,
// HomeReturn, ScreenKeys), which this facade forwards to.

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"
#include "game/LevelPassed.h"
#include "screens/HomeReturn.h"
#include "screens/HudControls.h"
#include "screens/LevelBuild.h"
#include "screens/LevelSelect.h"
#include "screens/LevelTransitions.h"
#include "screens/PauseSettings.h"
#include "screens/ScoreTally.h"
#include "screens/ScreenKeys.h"
#include "screens/TitleScreen.h"
#include "screens/TutorialPages.h"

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
  /// UI rectangles of the side-panel areas, fitted between the screen edges and the field.
  eg::Ref<eg::GameObject> debugImageLeft;
  eg::Ref<eg::GameObject> debugImageRight;
  /// World markers at the field's outer left and right edges.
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
  // Buttons that keys press through the pointer path, so keys meet the same gates as touches.
  /// The battle fire button.
  eg::Ref<eg::Button> btnShoot;
  /// The battle pause button.
  eg::Ref<eg::Button> btnPause;
  /// Closes the tutorial.
  eg::Ref<eg::Button> btnExitTutorial;

  UIController();
  UIController(const UIController&) = delete;
  UIController& operator=(const UIController&) = delete;

  void Awake() override;
  /// Start-up: multi-touch off, the stored sound and vibration applied through their button
  /// handlers, the side panels fitted, the title entrance started, the sensitivity shown.
  void Start() override;
  void OnDestroy() override;
  /// The joystick, the side-panel fit on a screen change, and the keys.
  void Update() override;

  // ---- Input gates ----
  /// The input switch of the battle control buttons: the interactable flag of the canvas
  /// group on "UIE - ControlllerButtons" (found only while it is active).
  void SwitchControllerButtons(bool on);
  /// The full-screen blocking layer on or off.
  void SetBlocking(bool on);
  /// Starts `routine` on this controller.
  void Run(eg::Routine routine) { StartCoroutine(std::move(routine)); }

  // ---- Title ----
  void ButtonRate() { title.ButtonRate(); }
  void ButtonLeaderBoard() { title.ButtonLeaderBoard(); }

  // ---- Level select ----
  void ButtonStart() { levelSelect.ButtonStart(); }
  void CheckUnlockPanelLevel() { levelSelect.CheckUnlockPanelLevel(); }
  void waitForCheckUnlockPanelevel() { levelSelect.waitForCheckUnlockPanelevel(); }
  void InitLevelsPanel() { levelSelect.InitLevelsPanel(); }
  void InitNextLevelsPanel() { levelSelect.InitNextLevelsPanel(); }
  void InitPreviousLevelsPanel() { levelSelect.InitPreviousLevelsPanel(); }
  void CheckButtonInitLevel() { levelSelect.CheckButtonInitLevel(); }
  void DestroyOldLevelsPanel() { levelSelect.DestroyOldLevelsPanel(); }
  /// The level a level button chose.
  void SetLevelIndex(int id) { select = id; }
  /// Starts the chosen level behind the level-start curtain; the level is built at 1 s.
  void PlayLevel() { levelSelect.PlayLevel(); }
  /// Starts `level` as its button on the level select would, with the title and the level
  /// select put at once where start leaves them (a level chosen on the command line).
  void PlayLevelDirectly(int level);

  // ---- HUD and controls ----
  /// The HUD counts of enemies of kinds 1 to 4 still to come.
  void EnemyCountText() { hud.EnemyCountText(); }
  /// Fires the player tank's gun while one of its bodies shows.
  void ButtonShoot() { hud.ButtonShoot(); }
  void ButtonMinusSensitivity() { hud.ButtonMinusSensitivity(); }
  void ButtonPlusSensitivity() { hud.ButtonPlusSensitivity(); }

  // ---- Transitions and clean-up ----
  /// From the tally of a won level to the next one behind the curtain.
  void ButtonNextLevel() { transitions.ButtonNextLevel(); }
  /// The next-level curtain: closes, rebuilds the field at 1.3 s, opens at 2 s.
  void ChangingScreenAnm() { transitions.ChangingScreenAnm(); }
  /// The restart curtain: closes, rebuilds the same level behind it 1.3 s in, opens at 2 s and
  /// is gone at 3 s.
  void ChangingScreenAnmRestart() { transitions.ChangingScreenAnmRestart(); }
  /// LevelController.TurnToNextLevel, as a delayed call.
  void CallFunctionNextLevel() { transitions.CallFunctionNextLevel(); }
  /// GameController.InitPlayer, as a delayed call that CheckItemsLeft cancels.
  void CallFunctionInitPlayer() { transitions.CallFunctionInitPlayer(); }
  // Tag searches see active objects only.
  /// Destroys every enemy tank.
  void CheckEnemiesLeft() { transitions.CheckEnemiesLeft(); }
  /// Clears the field of a lost game or a level change: bullets, enemies, items, effects, the
  /// freeze and its overlay, the player tank and its pending placement, the last-life warning.
  void CheckItemsLeft() { transitions.CheckItemsLeft(); }
  /// Destroys every item.
  void CheckItemsLeft2() { transitions.CheckItemsLeft2(); }
  /// Destroys every projectile in flight, the player's and the enemies'.
  void CheckBulletsLeft() { transitions.CheckBulletsLeft(); }

  // ---- Score tally ----
  /// Counts the nine tally figures up from 0, one enemy kind after another; the countdowns
  /// step 1/60 s a frame whatever the time scale and are kept in `countdowns`.
  void ShowScore() { tally.ShowScore(); }
  /// Tally headline of a won level: completion, or congratulation after the last level.
  void ChangingTextNextLevel() { tally.ChangingTextNextLevel(); }
  /// Tally headline of a lost game: level number and the two titles.
  void ChangingTextGameOver() { tally.ChangingTextGameOver(); }

  // ---- Pause, settings and tutorial ----
  void ButtonPause() { pause.ButtonPause(); }
  void ButtonResume() { pause.ButtonResume(); }
  void ButtonSetting() { pause.ButtonSetting(); }
  void ButtonExitSetting() { pause.ButtonExitSetting(); }
  void ButtonTurnOnVolume() { pause.ButtonTurnOnVolume(); }
  void ButtonTurnOffVolume() { pause.ButtonTurnOffVolume(); }
  void ButtonTurnOnVibrate() { pause.ButtonTurnOnVibrate(); }
  void ButtonTurnOffVibrate() { pause.ButtonTurnOffVibrate(); }
  void ButtonTutorial() { tutorial.ButtonTutorial(); }
  void ButtonNextTutorial() { tutorial.ButtonNextTutorial(); }
  void ButtonPreviousTutorial() { tutorial.ButtonPreviousTutorial(); }
  void ButtonExitTutorial() { tutorial.ButtonExitTutorial(); }
  void TutorialItemName() { tutorial.TutorialItemName(); }

  // ---- Home and menu return ----
  void ButtonRestart() { home.ButtonRestart(); }
  void ButtonHome() { home.ButtonHome(); }
  void ButtonBackToMainMenu() { home.ButtonBackToMainMenu(); }

  // ---- State the screens share (read by tests and the state dump) ----
  [[nodiscard]] int selectedLevel() const { return select; }
  [[nodiscard]] int pageBegin() const { return beginLevelPanelNumb; }
  [[nodiscard]] int pageEnd() const { return endLevelPanelNumb; }
  [[nodiscard]] int tutorialPage() const { return pageNumbCount; }
  [[nodiscard]] const LevelPassed& passedLevels() const { return listLevel; }

 private:
  friend class TitleScreen;
  friend class LevelSelect;
  friend class LevelBuild;
  friend class HudControls;
  friend class LevelTransitions;
  friend class ScoreTally;
  friend class PauseSettings;
  friend class TutorialPages;
  friend class HomeReturn;
  friend class ScreenKeys;

  LevelPassed listLevel;
  int select = 0;
  int firstImg = 0;
  int secondImg = 1;
  bool isNext = false;
  int pageNumbCount = 1;
  int beginLevelPanelNumb = 0;
  int endLevelPanelNumb = 9;

  TitleScreen title;
  LevelSelect levelSelect;
  HudControls hud;
  LevelTransitions transitions;
  LevelBuild build;
  ScoreTally tally;
  PauseSettings pause;
  TutorialPages tutorial;
  HomeReturn home;
  ScreenKeys keys;
};
