#pragma once
// The 32 physics layers: their names and which pairs of layers collide. A game object's
// `layer` field picks its row. Owned by the physics world.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/LayerMask.h"

namespace eg {

class PhysicsLayers {
 public:
  static constexpr int kCount = 32;

  /// Layer 0 is "Default", the others are unnamed; every pair collides.
  PhysicsLayers();

  /// Names a layer. An index outside 0 … 31 or an empty name is logged and ignored.
  void SetName(int layer, std::string name);
  /// The layer of that name, or -1.
  [[nodiscard]] int NameToLayer(std::string_view name) const;
  /// The name of a layer; "" when unnamed or out of range.
  [[nodiscard]] std::string_view LayerToName(int layer) const;
  /// The set of the named layers. An unknown name is logged and left out.
  [[nodiscard]] LayerMask GetMask(std::initializer_list<std::string_view> names) const;

  /// Whether colliders on layers `a` and `b` touch (symmetric). Out-of-range indices are
  /// logged and ignored.
  void SetCollision(int a, int b, bool collide);
  /// False for an index out of range.
  [[nodiscard]] bool Collide(int a, int b) const;
  /// The layers that layer `a` collides with.
  [[nodiscard]] LayerMask CollisionMask(int a) const;

 private:
  std::array<std::string, kCount> names_;
  std::array<std::uint32_t, kCount> matrix_;  // bit b of row a: a and b collide
};

}  // namespace eg
