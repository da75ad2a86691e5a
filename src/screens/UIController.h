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

class TwoPlayerTally;
class UIController : public eg::Behaviour {
 public:
  /// The live controller: set in Awake, cleared when it is destroyed.
  static inline UIController* instance = nullptr;

  // Widgets. The scene sets every one and the controller creates none; each handler skips a
  // widget left unset. Positions named in the comments are local canvas units (1280 × 720).

  /// HUD: the level number.
  eg::Ref<eg::Text> levelText;
  /// The two halves of the transition curtain: closed at local Y ±200, open at ±650.
  eg::Ref<eg::GameObject> upCurtain;
  eg::Ref<eg::GameObject> downCurtain;
  /// The caption and the level number on the closed curtain.
  eg::Ref<eg::Text> levelTextInChangingScreen;
  eg::Ref<eg::Text> levelInChangingScreen;
  /// Tally: the level number and the two titles, shown after a lost game only.
  eg::Ref<eg::Text> levelInLevelEnd;
  eg::Ref<eg::Text> titleText_1_End;
  eg::Ref<eg::Text> titleText_2_End;
  /// Tally headline of a won level, and of the last level won.
  eg::Ref<eg::Image> completeText;
  eg::Ref<eg::Image> congratText;
  /// The two halves of the game-over banner.
  eg::Ref<eg::Image> gameOverText1;
  eg::Ref<eg::Image> gameOverText2;
  /// UI rectangles of the side-panel areas, fitted between the screen edges and the field.
  eg::Ref<eg::GameObject> debugImageLeft;
  eg::Ref<eg::GameObject> debugImageRight;
  /// World markers at the field's outer left and right edges.
  eg::Ref<eg::GameObject> debugImageLeft2;
  eg::Ref<eg::GameObject> debugImageRight2;
  /// HUD: lives left.
  eg::Ref<eg::Text> playerLifeText;
  /// HUD: enemies of kinds 1 to 4 still to come.
  eg::Ref<eg::Text> enemy1CountText;
  eg::Ref<eg::Text> enemy2CountText;
  eg::Ref<eg::Text> enemy3CountText;
  eg::Ref<eg::Text> enemy4CountText;
  /// Tally: the game's score and the stored high score.
  eg::Ref<eg::Text> score;
  eg::Ref<eg::Text> highScore;
  /// The side panels with the battle controls; at local X 0 in their areas, ±880 off-screen.
  eg::Ref<eg::GameObject> leftControll;
  eg::Ref<eg::GameObject> rightControll;
  /// Black covers over the side panels: opaque on the menus, faded out for a battle.
  eg::Ref<eg::Image> blackScreenLeftControll;
  eg::Ref<eg::Image> blackScreenRightControll;
  /// Smoke puffs shown 0.8 s after the side panels start sliding in.
  std::vector<eg::Ref<eg::GameObject>> smokeEffectsImpact;
  /// The steering joystick.
  eg::Ref<eg::Joystick> moveJoyStick;
  /// Tally buttons: on to the next level, the lost level again, home to the level select.
  eg::Ref<eg::Button> btnNextLevel;
  eg::Ref<eg::Button> btnRestart;
  eg::Ref<eg::Button> btnHome;
  /// The sound and vibration switches; of each pair only the one that changes the setting
  /// shows.
  eg::Ref<eg::Button> btnVolumeOn;
  eg::Ref<eg::Button> btnVolumeOff;
  eg::Ref<eg::Button> btnVibrateOn;
  eg::Ref<eg::Button> btnVibrateOff;
  /// Title buttons.
  eg::Ref<eg::Button> btnStart;
  eg::Ref<eg::Button> btnSetting;
  eg::Ref<eg::Button> btnTutorial;
  /// Settings panel: close it (on the title); home and resume (in a pause).
  eg::Ref<eg::Button> btnBack;
  eg::Ref<eg::Button> btnHomeInPause;
  eg::Ref<eg::Button> btnResume;
  /// Level select: back to the title.
  eg::Ref<eg::Button> btnBackToMenu;
  /// The panel shared by pause and settings: in at local Y 21, out at 601.
  eg::Ref<eg::GameObject> pnSetting;
  /// Level select: previous and next page.
  eg::Ref<eg::GameObject> btnInitPreLevels;
  eg::Ref<eg::GameObject> btnInitNexLevels;
  /// Tally button after the last level, home to the level select.
  eg::Ref<eg::GameObject> btnEndGame;
  /// Title buttons that leave the game for the store's rating page and the leaderboard.
  eg::Ref<eg::GameObject> btnRate;
  eg::Ref<eg::GameObject> btnLeaderBoard;
  /// A store page is configured; without one the star stays hidden, having nothing to open.
  bool hasStorePage = true;
  /// The game logo on the title, and its idle animation (off from the first start press on).
  eg::Ref<eg::GameObject> logoGame;
  eg::Ref<eg::Animator> logoGameAnm;
  /// Title background; tinted dark under the level select.
  eg::Ref<eg::Image> startBG;
  /// Full-screen layer that swallows every touch while active.
  eg::Ref<eg::GameObject> blockingLayerImg;
  /// Tally: kills per enemy kind, points per kind, all kills.
  eg::Ref<eg::Text> enemy1KilledText;
  eg::Ref<eg::Text> enemy2KilledText;
  eg::Ref<eg::Text> enemy3KilledText;
  eg::Ref<eg::Text> enemy4KilledText;
  eg::Ref<eg::Text> enemy1KilledScoreText;
  eg::Ref<eg::Text> enemy2KilledScoreText;
  eg::Ref<eg::Text> enemy3KilledScoreText;
  eg::Ref<eg::Text> enemy4KilledScoreText;
  eg::Ref<eg::Text> totalEnemyKilledText;
  /// The tally's second column, for two players.
  eg::Ref<TwoPlayerTally> twoPlayerTally;
  /// Celebration of a won level: the effect behind the tally and the two firework templates.
  eg::Template totalEffect;
  std::vector<eg::Template> listFireWorks;
  /// Level select: the page buttons' holder, active from the first start press on.
  eg::Ref<eg::GameObject> LRcontroller;
  /// Level select: the title, and the parent of the built level buttons of one page.
  eg::Ref<eg::Text> levelChoosingText;
  eg::Ref<eg::GameObject> levelChoosingPanel;
  /// The airplane that flies over a new level; nothing removes it, so the template ends itself.
  eg::Template clonePlaneEff;
  /// Sprite names in the art atlas: the tutorial's pictures, two a page, and one picture per
  /// power-up.
  std::vector<std::string> listTutorialImgs;
  std::vector<std::string> listItemImg;
  /// Tutorial: the power-up's picture, the page's two pictures, the page number and the name.
  eg::Ref<eg::Image> itemImg;
  eg::Ref<eg::Image> firstTutorialImg;
  eg::Ref<eg::Image> secondtTutorialImg;
  eg::Ref<eg::Text> pageNumb;
  eg::Ref<eg::Text> itemName;
  /// Settings panel: the stored sensitivity, 1 to 5.
  eg::Ref<eg::Text> sensitivityText;
  /// Every countdown the tally started; empty until the first tally. The countdowns are
  /// components on this object; a handle empties once its countdown is destroyed.
  std::vector<eg::Ref<Countdown>> countdowns;
  // Buttons that keys press through the pointer path, so keys meet the same gates as touches.
  /// The battle fire button.
  eg::Ref<eg::Button> btnShoot;
  /// The battle pause button.
  eg::Ref<eg::Button> btnPause;
  /// Closes the tutorial.
  eg::Ref<eg::Button> btnExitTutorial;
  /// The quit panel's answers.
  eg::Ref<eg::Button> btnQuitYes;
  eg::Ref<eg::Button> btnQuitNo;
  /// The tutorial's page arrows: each shown only where it has a page to turn to.
  eg::Ref<eg::GameObject> btnNextTutorial;
  eg::Ref<eg::GameObject> btnPreviousTutorial;

  UIController();
  UIController(const UIController&) = delete;
  UIController& operator=(const UIController&) = delete;

  /// Sets `instance` and registers the names its delayed calls use.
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
  /// Starts `routine` on this controller, which owns it: it stops when the controller's object
  /// is deactivated or destroyed, never on its own. The screens' routines all run here.
  void Run(eg::Routine routine) { StartCoroutine(std::move(routine)); }

  // ---- Title ----
  /// The store's rating page through the SDK facade, then the click.
  void ButtonRate() { title.ButtonRate(); }
  /// The leaderboard through the SDK facade, then the click.
  void ButtonLeaderBoard() { title.ButtonLeaderBoard(); }
  /// The panel asking whether to quit, over the title (Escape there).
  void AskQuit() { title.AskQuit(); }
  /// Its answers: the game ends at the end of the frame, or the panel goes.
  void ButtonQuit() { title.ButtonQuit(); }
  void ButtonStayInGame() { title.ButtonStayInGame(); }

  // ---- Level select ----
  /// Title to level select: the title leaves at 0.27 s, the panels come in from 0.8 s, the
  /// page is built at 0.2 s and input is free again at 2.5 s.
  void ButtonStart() { levelSelect.ButtonStart(); }
  /// Stores a record of level 1 when none is stored; the unlock step follows 0.05 s later.
  void CheckUnlockPanelLevel() { levelSelect.CheckUnlockPanelLevel(); }
  /// Unlocks the button templates of the levels in the stored record; buttons already built
  /// keep their look.
  void waitForCheckUnlockPanelevel() { levelSelect.waitForCheckUnlockPanelevel(); }
  /// Builds the current page's buttons under levelChoosingPanel.
  void InitLevelsPanel() { levelSelect.InitLevelsPanel(); }
  /// The next or previous page of nine levels.
  void InitNextLevelsPanel() { levelSelect.InitNextLevelsPanel(); }
  void InitPreviousLevelsPanel() { levelSelect.InitPreviousLevelsPanel(); }
  /// Shows each page button only where there is a page to go to.
  void CheckButtonInitLevel() { levelSelect.CheckButtonInitLevel(); }
  /// Destroys the built level buttons (at the end of the step).
  void DestroyOldLevelsPanel() { levelSelect.DestroyOldLevelsPanel(); }
  /// The level, 1 to 99, a level button chose.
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
  /// One sensitivity step down or up, within 1 to 5; the dead zone moves the other way. The
  /// click comes even at a limit.
  void ButtonMinusSensitivity() { hud.ButtonMinusSensitivity(); }
  void ButtonPlusSensitivity() { hud.ButtonPlusSensitivity(); }

  // ---- Transitions and clean-up ----
  /// From the tally of a won level to the next one behind the curtain.
  void ButtonNextLevel() { transitions.ButtonNextLevel(); }
  /// `level` joins the passed-levels record once, and the record is stored at once.
  void RecordReachedLevel(int level) { build.RecordLevel(level); }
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
  /// The pause panel slides in; time stops 0.5 s after the click.
  void ButtonPause() { pause.ButtonPause(); }
  /// Time runs again at once; the panel slides out.
  void ButtonResume() { pause.ButtonResume(); }
  /// The same panel as settings over the title, and its close button.
  void ButtonSetting() { pause.ButtonSetting(); }
  void ButtonExitSetting() { pause.ButtonExitSetting(); }
  /// Store the choice, apply it and show the opposite switch.
  void ButtonTurnOnVolume() { pause.ButtonTurnOnVolume(); }
  void ButtonTurnOffVolume() { pause.ButtonTurnOffVolume(); }
  void ButtonTurnOnVibrate() { pause.ButtonTurnOnVibrate(); }
  void ButtonTurnOffVibrate() { pause.ButtonTurnOffVibrate(); }
  /// The tutorial over the title.
  void ButtonTutorial() { tutorial.ButtonTutorial(); }
  /// Forward and back a page, within 1 to 6.
  void ButtonNextTutorial() { tutorial.ButtonNextTutorial(); }
  void ButtonPreviousTutorial() { tutorial.ButtonPreviousTutorial(); }
  /// Closes the tutorial and turns it back to page 1.
  void ButtonExitTutorial() { tutorial.ButtonExitTutorial(); }
  /// The name and picture of the current page's power-up.
  void TutorialItemName() { tutorial.TutorialItemName(); }

  // ---- Home and menu return ----
  /// The lost level again through the restart curtain.
  void ButtonRestart() { home.ButtonRestart(); }
  /// From the pause panel or a tally to the level select: the battlefield torn down, time
  /// running, input free after 1 s.
  void ButtonHome() { home.ButtonHome(); }
  /// Level select to title in 0.4 s.
  void ButtonBackToMainMenu() { home.ButtonBackToMainMenu(); }

  // ---- State the screens share (read by tests and the state dump) ----
  [[nodiscard]] int selectedLevel() const { return select; }
  /// The level select's page as the half-open range [begin, end) of button templates.
  [[nodiscard]] int pageBegin() const { return beginLevelPanelNumb; }
  [[nodiscard]] int pageEnd() const { return endLevelPanelNumb; }
  /// 1 to 6.
  [[nodiscard]] int tutorialPage() const { return pageNumbCount; }
  /// Valid while the controller lives; replaced at every unlock step.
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

  /// The passed-levels record in memory: the stored one from the last unlock step on, grown
  /// by every next level.
  LevelPassed listLevel;
  /// The level chosen last on the level select; 0 until the first choice.
  int select = 0;
  /// Indices into listTutorialImgs of the page's two pictures.
  int firstImg = 0;
  int secondImg = 1;
  /// The tutorial has been paged forward since it was last closed; paging back needs it.
  bool isNext = false;
  int pageNumbCount = 1;
  int beginLevelPanelNumb = 0;
  int endLevelPanelNumb = 9;

  // Each screen's handlers and routines. They live inside the controller and reach its
  // widgets through it; their routines run on it (Run).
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
