#pragma once
// Player 2's corner of the right side panel: "2P PRESS ENTER" while only one player is in, a
// battle is on (so Enter would bring player 2 in) and a keyboard is at hand (a phone has no
// Enter to press); player 2's lives once they are in.

#include "engine/Behaviour.h"

class SecondPlayerPanel : public eg::Behaviour {
 public:
  /// The invitation, and player 2's icon with the lives beside it.
  eg::Ref<eg::GameObject> prompt;
  eg::Ref<eg::GameObject> lives;

  void Update() override;

 private:
  /// The check for a battle runs only with a keyboard and one player, and twice a second:
  /// the prompt may come a few frames late.
  float sinceCheck_ = 0;
  bool battle_ = false;
  /// 0 nothing shown yet, 1 the prompt, 2 the lives, 3 neither.
  int shown_ = 0;
};
