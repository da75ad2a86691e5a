#pragma once
// Small widget chores the screens share. Every one skips a widget the scene left unset.
// Durations are seconds of scaled time; positions are local canvas units.

#include <initializer_list>

#include "engine/Math.h"
#include "engine/Object.h"

namespace eg {
class Component;
class GameObject;
class Scene;
class Text;
}  // namespace eg

namespace screens {

/// The category every show passes.
inline constexpr const char* kCategory = "Uncategorized";

void SetActive(const eg::Ref<eg::GameObject>& go, bool active);
void SetActive(eg::Component* widget, bool active);
/// Writes `value` in decimal.
void WriteInt(const eg::Ref<eg::Text>& text, int value);
/// Fades the UI image on `go` to `alpha`.
void FadeImage(eg::GameObject* go, float alpha, float seconds);
/// Fades the UI image on `go` and the one on its first child.
void FadeImageAndIcon(eg::GameObject* go, float alpha, float seconds);
void MoveLocalX(eg::GameObject* go, float x, float seconds);
void MoveLocalY(eg::GameObject* go, float y, float seconds);
/// Puts `go` at local X or Y at once (no tween).
void PlaceLocalX(eg::GameObject* go, float x);
void PlaceLocalY(eg::GameObject* go, float y);
/// Sets the alpha of the UI image on `go` at once.
void SetImageAlpha(eg::GameObject* go, float alpha);
/// Tints the UI image on `go` to `color`.
void TintImage(eg::GameObject* go, eg::Color color, float seconds);
/// The object of a widget, or nullptr.
eg::GameObject* ObjectOf(eg::Component* widget);
/// Destroys, at the end of the step, every active object carrying one of `tags`.
void DestroyTagged(eg::Scene& scene, std::initializer_list<const char*> tags);

/// A button's usual feedback: "click", then a 20 ms pulse when vibration is on.
void ClickFeedback();
/// The 20 ms pulse alone, when vibration is on.
void VibrateFeedback();

}  // namespace screens
