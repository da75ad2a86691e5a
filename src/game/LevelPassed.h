#pragma once
// The record of reached levels, stored as compact JSON under "ADD_LEVEL":
// {"listLevelPassed":[1,2,3]}. Entries are only appended; readers treat the list as a set.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LevelPassed {
 public:
  std::vector<int32_t> listLevelPassed;

  static inline const std::string KEY = "ADD_LEVEL";
  /// Where a stored text that cannot be read is kept, so the player's record is never lost.
  static inline const std::string DAMAGED_KEY = "ADD_LEVEL_DAMAGED";

  /// The compact text form, without spaces.
  [[nodiscard]] std::string ToJson() const;
  /// The record of a text in that form; nothing when the text is not such a record.
  [[nodiscard]] static std::optional<LevelPassed> FromJson(std::string_view text);

  /// Reads the stored record; empty while none is stored. A text that cannot be read is copied to
  /// DAMAGED_KEY, logged, and replaced by a record of level 1 alone, so play carries on.
  [[nodiscard]] static LevelPassed LoadStored();
  /// Writes the whole record's text under KEY.
  void Store() const;

  [[nodiscard]] bool Contains(int level) const;
};
