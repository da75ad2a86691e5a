/*
 * Moves the player's tank once per physics step and handles its loss when an enemy strikes it.
 * FixedUpdate gathers keys, gamepad and touch flags, has checkPos find the current cell, and lets
 * Step snap the tank across its way of travel before moving it. A hit takes a life from the tank's
 * seat, destroys this tank and raises the warnings that the lives left call for. The next tank's
 * Start takes those warnings down again, so their life spans two tank objects.
 */
#include "combat/PlayerController.h"

#include <cmath>
#include <optional>

#include "combat/TankLayout.h"
#include "engine/Animator.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/UIElementManager.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "game/Players.h"
#include "screens/UIController.h"
#include "services/AudioController.h"

namespace {

// Grid lines are laid from the left and bottom edge of the battlefield.
constexpr float kGridStart = -4.8f;
// How close to a grid line the tank must be to be pulled onto it.
constexpr float kSnapReach = 0.25f;

// Turns offsets into positions in place: line i becomes its offset + kGridStart + i * gridWidth.
// With zero offsets and a width of 0.4 that gives -4.8, -4.4, -4.0. A second run on the same list
// would shift it again, so Awake converts each list once.
void ToWorldLines(std::vector<float>& lines, float gridWidth) {
  float running = kGridStart;
  for (float& line : lines) {
    line += running;
    running += gridWidth;
  }
}

// The pair of lines containing `value`; a later pair wins, so a tank on a line gets the cell
// above it.
void CellBounds(const std::vector<float>& lines, float value, float& cur, float& next) {
  // The loop runs to the end instead of stopping at a match, which lets the later pair overwrite
  // the earlier. A value outside the grid matches no pair and leaves both outputs as they were.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] <= value && value <= lines[i + 1]) {
      cur = lines[i];
      next = lines[i + 1];
    }
  }
}

// Where the snap puts `value`, or nothing when it stays. The upper line is tried first.
std::optional<float> Snapped(float value, float cur, float next) {
  // In the cell from -4.8 to -4.4, a value of -4.6 is past -4.65 and goes up to -4.4, while -4.7
  // falls short of that and goes down to -4.8.
  if (value == cur) return std::nullopt;
  if (value >= next - kSnapReach) return next;
  if (value <= cur + kSnapReach) return cur;
  return std::nullopt;
}

// Indexed by the order of Heading (up, down, left, right). FacingOf and the two held arrays in
// FixedUpdate rely on the same order, so a change to the enum must reach all of them.
eg::Vector3 UnitOf(int heading) {
  static constexpr eg::Vector3 kUnits[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  return kUnits[heading];
}

// Degrees about z, counter-clockwise from a body that points up at 0.
float FacingOf(int heading) {
  static constexpr float kAngles[] = {0, 180, 90, -90};
  return kAngles[heading];
}

}  // namespace

void PlayerController::Awake() {
  if (player == 1) instance = this;
  rigidbody = gameObject().GetComponent<eg::Rigidbody2D>();
  ToWorldLines(xGrid, gridWidth);
  ToWorldLines(yGrid, gridWidth);
}

void PlayerController::OnDestroy() {
  // If a newer tank has already taken the instance, the end of the older one must not clear it.
  if (instance == this) instance = nullptr;
}

void PlayerController::checkPos() {
  const eg::Vector3 p = transform().position();
  CellBounds(xGrid, p.x, curXgrid, nextXgrid);
  CellBounds(yGrid, p.y, curYgrid, nextYgrid);
}

void PlayerController::roundXPosition() {
  const eg::Vector3 p = transform().position();
  if (auto x = Snapped(p.x, curXgrid, nextXgrid)) transform().SetPosition({*x, p.y, 0});
}

void PlayerController::roundYposition() {
  const eg::Vector3 p = transform().position();
  if (auto y = Snapped(p.y, curYgrid, nextYgrid)) transform().SetPosition({p.x, *y, 0});
}

PlayerSeat* PlayerController::Seat() const {
  GameController* gc = GameController::instance;
  return gc ? &gc->players.Seat(player) : nullptr;
}

// Several headings can hold at once, for instance pad left with the stick up; FixedUpdate then
// takes the first in its order. A stick at equal strength on both axes counts as vertical.
bool PlayerController::PadHeld(const eg::Input& input, Heading heading) const {
  if (player != 1 || !input.gamepad.connected) return false;
  const eg::Vector2 pad = input.gamepad.dpad, stick = input.gamepad.stick;
  // The stick steers along its stronger axis only, as the pad's keys do.
  const bool vertical = std::fabs(stick.y) >= std::fabs(stick.x);
  switch (heading) {
    case Heading::Up:
      return pad.y > 0 || (vertical && stick.y > 0);
    case Heading::Down:
      return pad.y < 0 || (vertical && stick.y < 0);
    case Heading::Left:
      return pad.x < 0 || (!vertical && stick.x < 0);
    case Heading::Right:
      return pad.x > 0 || (!vertical && stick.x > 0);
  }
  return false;
}

// The index check comes first because it also keeps level - 1 within moveAnimation. Child index
// and animation index differ: level 2 uses child 3 but moveAnimation[1]. A true result can still
// come with a null body or tread, so callers test each.
bool PlayerController::CurrentBody(eg::GameObject*& body, eg::Animator*& tread) const {
  const PlayerSeat* seat = Seat();
  const int level = seat ? seat->bulletLevel() : GameData::GetLevelBullet();
  const int index = PlayerTankLayout::BodyChild(level);
  if (index < 0) return false;
  eg::Transform* child = transform().GetChild(index);
  body = child ? &child->gameObject() : nullptr;
  tread = moveAnimation[level - 1].Get();
  return true;
}

void PlayerController::SetTread(bool on) const {
  eg::GameObject* body = nullptr;
  eg::Animator* tread = nullptr;
  if (CurrentBody(body, tread) && tread) tread->SetEnabled(on);
}

void PlayerController::Step(Heading heading) {
  const int h = static_cast<int>(heading);
  if (heading == Heading::Up || heading == Heading::Down) {
    roundXPosition();
  } else {
    roundYposition();
  }
  transform().Translate(UnitOf(h) * speed);
  eg::GameObject* body = nullptr;
  eg::Animator* tread = nullptr;
  if (!CurrentBody(body, tread)) return;
  if (body) body->transform().SetLocalEulerAngles({0, 0, FacingOf(h)});
  if (tread) tread->SetEnabled(true);
}

void PlayerController::FixedUpdate() {
  if (rigidbody) rigidbody->SetVelocity({});
  const eg::Input& input = scene().input;
  const bool keys[] = {input.GetKey(upKey) || PadHeld(input, Heading::Up),
                       input.GetKey(downKey) || PadHeld(input, Heading::Down),
                       input.GetKey(leftKey) || PadHeld(input, Heading::Left),
                       input.GetKey(rightKey) || PadHeld(input, Heading::Right)};
  const bool touches[] = {isTouchUp, isTouchDown, isTouchLeft, isTouchRight};
  checkPos();
  // Stays -1 when nothing is held; if both groups move the tank, the touch heading is the one
  // reported.
  int heading = -1;
  // Keys, then touch: both may move the tank in one step.
  for (const bool* held : {keys, touches}) {
    bool moved = false;
    // The first held heading wins, so up and left together move the tank up only, never diagonally
    // within one group.
    for (int h = 0; h < 4 && !moved; ++h) {
      if (!held[h]) continue;
      Step(static_cast<Heading>(h));
      moved = true;
      heading = h;
    }
    if (!moved) SetTread(false);
  }
  if (GameController* gc = GameController::instance) gc->players.NoteMove(*this, heading);
}

void PlayerController::Start() {
  if (scene().Find("Warning_Effect")) StartCoroutine(DisableWarningEffect());
  if (scene().Find(eg::UIElementManager::ObjectName("WarningUI")))
    StartCoroutine(WaitForDisableWarningUI());
}

eg::Routine PlayerController::DisableWarningEffect() {
  GameController* gc = GameController::instance;
  if (!gc) co_return;
  if (eg::GameObject* effect = gc->warning_Effect.Get()) {
    if (auto* sprite = effect->GetComponent<eg::SpriteRenderer>())
      eg::Tween::Fade(*sprite, 0, 0.5f);
  }
  // Slightly longer than the 0.5 s fade, so the object is switched off only after it has faded
  // out.
  co_await eg::Wait(0.51f);
  // Looked up afresh, as the controller or the effect may have gone during the wait.
  if (GameController::instance && GameController::instance->warning_Effect)
    GameController::instance->warning_Effect->SetActive(false);
}

eg::Routine PlayerController::WaitForDisableWarningUI() {
  co_await eg::Wait(1.35f);
  eg::UIElementManager::Of(scene()).HideUIElement("WarningUI");
}

void PlayerController::OnCollisionEnter2D(const eg::Collision2D& collision) {
  GameController* gc = GameController::instance;
  if (!gc || !collision.gameObject) return;
  // A tank already on its way out has lost its life: a second strike in the same step counts
  // for nothing.
  if (gameObject().destroying()) return;
  if (!collision.gameObject->CompareTag("EnemyBullet") &&
      !collision.gameObject->CompareTag("Enemy"))
    return;
  PlayerSeat& seat = gc->players.Seat(player);
  if (seat.shield()) return;

  // Lives until the handler returns, so it also spans the warnings and the call that brings in the
  // next tank.
  SeatTrace scope(scene().trace, seat);
  isTouchUp = isTouchDown = isTouchLeft = isTouchRight = false;
  AudioController::Play("explode");
  if (gc->camShake) gc->camShake->SetTrigger("Shake");
  if (eg::GameObject* lifeImage = seat.lifeImage()) {
    if (auto* anim = lifeImage->GetComponent<eg::Animator>()) anim->SetTrigger("life");
  }
  GameController::VibrateIfOn(40);
  seat.ResetBulletLevel();

  // Everything below reads the reduced count. From 3 lives to 2: first explosion and the warning
  // effect. From 2 to 1: second explosion, warning effect and warning UI. From 1 to 0: second
  // explosion, no warning, and the seat leaves the field.
  --seat.lives();
  const int lives = seat.lives();
  gc->players.ShowLives(seat);

  scene().Instantiate(lives < 2 ? playerExplode2 : playerExplode, transform().position(),
                      transform().rotation());
  // From here the tank counts as destroying, which is what makes the check at the top turn away a
  // second strike.
  scene().Destroy(&gameObject());
  EnableWarningEffect();
  EnableWarningUI();

  if (lives >= 1) {
    gc->BringIn(seat);
  } else if (!gc->players.LeaveField(seat)) {
    gc->stateGame = GameController::state::GAMEOVER;
    gc->CheckGameOver();
  }
}

// Must follow the loss of the life, since it tests what is left. The sound plays even when there
// is no effect object to show.
void PlayerController::EnableWarningEffect() {
  GameController* gc = GameController::instance;
  if (!gc || gc->players.Seat(player).lives() < 1) return;
  AudioController::Play("warning");
  eg::GameObject* effect = gc->warning_Effect.Get();
  if (!effect) return;
  effect->SetActive(true);
  if (auto* sprite = effect->GetComponent<eg::SpriteRenderer>())
    eg::Tween::Fade(*sprite, 0.15f, 0.5f);
}

void PlayerController::EnableWarningUI() {
  GameController* gc = GameController::instance;
  if (!gc || gc->players.Seat(player).lives() != 1) return;
  AudioController::Play("finalwarning");
  eg::UIElementManager::Of(scene()).ShowUIElement("WarningUI", "Uncategorized");
}
