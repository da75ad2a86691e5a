// Arbitrary bytes as a stored passed-levels text: the reader keeps only level numbers, a whole
// reading is exactly what the text says, and what the game writes back reads whole and the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/LevelPassed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LevelPassed::Reading reading = LevelPassed::Read(text);
  for (int32_t level : reading.record.listLevelPassed)
    if (level < LevelPassed::kFirstLevel || level > LevelPassed::kLastLevel) __builtin_trap();
  if (LevelPassed::FromJson(text).has_value() != reading.whole) __builtin_trap();
  const LevelPassed::Reading again = LevelPassed::Read(reading.record.ToJson());
  if (!again.whole || again.record.listLevelPassed != reading.record.listLevelPassed)
    __builtin_trap();
  return 0;
}
