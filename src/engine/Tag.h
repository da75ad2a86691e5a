#pragma once
// The tag of a game object: a string that counts its changes, so that the scene may keep the
// answers of finding by tag until some tag changes.

#include <string>
#include <string_view>

namespace eg {

class Tag {
 public:
  Tag() = default;
  Tag(const Tag&) = delete;
  Tag& operator=(const Tag& other) { return *this = std::string_view(other.value_); }
  Tag& operator=(std::string_view value) {
    if (value_ != value) {
      value_ = value;
      ++changes_;
    }
    return *this;
  }

  operator const std::string&() const { return value_; }  // NOLINT: reads as the string
  [[nodiscard]] const std::string& str() const { return value_; }
  bool operator==(std::string_view other) const { return value_ == other; }

  /// Grows whenever any tag changes.
  [[nodiscard]] static unsigned changes() { return changes_; }

 private:
  std::string value_ = "Untagged";
  static inline unsigned changes_ = 0;
};

}  // namespace eg
