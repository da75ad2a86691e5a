#pragma once
// The game's own advertisement: a card with a tip about the game or one of its power-ups,
// drawn in the game's art. Shown full-screen it lies over everything and its backdrop takes
// every press until the close button (or Escape) closes it; as a video it runs a bar for a
// few seconds of real time first; as a banner it is a strip along the bottom edge.

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace eg {
class GameObject;
class Image;
class Text;
}  // namespace eg

class HouseAdCard : public eg::Behaviour {
 public:
  struct Tip {
    std::string title;
    std::string text;
    /// Atlas sprite of the picture.
    std::string picture;
  };

  /// Tips in the order they are shown, one per showing, round and round.
  std::vector<Tip> tips;
  /// How long a video runs, in seconds of real time: pausing the game does not stop it.
  float videoSeconds = 5;

  // The full-screen card.
  eg::Ref<eg::GameObject> card;
  eg::Ref<eg::Image> picture;
  eg::Ref<eg::Text> title, text;
  eg::Ref<eg::GameObject> videoBar;
  eg::Ref<eg::Image> videoFill;
  // The banner.
  eg::Ref<eg::GameObject> banner;
  eg::Ref<eg::Image> bannerPicture;
  eg::Ref<eg::Text> bannerText;

  /// Shows the next tip full-screen. `closed` gets whether a video ran to its end (always
  /// true for a plain card).
  void ShowCard(bool video, std::function<void()> videoEnded, std::function<void(bool)> closed);
  [[nodiscard]] bool cardShown() const;
  /// The close button.
  void Close();
  void ShowBanner(bool visible);
  [[nodiscard]] bool bannerShown() const;

  /// Runs the video bar; Escape closes the card.
  void Update() override;

 private:
  const Tip& NextTip();

  size_t nextTip_ = 0;
  bool video_ = false;
  float watched_ = 0;
  std::function<void()> videoEnded_;
  std::function<void(bool)> closed_;
};
