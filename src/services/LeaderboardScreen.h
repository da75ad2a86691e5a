#pragma once
// The local leaderboard's screen: the best entries of a board, the player's own row
// highlighted, over everything until it is closed by its button or Escape.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace eg {
class GameObject;
class Image;
class Text;
}  // namespace eg

class LeaderboardScreen : public eg::Behaviour {
 public:
  struct Row {
    /// Shown as "<rank>.".
    int rank = 0;
    std::string name;
    int64_t score = 0;
    /// The signed-in player's row: drawn in ownRowColor.
    bool own = false;
  };
  /// The widgets of one line of the list.
  struct Line {
    eg::Ref<eg::GameObject> root;
    eg::Ref<eg::Image> back;
    eg::Ref<eg::Text> rank, name, score;
  };

  /// The overlay the screen lies on; built by the content.
  eg::Ref<eg::GameObject> screen;
  /// One per shown place, top first; lines without a row are hidden.
  std::vector<Line> lines;
  /// Shown instead of the list while the board has no entry.
  eg::Ref<eg::Text> emptyText;
  eg::Color rowColor{0.1f, 0.1f, 0.16f, 1};
  eg::Color ownRowColor{0.55f, 0.4f, 0.08f, 1};

  /// Fills the lines from `rows` (extra rows are not shown) and opens the screen; logs
  /// "Leaderboard: showing <n> entries" with the count given.
  void Show(const std::vector<Row>& rows);
  /// The close button.
  void Close();
  [[nodiscard]] bool shown() const;

  /// Escape closes, on its release.
  void Update() override;
};
