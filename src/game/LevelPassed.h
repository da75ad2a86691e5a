#pragma once
// The record of reached levels, stored as compact JSON under "ADD_LEVEL":
// {"listLevelPassed":[1,2,3]}. Entries are only appended; readers treat the list as a set.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battlefield/LevelCount.h"

class LevelPassed {
 public:
  /// Levels in the order they were reached; 1 comes first in a record the game made.
  std::vector<int32_t> listLevelPassed;

  static inline const std::string KEY = "ADD_LEVEL";
  /// Level numbers a record may hold.
  static constexpr int kFirstLevel = 1;
  static constexpr int kLastLevel = kLevelCount;

  /// What a stored text still tells.
  struct Reading;

  /// The compact text form, without spaces.
  [[nodiscard]] std::string ToJson() const;
  /// Reads any text: a damaged or cut-off one still gives the levels it names before the damage.
  [[nodiscard]] static Reading Read(std::string_view text);
  /// The record of a text in the written form; nothing when the text is anything else.
  [[nodiscard]] static std::optional<LevelPassed> FromJson(std::string_view text);

  /// Reads the stored record; empty while none is stored. A stored value that is not a whole
  /// record is kept under a damaged copy's key (never over an earlier copy), logged, and
  /// replaced by the levels it still names, led by level 1, so play carries on.
  [[nodiscard]] static LevelPassed LoadStored();
  /// Writes the whole record's text under KEY. LoadStored and Store use the settings table of
  /// the current scene, which must have one.
  void Store() const;

  [[nodiscard]] bool Contains(int level) const;
};

struct LevelPassed::Reading {
  /// The levels it names, in its order; entries that are not level numbers are left out.
  LevelPassed record;
  /// The text was a record in the written form and every entry a level number.
  bool whole = false;
};
