/*
 * Lays panels out in two steps: Reset gives them absolute grid places, then one common shift
 * brings the chosen panel to the middle. AutoCenter also remembers that panel, so asking for it
 * again does nothing until SetAuto forgets it.
 */
#include "toolkit/MasterCanvasInstance.h"

#include <algorithm>

#include "engine/Scene.h"
#include "toolkit/FScreen.h"

MasterCanvasInstance* MasterCanvasInstance::_instance = nullptr;

MasterCanvasInstance* MasterCanvasInstance::Instance() {
  eg::Scene* scene = eg::Scene::CurrentOrNull();
  return scene ? scene->FindObjectOfType<MasterCanvasInstance>() : nullptr;
}

eg::RectTransform* MasterCanvasInstance::Rect() {
  MasterCanvasInstance* master = Instance();
  return master ? master->rect.Get() : nullptr;
}

void MasterCanvasInstance::Reset() {
  for (size_t i = 0; i < screens.size(); ++i) {
    eg::RectTransform* panel = screens[i].Get();
    if (!panel) continue;
    // Panel 4 gets column 1 and row 1, which is (25.5, -15, 90) with the default spacing.
    const auto column = static_cast<float>(i % 3);
    const auto row = static_cast<float>(i / 3);
    panel->transform().SetPosition({distanceWidth * column, -distanceHeight * row, 90});
  }
}

void MasterCanvasInstance::Center(eg::RectTransform* panel) {
  Reset();
  TranslateAllScreens(panel);
}

void MasterCanvasInstance::TranslateAllScreens(eg::RectTransform* panel) {
  if (!panel) return;
  // Copied before the loop because the panel is usually one of the screens: once it has moved, its
  // own position would no longer give the shift for the rest.
  const eg::Vector3 p = panel->transform().position();
  for (const eg::Ref<eg::RectTransform>& screen : screens)
    if (eg::RectTransform* s = screen.Get()) s->transform().Translate({-p.x, -p.y, 0});
}

void MasterCanvasInstance::AutoCenter(eg::RectTransform* panel) {
  if (!panel || currentTransform.Get() == panel) return;
  if (std::find(screens.begin(), screens.end(), panel) == screens.end()) return;
  currentTransform = panel;
  Reset();
  TranslateAllScreens(panel);
  SmallValidate_Screen();
}

void MasterCanvasInstance::SmallValidate_Screen() {
  eg::RectTransform* current = currentTransform.Get();
  if (!current) return;
  current->transform().SetLocalScale(eg::Vector3::one());
  F::Zero(current);
}

void MasterCanvasInstance::SetAuto(bool value) {
  auto_ = value;
  currentTransform.Reset();
}

void MasterCanvasInstance::ManualCenter(eg::RectTransform* panel) {
  if (panel) panel->transform().SetPosition({0, 0, 90});
}

void MasterCanvasInstance::OnDestroy() {
  // A component that woke later may have taken over _instance, and destroying an earlier one must
  // leave that pointer alone.
  if (_instance == this) _instance = nullptr;
}
