#include "screens/UIController.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "battlefield/LevelController.h"
#include "combat/PlayerController.h"
#include "combat/Shoot.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/UIElementManager.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "services/AudioController.h"
#include "toolkit/_Countdown.h"

namespace {

// Curtain halves, local Y.
constexpr float kUpClosed = 200, kDownClosed = -200, kUpOpen = 650, kDownOpen = -650;
constexpr float kCurtainSeconds = 1;

void DestroyTagged(eg::Scene& scene, std::initializer_list<const char*> tags) {
  for (const char* tag : tags)
    for (eg::GameObject* go : scene.FindGameObjectsWithTag(tag)) scene.Destroy(go);
}

void SetActive(const eg::Ref<eg::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

void SetActive(eg::Component* widget, bool active) {
  if (widget) widget->gameObject().SetActive(active);
}

void SetAlpha(const eg::Ref<eg::GameObject>& go, float alpha) {
  if (go)
    if (auto* graphic = go->GetComponent<eg::Graphic>()) graphic->color.a = alpha;
}

void WriteInt(const eg::Ref<eg::Text>& text, int value) {
  if (text) text->text = std::to_string(value);
}

}  // namespace

void UIController::Awake() {
  instance = this;
  RegisterMethod("CallFunctionInitPlayer", [this] { CallFunctionInitPlayer(); });
  RegisterMethod("CallFunctionNextLevel", [this] { CallFunctionNextLevel(); });
}

void UIController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// ---- HUD ------------------------------------------------------------------------------------

void UIController::Update() {
  GameController* gc = GameController::instance;
  if (!gc) return;
  // Keyboard and gamepad fire through the same handler as the fire button.
  const eg::Input& input = scene().input;
  if (input.GetKeyDown(eg::Key::Space) || input.GetKeyDown(eg::Key::J) ||
      input.GetButtonDown(eg::GamepadButton::A))
    ButtonShoot();
  if (!scene().input.pointer.down && PlayerController::instance) {
    gc->ReturnJoystick();
    return;
  }
  const float h = moveJoyStick ? moveJoyStick->Horizontal() : 0;
  const float v = moveJoyStick ? moveJoyStick->Vertical() : 0;

  // The joystick shows at half alpha while there is a tank to steer. Set directly: a fresh
  // 0.01 s fade each frame would end at the same value.
  const bool hasTank = static_cast<bool>(gc->clonePlayer);
  SetAlpha(gc->bgJoyStick, hasTank ? 0.5f : 0);
  SetAlpha(gc->handleJoyStick, hasTank ? 0.5f : 0);
  if (gc->playerJoystick)
    if (auto* image = gc->playerJoystick->GetComponent<eg::Image>()) image->enabled = hasTank;
  if (!hasTank) return;

  PlayerController* player = PlayerController::instance;
  if (!player) return;
  const float deadZone = GameData::GetSensitivityReal();
  const float ah = std::fabs(h), av = std::fabs(v);
  const bool still = ah <= deadZone && av <= deadZone;
  const bool horizontal = !still && ah > av;  // ties go to the vertical axis
  player->isTouchRight = horizontal && h > 0;
  player->isTouchLeft = horizontal && h <= 0;
  player->isTouchUp = !still && !horizontal && v > 0;
  player->isTouchDown = !still && !horizontal && v <= 0;
}

void UIController::EnemyCountText() {
  const LevelController* lc = LevelController::instance;
  if (!lc) return;
  WriteInt(enemy1CountText, lc->enemyTank1Count);
  WriteInt(enemy2CountText, lc->enemyTank2Count);
  WriteInt(enemy3CountText, lc->enemyTank3Count);
  WriteInt(enemy4CountText, lc->enemyTank4Count);
}

void UIController::SwitchControllerButtons(bool on) {
  eg::GameObject* buttons = scene().Find("UIE - ControlllerButtons");
  eg::CanvasGroup* group = buttons ? buttons->GetComponent<eg::CanvasGroup>() : nullptr;
  if (!group) {
    eg::Log("UIController: no canvas group on \"UIE - ControlllerButtons\"");
    return;
  }
  group->interactable = on;
}

// ---- Clean-up -------------------------------------------------------------------------------

void UIController::CheckEnemiesLeft() {
  DestroyTagged(scene(), {"Enemy"});
  eg::Log("1stDesEnemies");
}

void UIController::CheckBulletsLeft() {
  DestroyTagged(scene(), {"Bullet", "Bullet2", "Bullet3", "EnemyBullet"});
}

void UIController::CheckItemsLeft() {
  eg::GameObject* freezeOverlay = scene().Find("Freeze_Effect(Clone)");
  CheckBulletsLeft();
  DestroyTagged(scene(), {"Enemy", "Item", "GameplayEffect"});
  scene().Destroy(freezeOverlay);
  if (GameController* gc = GameController::instance) {
    gc->cantMove = false;
    scene().Destroy(gc->clonePlayer.Get());
  }
  CancelInvoke("CallFunctionInitPlayer");
  eg::UIElementManager::Of(scene()).HideUIElement("WarningUI");
}

void UIController::CheckItemsLeft2() {
  DestroyTagged(scene(), {"Item"});
}

void UIController::CallFunctionInitPlayer() {
  if (GameController::instance) GameController::instance->InitPlayer();
}

// ---- Restart curtain ------------------------------------------------------------------------

void UIController::MoveCurtains(bool closed) {
  if (upCurtain)
    eg::Tween::MoveLocalY(upCurtain->transform(), closed ? kUpClosed : kUpOpen, kCurtainSeconds);
  if (downCurtain)
    eg::Tween::MoveLocalY(downCurtain->transform(), closed ? kDownClosed : kDownOpen,
                          kCurtainSeconds);
}

void UIController::CloseCurtain() {
  SetActive(upCurtain, true);
  SetActive(downCurtain, true);
  for (eg::Text* text : {levelTextInChangingScreen.Get(), levelInChangingScreen.Get()}) {
    if (!text) continue;
    text->gameObject().SetActive(true);
    eg::Tween::Fade(*text, 1, 0.5f);
  }
  MoveCurtains(true);
}

void UIController::OpenCurtain() {
  for (eg::Text* text : {levelTextInChangingScreen.Get(), levelInChangingScreen.Get()})
    if (text) eg::Tween::Fade(*text, 0, 0.85f);
  MoveCurtains(false);
}

void UIController::ChangingScreenAnmRestart() {
  StartCoroutine(waitForDestroyOldBackGroundRestart());
  CloseCurtain();
  if (LevelController::instance) WriteInt(levelInChangingScreen, LevelController::instance->level);
  StartCoroutine(waitForDisableChangingScreenRestart());
}

eg::Routine UIController::waitForDestroyOldBackGroundRestart() {
  co_await eg::Wait(1.3f);
  GameController* gc = GameController::instance;
  LevelController* lc = LevelController::instance;
  if (!gc || !lc) {
    eg::Log("UIController: the restart needs the game and level controllers");
    co_return;
  }
  gc->DestroyOldBG();
  lc->DestroyOldLevel();
  gc->DestroyBaseProtector();
  lc->InitEnemyWave();
  gc->InitPlayerEffect();
  gc->WaitForInitPlayer();
  gc->InitBaseProtector();
  GameData::ResetLevelBullet();
}

eg::Routine UIController::waitForDisableChangingScreenRestart() {
  co_await eg::Wait(2);
  scene().input.multiTouchEnabled = true;
  SwitchControllerButtons(true);
  if (GameController::instance) GameController::instance->InitBackGround();
  OpenCurtain();
  StartCoroutine(waitForDisableBeginScreenAnm());
}

eg::Routine UIController::waitForDisableBeginScreenAnm() {
  co_await eg::Wait(1);
  SetActive(upCurtain, false);
  SetActive(downCurtain, false);
  SetActive(levelTextInChangingScreen.Get(), false);
  SetActive(levelInChangingScreen.Get(), false);
}

// ---- Score tally ----------------------------------------------------------------------------

void UIController::ShowScore() {
  const GameController* gc = GameController::instance;
  if (!gc) return;
  const int level = LevelController::instance ? LevelController::instance->level : 1;
  const float totalDelay = level < 2 ? 1.5f : (level <= 10 ? 2.5f : 3.5f);
  struct Row {
    int32_t GameController::*counter;
    eg::Ref<eg::Text> UIController::*text;
    float delay;
  };
  // Top to bottom: each kind starts as the one above has nearly finished.
  const std::array<Row, 9> rows = {{
      {&GameController::enemy1killedScore, &UIController::enemy1KilledScoreText, 0},
      {&GameController::enemy1Killed, &UIController::enemy1KilledText, 0},
      {&GameController::enemy2killedScore, &UIController::enemy2KilledScoreText, 1.25f},
      {&GameController::enemy2Killed, &UIController::enemy2KilledText, 1.25f},
      {&GameController::enemy3killedScore, &UIController::enemy3KilledScoreText, 2.25f},
      {&GameController::enemy3Killed, &UIController::enemy3KilledText, 2.25f},
      {&GameController::enemy4killedScore, &UIController::enemy4KilledScoreText, 3.25f},
      {&GameController::enemy4Killed, &UIController::enemy4KilledText, 3.25f},
      {&GameController::totalEnemyKilled, &UIController::totalEnemyKilledText, totalDelay},
  }};
  for (const Row& row : rows) WriteInt(this->*row.text, 0);
  for (const Row& row : rows) {
    eg::Ref<eg::Text> text = this->*row.text;
    Countdown& countdown = _Countdown::_IntRUp(
        *this, [text](int value) { WriteInt(text, value); }, 0,
        static_cast<float>(gc->*row.counter), 1);
    countdown.SetOverrideTimeScale(true);
    if (row.delay > 0) countdown.SetDelay(row.delay);
    countdowns.emplace_back(&countdown);
  }
}

void UIController::ChangingTextNextLevel() {
  SetActive(levelInLevelEnd.Get(), false);
  SetActive(titleText_1_End.Get(), false);
  SetActive(titleText_2_End.Get(), false);
  const bool lastLevel = LevelController::instance && LevelController::instance->level > 98;
  SetActive(completeText.Get(), !lastLevel);
  SetActive(congratText.Get(), lastLevel);
}

void UIController::ChangingTextGameOver() {
  SetActive(levelInLevelEnd.Get(), true);
  SetActive(titleText_1_End.Get(), true);
  SetActive(titleText_2_End.Get(), true);
  SetActive(completeText.Get(), false);
  SetActive(congratText.Get(), false);
}

// ---- Fire and the ways into a level ---------------------------------------------------------

namespace {

void ClickFeedback() {
  AudioController::Play("click");
  GameController::VibrateIfOn(20);
}

}  // namespace

void UIController::ButtonShoot() {
  GameController* gc = GameController::instance;
  eg::GameObject* tank = gc ? gc->clonePlayer.Get() : nullptr;
  if (!tank || !Shoot::instance) return;
  for (int body : {0, 3, 4})
    if (eg::Transform* child = tank->transform().GetChild(body);
        child && child->gameObject().activeSelf()) {
      Shoot::instance->Shooting();
      return;
    }
}

void UIController::PlayLevel() {
  ClickFeedback();
  if (GameController::instance) GameController::instance->stateGame = GameController::state::PLAY;
  SetActive(blockingLayerImg, true);
  if (LevelController* lc = LevelController::instance) {
    lc->level = select;
    WriteInt(levelText, select);
    WriteInt(levelInChangingScreen, select);
  }
  StartCoroutine(waitForBeginScreenAnm());
  StartCoroutine(LoadLevel());
  StartCoroutine(waitForUnblockingLayer());
  StartCoroutine(InitPlane());
}

eg::Routine UIController::LoadLevel() {
  co_await eg::Wait(1.0f);
  AudioController::Play("ready");
  scene().input.multiTouchEnabled = true;
  SwitchControllerButtons(true);
  eg::UIElementManager::Of(scene()).HideUIElement("Start");
  for (eg::Image* cover : {blackScreenLeftControll.Get(), blackScreenRightControll.Get()})
    if (cover) eg::Tween::Fade(*cover, 0, 1.0f);
  GameController* gc = GameController::instance;
  LevelController* lc = LevelController::instance;
  if (!gc || !lc) {
    eg::Log("UIController: a level needs the game and level controllers");
    co_return;
  }
  gc->InitWallSide();
  gc->InitBaseProtector();
  lc->InitEnemyWave();
  gc->InitBackGround();
  GameData::ResetLevelBullet();
  gc->InitPlayerEffect();
  gc->WaitForInitPlayer();
}

eg::Routine UIController::waitForBeginScreenAnm() {
  SetActive(upCurtain, true);
  SetActive(downCurtain, true);
  StartCoroutine(waitForInitLevelTextBegin());
  MoveCurtains(true);
  co_await eg::Wait(1.5f);
  OpenCurtain();
  StartCoroutine(waitForDisableBeginScreenAnm());
}

eg::Routine UIController::waitForInitLevelTextBegin() {
  co_await eg::Wait(0.8f);
  SetActive(levelTextInChangingScreen.Get(), true);
  SetActive(levelInChangingScreen.Get(), true);
}

eg::Routine UIController::InitPlane() {
  co_await eg::Wait(2.8f);
  AudioController::Play("airplane");
  if (eg::GameObject* plane =
          scene().Instantiate(clonePlaneEff, {6.7f, -6.7f, 0}, eg::Quaternion::Euler(0, 0, 45)))
    eg::Tween::Move(plane->transform(), {-8.7f, 8.7f, 0}, 5.0f);
}

eg::Routine UIController::waitForUnblockingLayer() {
  co_await eg::Wait(2.5f);
  SetActive(blockingLayerImg, false);
}

eg::Routine UIController::waitForUnblockingLayerNextLevel() {
  co_await eg::Wait(3.5f);
  SetActive(blockingLayerImg, false);
}

void UIController::ButtonNextLevel() {
  AudioController::Stop("victory");
  AudioController::Play("menuMusic2");
  AudioController::Play("ready");
  for (auto& countdown : countdowns) _Countdown::_Destroy(countdown);
  StartCoroutine(InitPlane());
  SetActive(blockingLayerImg, true);
  StartCoroutine(waitForUnblockingLayerNextLevel());
  eg::UIElementManager::Of(scene()).HideUIElement("Total");
  LevelController* lc = LevelController::instance;
  if (lc) lc->level += 1;
  ChangingScreenAnm();
  Invoke("CallFunctionNextLevel", 3.0f);
  if (lc) lc->allEnemyTanksInBattle = 1;
}

void UIController::ChangingScreenAnm() {
  StartCoroutine(waitForInitNewBackGround());
  CloseCurtain();
  if (LevelController::instance) WriteInt(levelInChangingScreen, LevelController::instance->level);
  if (eg::Button* next = btnNextLevel.Get()) {
    next->gameObject().SetActive(false);
    if (auto* image = next->gameObject().GetComponent<eg::Image>())
      eg::Tween::Fade(*image, 0, 0.1f);
  }
  StartCoroutine(waitForDisableChangingScreen());
}

eg::Routine UIController::waitForInitNewBackGround() {
  co_await eg::Wait(1.3f);
  scene().input.multiTouchEnabled = true;
  GameController* gc = GameController::instance;
  LevelController* lc = LevelController::instance;
  if (!gc || !lc) {
    eg::Log("UIController: the next level needs the game and level controllers");
    co_return;
  }
  gc->DestroyOldBG();
  gc->countLevel += 1;
  // A level started without the level select has no record in memory yet: take the stored
  // one, so appending never drops the player's progress.
  if (listLevel.listLevelPassed.empty()) listLevel = LevelPassed::LoadStored();
  if (listLevel.listLevelPassed.empty()) listLevel.listLevelPassed.push_back(1);
  listLevel.listLevelPassed.push_back(lc->level);
  listLevel.Store();
  gc->orderBG += 1;
  if (gc->countLevel > 3) gc->countLevel = gc->orderBG = 0;
  gc->InitBackGround();
  gc->DestroyBaseProtector();
  lc->DestroyOldLevel();
  lc->InitEnemyWave();
  gc->InitBaseProtector();
  CheckItemsLeft();
  gc->ResetTotalPoints();
}

eg::Routine UIController::waitForDisableChangingScreen() {
  co_await eg::Wait(2.0f);
  SwitchControllerButtons(true);
  OpenCurtain();
  StartCoroutine(waitForDisableBeginScreenAnm());
}

void UIController::CallFunctionNextLevel() {
  if (LevelController::instance) LevelController::instance->TurnToNextLevel();
}
