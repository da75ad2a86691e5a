#pragma once
// The tally of two players: each one's kills per enemy kind and points side by side, player 1
// on the left, player 2 on the right, the kinds' icons between them. It sits on the tally
// panel; its own texts are player 2's and the column heads, and it moves the one-player
// figures into player 1's column while two are in.

#include <array>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace eg {
class Text;
}  // namespace eg
class ScoreTally;

class TwoPlayerTally : public eg::Behaviour {
 public:
  /// Where an object goes in the two-player layout; it returns to `one` for one player.
  struct Place {
    eg::Ref<eg::GameObject> object;
    eg::Vector2 one;
    eg::Vector2 two;
  };
  /// The one-player widgets that move (icons, player 1's figures, the total's label).
  std::vector<Place> moved;
  /// Shown only with two players (player 2's figures, the heads), hidden with one
  /// ("PTS" labels the other way round).
  std::vector<eg::Ref<eg::GameObject>> twoOnly;
  std::vector<eg::Ref<eg::GameObject>> oneOnly;
  /// Player 2's kills and points per kind (index kind - 1), and total kills.
  std::array<eg::Ref<eg::Text>, 4> kills;
  std::array<eg::Ref<eg::Text>, 4> points;
  eg::Ref<eg::Text> total;

  /// Lays the panel out for two players or one; nothing when it already is.
  void Layout(bool two);
  /// Counts both players' figures up as the one-player tally counts its own.
  void Show(ScoreTally& tally);

 private:
  bool two_ = false;
};
