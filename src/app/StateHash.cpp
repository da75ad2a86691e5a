/*
 * Feeds the dumped game state, then the tree of active objects depth first, into one running
 * FNV-1a value. Each byte is mixed into the result so far, so the order of roots, children and
 * fields affects the hash.
 */
#include "app/StateHash.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "content/GameStateDump.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace {

// FNV-1a: small, and the same everywhere.
struct Fnv {
  uint64_t value = 14695981039346656037ull;
  void Byte(uint8_t c) { value = (value ^ c) * 1099511628211ull; }
  void Add(std::string_view bytes) {
    for (unsigned char c : bytes) Byte(c);
  }
  void Add(float f) {
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    // Shifting takes the low byte first whatever the host's byte order: 1.0f, 0x3F800000, feeds
    // 00, 00, 80, 3F.
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
  }
};

void AddTree(Fnv& hash, const eg::Transform& t) {
  const eg::GameObject& go = t.gameObject();
  // An inactive object hides its whole subtree, even children that are active themselves.
  if (!go.activeSelf()) return;
  hash.Add(go.name);
  const eg::Vector3 p = t.localPosition();
  hash.Add(p.x);
  hash.Add(p.y);
  hash.Add(t.localEulerAngles().z);
  for (const eg::Transform* child : t.children()) AddTree(hash, *child);
}

}  // namespace

std::string StateHash(const eg::Scene& scene) {
  Fnv hash;
  hash.Add(content::DumpGameState(scene).dump());
  for (const eg::Transform* root : scene.roots()) AddTree(hash, *root);
  // Sixteen zero-padded digits and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value));
  return text;
}
