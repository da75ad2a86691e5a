#pragma once
// Keeps the HUD's score label on the game's running score. The score is written from many
// places (kills, pick-ups, a restart), so the label follows it rather than each writer.

#include "engine/Behaviour.h"

namespace eg {
class Text;
}  // namespace eg

class ScoreView : public eg::Behaviour {
 public:
  /// The label it writes; usually on the same object. Nothing is written once it is gone.
  eg::Ref<eg::Text> label;

  void Update() override;

 private:
  /// The score last written; -1 so the first frame writes.
  int shown = -1;
};
