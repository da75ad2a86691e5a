// Arbitrary bytes as a level map file: the loader must answer with a map or an error text, and
// the checks must run on whatever it accepts; nothing may crash, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assets/LevelMap.h"
#include "assets/LevelMapCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const eg::Result<content::LevelMap> map = content::LevelMap::Parse(text, "fuzz.tmj");
  if (map) {
    for (const content::LevelMap& played : {map.value(), map.value().WithSecondPlayer()}) {
      (void)content::LevelMapCheck::ClearAreaFaults(played);
      (void)content::LevelMapCheck::PathFaults(played);
      (void)content::LevelMapCheck::SecondPlayerWayFaults(played);
    }
  } else if (map.error().empty()) {
    __builtin_trap();  // an error must say what went wrong
  }
  return 0;
}
