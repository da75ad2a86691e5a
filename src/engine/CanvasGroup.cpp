#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"

namespace eg {

CanvasGroup::State CanvasGroup::StateFor(const Transform& t) {
  State s;
  for (const Transform* at = &t; at; at = at->parent()) {
    const CanvasGroup* g = at->gameObject().GetComponent<CanvasGroup>();
    if (!g) continue;
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    if (g->ignoreParentGroups) break;
  }
  return s;
}

}  // namespace eg
