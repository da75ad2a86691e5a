/*
 * Shows tips on a full-screen card or a banner, both drawing from one running tip counter.
 * ShowCard stores the two callbacks, Update advances the video bar and reports its end, and Close
 * hides the card and hands the result to the caller through Answer.
 */
#include "services/HouseAdCard.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"

const HouseAdCard::Tip& HouseAdCard::NextTip() {
  static const Tip kNone;
  if (tips.empty()) return kNone;
  // The counter only grows and the remainder wraps it: with 3 tips, counts 0 to 4 show tips 0, 1,
  // 2, 0, 1.
  const Tip& tip = tips[nextTip_ % tips.size()];
  ++nextTip_;
  return tip;
}

void HouseAdCard::ShowCard(bool video, std::function<void()> videoEnded,
                           std::function<void(bool)> closed) {
  // The card shown until now is closed for its caller first.
  if (cardShown()) Answer();
  const Tip& tip = NextTip();
  if (picture) picture->sprite = tip.picture;
  if (title) title->text = tip.title;
  if (text) text->text = tip.text;
  video_ = video;
  watched_ = 0;
  videoEnded_ = std::move(videoEnded);
  closed_ = std::move(closed);
  if (videoFill) videoFill->fillAmount = 0;
  if (eg::GameObject* bar = videoBar.Get()) bar->SetActive(video);
  if (eg::GameObject* c = card.Get()) c->SetActive(true);
}

bool HouseAdCard::cardShown() const {
  const eg::GameObject* c = card.Get();
  return c && c->activeSelf();
}

void HouseAdCard::Close() {
  if (!cardShown()) return;
  // Hidden before answering, so a `closed` callback that shows another card is not undone by this
  // close.
  card->SetActive(false);
  Answer();
}

void HouseAdCard::Answer() {
  const bool finished = !video_ || watched_ >= videoSeconds;
  videoEnded_ = nullptr;
  // The member is emptied before the call, so the callback can run only once and may store a new
  // one.
  if (auto closed = std::exchange(closed_, nullptr)) closed(finished);
}

void HouseAdCard::ShowBanner(bool visible) {
  if (visible) {
    const Tip& tip = NextTip();
    if (bannerPicture) bannerPicture->sprite = tip.picture;
    if (bannerText) bannerText->text = tip.title + ": " + tip.text;
  }
  if (eg::GameObject* b = banner.Get()) b->SetActive(visible);
}

bool HouseAdCard::bannerShown() const {
  const eg::GameObject* b = banner.Get();
  return b && b->activeSelf();
}

void HouseAdCard::Update() {
  if (!cardShown()) return;
  if (video_ && watched_ < videoSeconds) {
    // Capped at the full length: at 4.9 of 5 seconds, a 0.2 second frame gives 5, the bar fills to
    // exactly 1, and later frames skip this block.
    watched_ = std::min(videoSeconds, watched_ + scene().time.unscaledDeltaTime);
    if (videoFill) videoFill->fillAmount = videoSeconds > 0 ? watched_ / videoSeconds : 1;
    if (watched_ >= videoSeconds)
      if (auto ended = std::exchange(videoEnded_, nullptr)) ended();
  }
  // On release: the press went to the game's keys, which tap through to this layer and stop
  // here; closing on the press would let that tap reach the screen behind.
  if (scene().input.GetKeyUp(eg::Key::Escape)) Close();
}
