/*
 * Keeps the layer names and a bit matrix of colliding pairs, one row per layer. GetMask turns
 * names into indices and those into bits. SetCollision writes both rows of a pair, so Collide
 * needs to read only one. Indices from callers are range-checked before they reach either array.
 */
#include "engine/PhysicsLayers.h"

#include "engine/Log.h"

namespace eg {
namespace {

bool InRange(int layer) {
  return layer >= 0 && layer < PhysicsLayers::kCount;
}

}  // namespace

PhysicsLayers::PhysicsLayers() {
  names_[0] = "Default";
  matrix_.fill(~0u);
}

void PhysicsLayers::SetName(int layer, std::string name) {
  if (!InRange(layer) || name.empty()) {
    Warn("PhysicsLayers: cannot name layer " + std::to_string(layer) + " \"" + name + "\"");
    return;
  }
  names_[static_cast<size_t>(layer)] = std::move(name);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  // If two layers share a name, the lowest index wins.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string_view PhysicsLayers::LayerToName(int layer) const {
  return InRange(layer) ? std::string_view(names_[static_cast<size_t>(layer)]) : "";
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
  LayerMask mask;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0)
      Warn("PhysicsLayers: no layer named \"" + std::string(name) + "\"");
    else
      mask = mask | LayerMask::Of(layer);
  }
  return mask;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
  if (!InRange(a) || !InRange(b)) {
    Warn("PhysicsLayers: no layer pair " + std::to_string(a) + ", " + std::to_string(b));
    return;
  }
  // For a = 3, b = 5, row 3 changes bit 5 and row 5 changes bit 3; when a equals b, both calls
  // change the same bit.
  auto set = [collide](std::uint32_t& row, int bit) {
    row = collide ? row | (1u << bit) : row & ~(1u << bit);
  };
  set(matrix_[static_cast<size_t>(a)], b);
  set(matrix_[static_cast<size_t>(b)], a);
}

bool PhysicsLayers::Collide(int a, int b) const {
  return InRange(a) && CollisionMask(a).Contains(b);
}

LayerMask PhysicsLayers::CollisionMask(int a) const {
  return InRange(a) ? LayerMask{matrix_[static_cast<size_t>(a)]} : LayerMask{};
}

}  // namespace eg
