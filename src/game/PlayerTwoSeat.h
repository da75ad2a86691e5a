#pragma once
// Player 2's seat: its own tank, three lives, shield and a bullet level that starts at 1 each
// game and is never stored; its kills and points of the game so far.

#include <array>

#include "game/PlayerSeat.h"

class PlayerTwoSeat final : public PlayerSeat {
 public:
  /// Where player 2's tank arrives: the mirror of player 1's place about the base.
  static constexpr eg::Vector3 kPlace{1.6f, -4.4f, 0};
  static constexpr int32_t kLives = 3;

  PlayerTwoSeat() : PlayerSeat(2) {}

  eg::Ref<eg::GameObject>& tank() override { return tank_; }
  int32_t& lives() override { return lives_; }
  bool& shield() override { return shield_; }
  bool& alreadyShield() override { return alreadyShield_; }
  [[nodiscard]] int bulletLevel() const override { return bulletLevel_; }
  void RaiseBulletLevel() override { ++bulletLevel_; }
  void ResetBulletLevel() override { bulletLevel_ = 1; }
  [[nodiscard]] bool Place(eg::Vector3& at) const override;
  [[nodiscard]] eg::Text* livesText() const override;
  [[nodiscard]] eg::GameObject* lifeImage() const override;

  /// A fresh game: three lives, bullet level 1, no points, in the field again.
  void NewGame();
  /// The tally counters of a level back to 0.
  void ResetKills() { kills.fill(0); }

  /// Points of the game so far (kills and pick-ups); part of the controller's score.
  int32_t points = 0;
  /// Kills of the current level per enemy kind, index kind - 1; part of the controller's.
  std::array<int32_t, 4> kills{};
  /// Set by the HUD.
  eg::Ref<eg::Text> livesLabel;
  eg::Ref<eg::GameObject> lifeIcon;

 private:
  eg::Ref<eg::GameObject> tank_;
  int32_t lives_ = kLives;
  bool shield_ = true;
  bool alreadyShield_ = false;
  int bulletLevel_ = 1;
};
