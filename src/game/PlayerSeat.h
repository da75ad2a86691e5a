#pragma once
// One player's place in the game: the tank on the field, lives, shield and bullet level. Player
// 1's live where the one-player game keeps them (the game controller and the stored bullet
// level), so every rule that reads them there keeps its meaning; player 2's are its own.

#include <cstdint>

#include "engine/Math.h"
#include "engine/Object.h"

namespace eg {
class GameObject;
class Text;
}  // namespace eg

class PlayerSeat {
 public:
  explicit PlayerSeat(int number) : number_(number) {}
  virtual ~PlayerSeat() = default;
  PlayerSeat(const PlayerSeat&) = delete;
  PlayerSeat& operator=(const PlayerSeat&) = delete;

  /// 1 or 2.
  [[nodiscard]] int number() const { return number_; }

  /// The live tank, or empty.
  virtual eg::Ref<eg::GameObject>& tank() = 0;
  /// Lives left.
  virtual int32_t& lives() = 0;
  /// The tank cannot be hurt; whichever shield ends first clears it.
  virtual bool& shield() = 0;
  /// A shield power-up is running.
  virtual bool& alreadyShield() = 0;
  /// 1 to 3.
  [[nodiscard]] virtual int bulletLevel() const = 0;
  /// One level up; the caller keeps it within 1 to 3.
  virtual void RaiseBulletLevel() = 0;
  virtual void ResetBulletLevel() = 0;
  /// Where the tank arrives, or nothing when the scene has no such place.
  [[nodiscard]] virtual bool Place(eg::Vector3& at) const = 0;
  /// The HUD label of the lives, and the icon that pulses when one is won or lost; null when
  /// the HUD has none.
  [[nodiscard]] virtual eg::Text* livesText() const = 0;
  [[nodiscard]] virtual eg::GameObject* lifeImage() const = 0;

  /// Out of lives and off the field while the other player plays on; only two players set it.
  bool out = false;

 private:
  int number_;
};
