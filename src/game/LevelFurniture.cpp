/*
 * Places copies of the controller's templates and remembers them for removal. A new placement
 * overwrites the remembered copy without destroying it, so the matching Destroy call has to come
 * before a second Init call.
 */
#include "game/LevelFurniture.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/GameController.h"

eg::GameObject* LevelFurniture::PlaceAt(const eg::Template& t,
                                        const eg::Ref<eg::GameObject>& anchor,
                                        const char* anchorName) {
  if (!anchor) {
    eg::Warn(std::string("GameController: no ") + anchorName + " to place " + t.name + " at");
    return nullptr;
  }
  eg::Transform& at = anchor->transform();
  return gc_.scene().Instantiate(t, at.position(), eg::Rotation::identity(), &at);
}

void LevelFurniture::InitWallSide() {
  // With the anchor unset this stores an empty reference, so no earlier wall stays remembered.
  cloneWallSide = PlaceAt(gc_.wallSide, gc_.initWallSidePos, "initWallSidePos");
}

void LevelFurniture::DestroyWallSide() {
  gc_.scene().Destroy(cloneWallSide.Get());
}

void LevelFurniture::InitBackGround() {
  const int32_t order = gc_.orderBG;
  // With three backgrounds, orders 0 to 2 pass; 3 is logged and leaves cloneBG as it was.
  if (order < 0 || order >= static_cast<int32_t>(gc_.listBackgrounds.size())) {
    eg::Warn("GameController: no background " + std::to_string(order));
    return;
  }
  cloneBG = PlaceAt(gc_.listBackgrounds[order], gc_.initBackgroundPos, "initBackgroundPos");
}

void LevelFurniture::DestroyOldBG() {
  gc_.scene().Destroy(cloneBG.Get());
}

// Unlike PlaceAt, a missing anchor costs only the parent: ring and base are still made, the ring
// at the controller's own position and the base at myBasePosition.
void LevelFurniture::InitBaseProtector() {
  eg::Scene& scene = gc_.scene();
  eg::Transform* parent = gc_.basePos ? &gc_.basePos->transform() : nullptr;
  if (!parent) eg::Warn("GameController: no basePos; the base stands at the root");
  gc_.cloneBaseProtector = scene.Instantiate(gc_.baseProtector, gc_.transform().position(),
                                             eg::Rotation::identity(), parent);
  cloneBase = scene.Instantiate(gc_.myBase, gc_.myBasePosition, eg::Rotation::identity(), parent);
}

void LevelFurniture::DestroyBaseProtector() {
  gc_.scene().Destroy(gc_.cloneBaseProtector.Get());
  gc_.scene().Destroy(cloneBase.Get());
}
