#pragma once
// The tag of a game object: a string that counts the changes of each value, so that the scene
// may keep the answers of finding by tag until something with that tag changes.

#include <string>
#include <string_view>
#include <vector>

namespace eg {

class Tag {
 public:
  Tag() = default;
  Tag(const Tag&) = delete;
  Tag& operator=(const Tag& other) { return *this = std::string_view(other.value_); }
  Tag& operator=(std::string_view value) {
    if (value_ != value) {
      Stir(value_);
      value_ = value;
      Stir(value_);
    }
    return *this;
  }

  operator const std::string&() const { return value_; }  // NOLINT: reads as the string
  [[nodiscard]] const std::string& str() const { return value_; }
  bool operator==(std::string_view other) const { return value_ == other; }

  /// Grows whenever an object takes or gives up the tag `value`, and whenever the scene stirs
  /// it: when an object with it comes into the tree or leaves it, moves in it, or is shown or
  /// hidden with an ancestor.
  [[nodiscard]] static unsigned changesOf(std::string_view value) {
    for (const Count& c : counts_)
      if (c.value == value) return c.changes;
    return 0;
  }
  static void Stir(std::string_view value) {
    for (Count& c : counts_)
      if (c.value == value) {
        ++c.changes;
        return;
      }
    counts_.push_back({std::string(value), 1});
  }

 private:
  // One per tag value ever used; a game has a handful.
  struct Count {
    std::string value;
    unsigned changes = 0;
  };

  std::string value_ = "Untagged";
  static inline std::vector<Count> counts_;
};

}  // namespace eg
