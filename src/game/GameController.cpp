#include "game/GameController.h"

#include <string>

#include "battlefield/LevelController.h"
#include "combat/PlayerController.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/UIElementManager.h"
#include "game/GameData.h"
#include "screens/UIController.h"
#include "services/AudioController.h"
#include "services/TarnSDK.h"
#include "services/Vibration.h"

namespace {

constexpr const char* kCategory = "Uncategorized";
constexpr int kLastLevel = 99;

void SetText(const eg::Ref<eg::Text>& text, int value) {
  if (text) text->text = std::to_string(value);
}

void SetActive(eg::Component* widget, bool active) {
  if (widget) widget->gameObject().SetActive(active);
}

/// Shows a tally button: active, then its image fades in.
void BringIn(eg::GameObject* button) {
  if (!button) return;
  button->SetActive(true);
  if (auto* image = button->GetComponent<eg::Image>()) eg::Tween::Fade(*image, 1, 0.5f);
}

}  // namespace

void GameController::Awake() {
  instance = this;
  RegisterMethod("InitPlayer", [this] { InitPlayer(); });
  RegisterMethod("CantMove", [this] { CantMove(); });
}

void GameController::Start() {
  scene().time.targetFrameRate = 60;
  const int vibrate = GameData::GetVibrate();
  if (vibrate == 0) isVibrateOn = true;
  if (vibrate == 1) isVibrateOn = false;
}

void GameController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// ---- Level furniture ------------------------------------------------------------------------

eg::GameObject* GameController::PlaceAt(const eg::Template& t,
                                        const eg::Ref<eg::GameObject>& anchor,
                                        const char* anchorName) {
  if (!anchor) {
    eg::Log(std::string("GameController: no ") + anchorName + " to place " + t.name + " at");
    return nullptr;
  }
  eg::Transform& at = anchor->transform();
  return scene().Instantiate(t, at.position(), eg::Quaternion::identity(), &at);
}

void GameController::InitWallSide() {
  cloneWallSide = PlaceAt(wallSide, initWallSidePos, "initWallSidePos");
}

void GameController::DestroyWallSide() {
  scene().Destroy(cloneWallSide.Get());
}

void GameController::InitBackGround() {
  if (orderBG < 0 || orderBG >= static_cast<int32_t>(listBackgrounds.size())) {
    eg::Log("GameController: no background " + std::to_string(orderBG));
    return;
  }
  cloneBG = PlaceAt(listBackgrounds[orderBG], initBackgroundPos, "initBackgroundPos");
}

void GameController::DestroyOldBG() {
  scene().Destroy(cloneBG.Get());
}

void GameController::InitBaseProtector() {
  eg::Transform* parent = basePos ? &basePos->transform() : nullptr;
  if (!parent) eg::Log("GameController: no basePos; the base stands at the root");
  cloneBaseProtector = scene().Instantiate(baseProtector, transform().position(),
                                           eg::Quaternion::identity(), parent);
  cloneBase = scene().Instantiate(myBase, myBasePosition, eg::Quaternion::identity(), parent);
  roundEnd = RoundEnd::None;
}

void GameController::DestroyBaseProtector() {
  scene().Destroy(cloneBaseProtector.Get());
  scene().Destroy(cloneBase.Get());
}

// ---- The player tank ------------------------------------------------------------------------

eg::GameObject* GameController::PlayerChild(int index) const {
  eg::GameObject* tank = clonePlayer.Get();
  if (!tank) return nullptr;
  eg::Transform* child = tank->transform().GetChild(index);
  return child ? &child->gameObject() : nullptr;
}

void GameController::SetPlayerControllable(bool on) const {
  eg::GameObject* tank = clonePlayer.Get();
  if (!tank) return;
  if (auto* controller = tank->GetComponent<PlayerController>()) controller->SetEnabled(on);
  if (auto* collider = tank->GetComponent<eg::BoxCollider2D>()) collider->SetEnabled(on);
}

void GameController::InitPlayerEffect() {
  if (listPlayer.empty() || !initPlayerPos) {
    eg::Log("GameController: no player template or initPlayerPos");
    return;
  }
  const eg::Vector3 at = initPlayerPos->transform().position();
  clonePlayer = scene().Instantiate(listPlayer[0], at, eg::Quaternion::identity());
  if (UIController::instance) SetText(UIController::instance->playerLifeText, playerLifeCount);
  scene().Instantiate(initPlayerEffect, at, transform().rotation());
  SetPlayerControllable(false);
}

void GameController::WaitForInitPlayer() {
  Invoke("InitPlayer", 1.0f);
}

void GameController::InitPlayer() {
  if (!clonePlayer) return;
  SetPlayerControllable(true);
  if (eg::GameObject* appear = PlayerChild(2))
    if (auto* sprite = appear->GetComponent<eg::SpriteRenderer>())
      eg::Tween::Fade(*sprite, 1, 0.75f);

  // Bodies by bullet level 1, 2, 3: children 0, 3, 4.
  static constexpr std::array<int, 3> kBodies = {0, 3, 4};
  const int level = GameData::GetLevelBullet();
  if (level >= 1 && level <= 3) {
    const int shown = kBodies[level - 1];
    for (int body : kBodies)
      if (eg::GameObject* child = PlayerChild(body)) child->SetActive(body == shown);
    if (eg::GameObject* body = PlayerChild(shown))
      if (auto* sprite = body->GetComponent<eg::SpriteRenderer>())
        eg::Tween::Fade(*sprite, 1, 0.75f);
  }

  if (eg::GameObject* shieldVisual = PlayerChild(1)) {
    if (auto* sprite = shieldVisual->GetComponent<eg::SpriteRenderer>()) sprite->enabled = true;
    shieldVisual->SetActive(true);
  }
  StartCoroutine(Shield());
}

eg::Routine GameController::Shield() {
  isShield = true;
  co_await eg::Wait(shieldTime);
  if (eg::GameObject* shieldVisual = PlayerChild(1)) shieldVisual->SetActive(false);
  isShield = false;
}

eg::Routine GameController::ShieldItemTimer() {
  isShield = true;
  eg::Log("FIRST");
  co_await eg::Wait(shieldTime);
  eg::Log("AFTER");
  if (eg::GameObject* shieldVisual = PlayerChild(1)) shieldVisual->SetActive(false);
  isShield = false;
  isAlreadyShield = false;
}

void GameController::CallFunctionShieldItemTimer() {
  StartCoroutine(ShieldItemTimer());
}

void GameController::CallFunctionCantMove() {
  Invoke("CantMove", 8.0f);
}

void GameController::CantMove() {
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

void GameController::UpdateHighScore() const {
  if (GameData::GetHighScore() < score) GameData::SetNewHighScore(score);
  if (UIController::instance) SetText(UIController::instance->highScore, GameData::GetHighScore());
}

void GameController::CheckEndLevel() {
  LevelController* lc = LevelController::instance;
  UIController* ui = UIController::instance;
  if (!lc || !ui) {
    eg::Log("GameController: CheckEndLevel needs the level and screen controllers");
    return;
  }
  if (lc->allEnemyInLevel > 0 || lc->allEnemyTanksInBattle > 1) return;
  if (roundEnd != RoundEnd::None) return;
  roundEnd = RoundEnd::Won;

  ui->SwitchControllerButtons(false);
  AudioController::Stop("menuMusic");
  AudioController::Stop("menuMusic2");
  AudioController::Play("victory");
  scene().input.multiTouchEnabled = false;
  ResetEnemyCount();
  ui->CheckEnemiesLeft();
  ui->CheckItemsLeft2();
  // A bullet fired before the last kill must not reach the base of a won level.
  ui->CheckBulletsLeft();
  SetText(ui->levelInLevelEnd, lc->level);
  eg::UIElementManager::Of(scene()).ShowUIElement("Total", kCategory);
  SetText(ui->score, score);
  UpdateHighScore();
  if (eg::GameObject* effect =
          scene().Instantiate(ui->totalEffect, {0, 2, 0}, eg::Quaternion::identity()))
    effect->transform().SetLocalScale({2, 2, 2});
  StartCoroutine(InitFireWork());
  SetActive(ui->btnHome.Get(), false);
  SetActive(ui->btnRestart.Get(), false);
  ui->ChangingTextNextLevel();
  StartCoroutine(waitForEnableButtonInEndLevelLow());
  TotalScore();
  scene().Destroy(clonePlayer.Get());
  isProtected = false;
  if (TarnSDK* sdk = TarnSDK::instance) {
    sdk->ReportScore("HighScore", GameData::GetHighScore());
    sdk->TrackLevelCompleted(lc->level);
    if (lc->level % 2 == 0) sdk->ShowFullScreen();
  }
}

eg::Routine GameController::InitFireWork() {
  co_await eg::Wait(0.5f);
  UIController* ui = UIController::instance;
  if (!ui || ui->listFireWorks.size() < 2) {
    eg::Log("GameController: the fireworks need two templates");
    co_return;
  }
  auto burst = [this, ui](int which, eg::Vector3 at) {
    scene().Instantiate(ui->listFireWorks[which], at, eg::Quaternion::identity());
  };
  const LevelController* lc = LevelController::instance;
  if (!lc || lc->level < kLastLevel) {
    burst(0, {-1, 2, 0});
    burst(1, {2, 2, 0});
    burst(1, {0, -2, 0});
    co_return;
  }
  // The last level gets the long show.
  burst(0, {-1, 2, 0});
  co_await eg::Wait(0.3f);
  burst(1, {2, 2, 0});
  co_await eg::Wait(0.3f);
  burst(1, {0, -2, 0});
  co_await eg::Wait(0.5f);
  burst(0, {-1, -2, 0});
  co_await eg::Wait(0.5f);
  burst(0, {1, -2, 0});
  co_await eg::Wait(0.5f);
  burst(1, {-2, -2, 0});
  co_await eg::Wait(0.5f);
  burst(1, {0, 0, 0});
}

eg::Routine GameController::waitForEnableButtonInEndLevelLow() {
  const LevelController* lc = LevelController::instance;
  co_await eg::Wait(lc && lc->level <= 10 ? 3.0f : 4.5f);
  UIController* ui = UIController::instance;
  if (!ui) co_return;
  if (LevelController::instance && LevelController::instance->level < kLastLevel)
    BringIn(ui->btnNextLevel ? &ui->btnNextLevel->gameObject() : nullptr);
  else
    BringIn(ui->btnEndGame.Get());
}

void GameController::CheckGameOver() {
  if (roundEnd != RoundEnd::None) {
    // A won round stays won; a lost one is wound down once.
    eg::Log("GameController: game over ignored, the round has already ended");
    if (roundEnd == RoundEnd::Won) stateGame = state::PLAY;
    return;
  }
  roundEnd = RoundEnd::Lost;
  UIController* ui = UIController::instance;
  if (ui) ui->CheckItemsLeft();
  scene().Destroy(clonePlayer.Get());
  isProtected = false;
  ResetEnemyCount();
  StartCoroutine(GameOverEffect());
  if (ui) {
    ui->SwitchControllerButtons(false);
    ui->ChangingTextGameOver();
  }
  scene().input.multiTouchEnabled = false;
  if (TarnSDK::instance && LevelController::instance)
    TarnSDK::instance->TrackLevelFailed(LevelController::instance->level);
}

eg::Routine GameController::GameOverEffect() {
  eg::UIElementManager& elements = eg::UIElementManager::Of(scene());
  auto moveBanner = [](float top, float bottom, float seconds) {
    const UIController* ui = UIController::instance;
    if (!ui) return;
    if (ui->gameOverText1) eg::Tween::MoveLocalY(ui->gameOverText1->transform(), top, seconds);
    if (ui->gameOverText2) eg::Tween::MoveLocalY(ui->gameOverText2->transform(), bottom, seconds);
  };
  AudioController::Play("gameover");
  elements.ShowUIElement("GameOver", kCategory);
  moveBanner(120, -50, 1);
  co_await eg::Wait(2);
  moveBanner(450, -450, 0.5f);
  co_await eg::Wait(1);
  elements.HideUIElement("GameOver");
  Total();
}

void GameController::Total() {
  UIController* ui = UIController::instance;
  if (!ui) {
    eg::Log("GameController: Total needs the screen controller");
    return;
  }
  AudioController::Stop("menuMusic");
  AudioController::Stop("menuMusic2");
  AudioController::Play("lose");
  if (LevelController::instance) SetText(ui->levelInLevelEnd, LevelController::instance->level);
  eg::UIElementManager::Of(scene()).ShowUIElement("Total", kCategory);
  SetActive(ui->btnNextLevel.Get(), false);
  SetActive(ui->btnHome.Get(), true);
  SetActive(ui->btnRestart.Get(), true);
  SetText(ui->score, score);
  UpdateHighScore();
  ui->CheckEnemiesLeft();
  TotalScore();
  if (TarnSDK* sdk = TarnSDK::instance) {
    sdk->ReportScore("HighScore", GameData::GetHighScore());
    sdk->ShowFullScreen();
  }
}

void GameController::TotalScore() {
  if (UIController::instance) UIController::instance->ShowScore();
}

void GameController::RestartGame() {
  eg::UIElementManager::Of(scene()).HideUIElement("Total");
  playerLifeCount = 3;
  countLevel = 0;
  orderBG = 0;
  score = 0;
  LevelController* lc = LevelController::instance;
  if (lc) {
    lc->allEnemyTanksInBattle = 1;
    lc->allEnemyInLevel = 0;
  }
  UIController* ui = UIController::instance;
  if (ui) {
    SetText(ui->playerLifeText, playerLifeCount);
    if (lc) SetText(ui->levelText, lc->level);
  }
  ResetTotalPoints();
  if (ui) ui->ChangingScreenAnmRestart();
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
}

void GameController::VibrateIfOn(long ms) {
  if (instance && instance->isVibrateOn) Vibration::Vibrate(ms);
}
