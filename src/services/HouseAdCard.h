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

  /// Tips in the order they are shown, one per showing (card or banner), round and round;
  /// none shows a blank card.
  std::vector<Tip> tips;
  /// How long a video runs, in seconds of real time: pausing the game does not stop it. 0 or
  /// less counts as watched at once.
  float videoSeconds = 5;

  // The full-screen card, built by the content; any missing part is simply not drawn.
  eg::Ref<eg::GameObject> card;
  eg::Ref<eg::Image> picture;
  eg::Ref<eg::Text> title, text;
  eg::Ref<eg::GameObject> videoBar;
  eg::Ref<eg::Image> videoFill;
  // The banner.
  eg::Ref<eg::GameObject> banner;
  eg::Ref<eg::Image> bannerPicture;
  eg::Ref<eg::Text> bannerText;

  /// Shows the next tip full-screen. `videoEnded` runs once when a video's bar fills;
  /// `closed` runs once at the close and gets whether a video ran to its end (always true for
  /// a plain card). Showing again while shown first answers the earlier `closed` as a close
  /// would, then shows the next tip with the new pair.
  void ShowCard(bool video, std::function<void()> videoEnded, std::function<void(bool)> closed);
  [[nodiscard]] bool cardShown() const;
  /// The close button: hides the card and answers `closed`; the bar need not be full.
  /// Nothing when no card is shown.
  void Close();
  /// Showing puts the next tip on the strip; hiding leaves the tip count alone.
  void ShowBanner(bool visible);
  [[nodiscard]] bool bannerShown() const;

  /// Runs the video bar on unscaled time; Escape closes the card on its release.
  void Update() override;

 private:
  const Tip& NextTip();
  /// Answers `closed` for the card shown until now.
  void Answer();

  size_t nextTip_ = 0;
  bool video_ = false;
  float watched_ = 0;
  std::function<void()> videoEnded_;
  std::function<void(bool)> closed_;
};
