/*
 * Reaches the transform and scene through the owning object, which must be set before these calls.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace eg {

Transform& Component::transform() const {
  return gameObject_->transform();
}

Scene& Component::scene() const {
  return gameObject_->scene();
}

bool Component::destroying() const {
  // Destroying the object counts for its components without marking each one.
  return destroyRequested_ || gameObject_->destroying();
}

}  // namespace eg
