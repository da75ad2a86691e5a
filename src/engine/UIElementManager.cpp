/*
 * Finds UI elements by object name, remembers them, and brings them in and out with tweens. Both
 * calls go through Lookup, whose first find records the resting scale and pointer blocking that
 * later animations return to. The hiding flag marks an object that is still active but on its way
 * out: showing such an element cancels the tween, while a hide that reaches its end deactivates
 * the object and restores its resting look.
 */
#include "engine/UIElementManager.h"

#include <functional>

#include "engine/CanvasGroup.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UIElement.h"

namespace eg {
namespace {

// Walks depth first, parents before children and roots in scene order, so with duplicate names the
// first one met wins.
GameObject* FindIncludingInactive(const Scene& scene, std::string_view name) {
  std::function<GameObject*(Transform&)> walk = [&](Transform& t) -> GameObject* {
    if (t.gameObject().name == name) return &t.gameObject();
    for (Transform* child : t.children())
      if (GameObject* found = walk(*child)) return found;
    return nullptr;
  };
  for (Transform* root : scene.roots())
    if (GameObject* found = walk(*root)) return found;
  return nullptr;
}

CanvasGroup& GroupOf(GameObject& go) {
  if (auto* g = go.GetComponent<CanvasGroup>()) return *g;
  return go.AddComponent<CanvasGroup>();
}

}  // namespace

UIElementManager& UIElementManager::Of(Scene& scene) {
  if (auto* m = scene.GetSystem<UIElementManager>()) return *m;
  return scene.AddSystem<UIElementManager>(scene);
}

std::string UIElementManager::ObjectName(std::string_view element) {
  return "UIE - " + std::string(element);
}

UIElementManager::Element* UIElementManager::Lookup(std::string_view name) {
  auto it = elements_.find(name);
  // A remembered object that has since been destroyed counts as a miss and is searched for again.
  // A name that is not found is not remembered, so each such call walks the whole scene.
  if (it != elements_.end() && it->second.object) return &it->second;
  GameObject* go = FindIncludingInactive(scene_, ObjectName(name));
  if (!go) return nullptr;
  Element& e = elements_[std::string(name)];
  e = Element{};
  e.object = go;
  // Must be read before the first animation touches the object, since showing sets the scale to 0
  // and grows it back to this value.
  e.homeScale = go->transform().localScale();
  if (const auto* group = go->GetComponent<CanvasGroup>()) e.homeBlocks = group->blocksRaycasts;
  return &e;
}

GameObject* UIElementManager::FindElement(std::string_view name) {
  Element* e = Lookup(name);
  return e ? e->object.Get() : nullptr;
}

bool UIElementManager::IsVisible(std::string_view name) {
  Element* e = Lookup(name);
  return e && e->object->activeSelf() && !e->hiding;
}

void UIElementManager::ShowUIElement(std::string_view name, std::string_view category) {
  scene_.trace.Record("ui.show", {{"name", name}, {"category", category}});
  Element* e = Lookup(name);
  if (!e) {
    Warn("UIElementManager: no element \"" + std::string(name) + "\" to show");
    return;
  }
  GameObject& go = *e->object;
  const bool wasActive = go.activeSelf();
  if (wasActive && !e->hiding) return;
  // Killed without completing, so the callback of an interrupted hide does not run and cannot
  // switch the object off after this show.
  e->animation.Kill();
  if (e->hiding) GroupOf(go).blocksRaycasts = e->homeBlocks;
  e->hiding = false;
  const UIElement* look = go.GetComponent<UIElement>();
  const float duration = look ? look->showDuration : UIElement::kDefaultDuration;
  switch (look ? look->show : UIElement::kDefaultAnimation) {
    case UIElement::Animation::Scale:
      // Only an inactive object starts from 0. One caught on its way out at 0.4 of a home scale of
      // 1 grows from 0.4 to 1, over the full show duration.
      if (!wasActive) go.transform().SetLocalScale({0, 0, 0});
      e->animation = Tween::Scale(go.transform(), e->homeScale, duration);
      break;
    case UIElement::Animation::Fade: {
      CanvasGroup& group = GroupOf(go);
      if (!wasActive) group.alpha = 0;
      e->animation = Tween::Fade(group, 1, duration);
      break;
    }
    case UIElement::Animation::None:
      break;
  }
  go.SetActive(true);
}

void UIElementManager::HideUIElement(std::string_view name) {
  scene_.trace.Record("ui.hide", {{"name", name}});
  Element* e = Lookup(name);
  if (!e) {
    Warn("UIElementManager: no element \"" + std::string(name) + "\" to hide");
    return;
  }
  GameObject& go = *e->object;
  if (!go.activeSelf() || e->hiding) return;
  e->animation.Kill();
  const UIElement* look = go.GetComponent<UIElement>();
  const float duration = look ? look->hideDuration : UIElement::kDefaultDuration;
  // At the end: gone, and back in its authored look for the next time it is switched on.
  auto gone = [e] {
    // The captured record pointer stays good because elements_ keeps its nodes in place and
    // nothing here erases them.
    e->hiding = false;
    GameObject* object = e->object.Get();
    if (!object) return;
    object->SetActive(false);
    object->transform().SetLocalScale(e->homeScale);
    if (auto* group = object->GetComponent<CanvasGroup>()) {
      group->alpha = 1;
      group->blocksRaycasts = e->homeBlocks;
    }
  };
  switch (look ? look->hide : UIElement::kDefaultAnimation) {
    case UIElement::Animation::Scale:
      e->hiding = true;
      GroupOf(go).blocksRaycasts = false;
      e->animation = Tween::Scale(go.transform(), 0, duration).OnComplete(gone);
      break;
    case UIElement::Animation::Fade:
      e->hiding = true;
      GroupOf(go).blocksRaycasts = false;
      e->animation = Tween::Fade(GroupOf(go), 0, duration).OnComplete(gone);
      break;
    case UIElement::Animation::None:
      gone();
      break;
  }
}

}  // namespace eg
