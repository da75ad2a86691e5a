/*
 * Combines the canvas groups from an object up to the root into one state, nearest first. The
 * static lookup searches the tree each time, while Chain remembers the groups and still reads
 * their current values.
 */
#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace eg {

bool CanvasGroup::Apply(const CanvasGroup& g, State& s) {
  s.alpha *= g.alpha;
  s.interactable = s.interactable && g.interactable;
  s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
  // A group that ignores its parents still applies its own settings before the walk stops: two
  // nested groups at alpha 0.5 give 0.25, or 0.5 if the inner one ignores parents.
  return !g.ignoreParentGroups;
}

CanvasGroup::State CanvasGroup::StateFor(const Transform& t) {
  State s;
  for (const Transform* at = &t; at; at = at->parent()) {
    const CanvasGroup* g = at->gameObject().GetComponent<CanvasGroup>();
    if (g && !Apply(*g, s)) break;
  }
  return s;
}

CanvasGroup::State CanvasGroup::Chain::StateFor(const Transform& t) {
  const unsigned version = t.gameObject().scene().structureVersion();
  // The version alone decides whether the list is reused, not the transform, so one Chain must
  // serve one transform.
  if (version_ != version) {
    groups_.clear();
    for (const Transform* at = &t; at; at = at->parent())
      if (const CanvasGroup* g = at->gameObject().GetComponent<CanvasGroup>()) groups_.push_back(g);
    version_ = version;
  }
  State s;
  for (const CanvasGroup* g : groups_)
    if (!Apply(*g, s)) break;
  return s;
}

}  // namespace eg
