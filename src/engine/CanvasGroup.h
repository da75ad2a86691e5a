#pragma once
// Settings that apply to a whole branch of the UI: the object it sits on and all its
// descendants. Groups nest: alphas multiply, and one non-interactable or non-blocking group
// above switches its whole branch off.

#include <vector>

#include "engine/Component.h"

namespace eg {

class Transform;

class CanvasGroup : public Component {
 public:
  /// Multiplied into the drawn alpha of every graphic below.
  float alpha = 1;
  /// False: buttons and joysticks below ignore the pointer (they still catch it).
  bool interactable = true;
  /// False: graphics below let the pointer through to whatever lies under them.
  bool blocksRaycasts = true;
  /// Groups above this one no longer count for its branch.
  bool ignoreParentGroups = false;

  /// What the groups on `t` and above make of it.
  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  [[nodiscard]] static State StateFor(const Transform& t);

  /// StateFor with the groups above kept until the scene's structure changes: graphics and
  /// buttons ask for their state every frame, and finding the groups costs a type test per
  /// component up the tree.
  class Chain {
   public:
    [[nodiscard]] State StateFor(const Transform& t);

   private:
    std::vector<const CanvasGroup*> groups_;  // nearest first, up to the root
    unsigned version_ = ~0u;
  };

 private:
  // Applies `g` to `s`; false when the groups above no longer count.
  static bool Apply(const CanvasGroup& g, State& s);
};

}  // namespace eg
