#pragma once
// Player 1's seat: a view of what the one-player game keeps for its player (the controller's
// tank, lives and shield flags, the stored bullet level, the left panel's life label).

#include "game/PlayerSeat.h"

class GameController;

class PlayerOneSeat final : public PlayerSeat {
 public:
  explicit PlayerOneSeat(GameController& gc) : PlayerSeat(1), gc_(gc) {}

  eg::Ref<eg::GameObject>& tank() override;
  int32_t& lives() override;
  bool& shield() override;
  bool& alreadyShield() override;
  [[nodiscard]] int bulletLevel() const override;
  void RaiseBulletLevel() override;
  void ResetBulletLevel() override;
  /// The controller's initPlayerPos.
  [[nodiscard]] bool Place(eg::Vector3& at) const override;
  [[nodiscard]] eg::Text* livesText() const override;
  [[nodiscard]] eg::GameObject* lifeImage() const override;

 private:
  GameController& gc_;
};
