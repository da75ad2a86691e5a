/*
 * Helpers that change one aspect of a widget for the screens' handlers. The Place and Set
 * functions write their value immediately, while Move, Fade and Tint start a tween and return at
 * once, so code after the call still sees the old value.
 */
#include "screens/ScreenWidgets.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "game/GameController.h"
#include "services/AudioController.h"

namespace screens {

void SetActive(const eg::Ref<eg::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

void SetActive(eg::Component* widget, bool active) {
  if (widget) widget->gameObject().SetActive(active);
}

void WriteInt(const eg::Ref<eg::Text>& text, int value) {
  if (text) text->text = std::to_string(value);
}

void FadeImage(eg::GameObject* go, float alpha, float seconds) {
  if (!go) return;
  if (auto* image = go->GetComponent<eg::Image>()) eg::Tween::Fade(*image, alpha, seconds);
}

// Only the first child is treated as the icon; a missing child, or one without an image, leaves
// just the outer image fading.
void FadeImageAndIcon(eg::GameObject* go, float alpha, float seconds) {
  if (!go) return;
  FadeImage(go, alpha, seconds);
  if (eg::Transform* icon = go->transform().GetChild(0))
    FadeImage(&icon->gameObject(), alpha, seconds);
}

void MoveLocalX(eg::GameObject* go, float x, float seconds) {
  if (go) eg::Tween::MoveLocalX(go->transform(), x, seconds);
}

void MoveLocalY(eg::GameObject* go, float y, float seconds) {
  if (go) eg::Tween::MoveLocalY(go->transform(), y, seconds);
}

// The position is read back and only X replaced, so Y and Z survive and PlaceLocalY can be called
// before or after.
void PlaceLocalX(eg::GameObject* go, float x) {
  if (!go) return;
  eg::Vector3 p = go->transform().localPosition();
  p.x = x;
  go->transform().SetLocalPosition(p);
}

void PlaceLocalY(eg::GameObject* go, float y) {
  if (!go) return;
  eg::Vector3 p = go->transform().localPosition();
  p.y = y;
  go->transform().SetLocalPosition(p);
}

void SetImageAlpha(eg::GameObject* go, float alpha) {
  if (!go) return;
  if (auto* image = go->GetComponent<eg::Image>()) image->color.a = alpha;
}

void TintImage(eg::GameObject* go, eg::Color color, float seconds) {
  if (!go) return;
  if (auto* image = go->GetComponent<eg::Image>()) eg::Tween::Tint(*image, color, seconds);
}

// Lets a button or other component be passed to the helpers that take an object; a null widget
// becomes a nullptr, which they skip.
eg::GameObject* ObjectOf(eg::Component* widget) {
  return widget ? &widget->gameObject() : nullptr;
}

void DestroyTagged(eg::Scene& scene, std::initializer_list<const char*> tags) {
  for (const char* tag : tags)
    for (eg::GameObject* go : scene.FindGameObjectsWithTag(tag)) scene.Destroy(go);
}

// The sound is requested whatever the vibration setting is; only the pulse depends on it.
void ClickFeedback() {
  AudioController::Play("click");
  VibrateFeedback();
}

void VibrateFeedback() {
  GameController::VibrateIfOn(20);
}

}  // namespace screens
