#pragma once
// The player's gun. It sits on each body of the tank and turns with it; the gun whose first
// activation came last is the one the shoot control fires (bodies only go up a level within
// one tank's life, so that is the shown one). Projectiles fly without parent
// along the gun's up axis; the scene owns them.

#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"

class Shoot : public eg::Behaviour {
 public:
  /// The gun of player 1's whose Start ran last; cleared when that gun goes (not handed back).
  static inline Shoot* instance = nullptr;

  /// Whose gun: 1, or 2 on the second player's tank (set by its template).
  int player = 1;
  /// The physics layer its projectiles fly on; -1 keeps the templates' own.
  int shellLayer = -1;

  /// Projectiles of bullet levels 1, 2 and 3.
  eg::Template bullet;
  eg::Template bullet2;
  eg::Template bullet3;
  /// Muzzle flash; it rides along with the tank (under the game's player tank).
  eg::Template fireEffect;
  /// Shots of the current burst at levels 2 and 3: level 2 fires three presses and level 3
  /// four, then one press only rearms the burst (sets this back to 0).
  int shotBullets = 0;
  /// The last projectile launched and the last flash; empty once destroyed.
  eg::Ref<eg::GameObject> clone;
  eg::Ref<eg::GameObject> cloneEffect;

  void Start() override;
  void OnDestroy() override;

  /// One press of the shoot control: fires by its seat's bullet level (player 1's is the
  /// stored one), or only rearms the
  /// burst (level 1: while the last projectile still flies). Each shot vibrates, when
  /// vibration is on, 20, 25 or 30 ms by level. A stored level outside 1 to 3 never fires.
  void Shooting();

 private:
  void Fire(const eg::Template& projectile, long vibrateMs);
  [[nodiscard]] int BulletLevel() const;
};
