#pragma once
// The furniture of a level: the side walls, the background and the base with its ring of wall
// pieces. Each placement keeps the copy it makes, so the matching removal takes that copy.
// Part of GameController, which documents each call; positions are world units.

#include "engine/Object.h"
#include "engine/TemplateRegistry.h"

namespace eg {
class GameObject;
}
class GameController;

class LevelFurniture {
 public:
  explicit LevelFurniture(GameController& gc) : gc_(gc) {}

  void InitWallSide();
  void DestroyWallSide();
  void InitBackGround();
  void DestroyOldBG();
  void InitBaseProtector();
  void DestroyBaseProtector();

 private:
  /// A copy of `t` at the anchor's world position, under the anchor; nullptr, with a log line
  /// naming `anchorName`, when the scene left the anchor unset.
  eg::GameObject* PlaceAt(const eg::Template& t, const eg::Ref<eg::GameObject>& anchor,
                          const char* anchorName);

  GameController& gc_;
  // The live copies, or empty; the ring's is the controller's public cloneBaseProtector.
  eg::Ref<eg::GameObject> cloneWallSide;
  eg::Ref<eg::GameObject> cloneBG;
  eg::Ref<eg::GameObject> cloneBase;
};
