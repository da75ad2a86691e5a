#pragma once
// A projectile of levels 1 and 2, and the enemies' projectile: it flies along its own up axis
// and stops at its first contact, cutting the brick tiles where it struck. What it does to
// tanks, the base and the wall ring is up to their own contact handlers, by its tag.

#include <array>

#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"

namespace eg {
class Rigidbody2D;
class TileLayer;
}  // namespace eg

class Bullet : public eg::Behaviour {
 public:
  /// World units per second, set once at launch (and again on enable).
  int speed = 8;
  /// Explosions; one of the two is picked by the scene's generator at every strike.
  std::array<eg::Template, 2> explodeEffect;
  /// Debris where brick tiles were cut.
  eg::Template brickExplodeEffect;
  /// The tile layer objects tagged "Brick" and "Steel", looked up at launch.
  eg::Ref<eg::GameObject> brickLayer;
  eg::Ref<eg::GameObject> steelLayer;
  /// The tile layer of the object last hit; empty when it was not a tile layer.
  eg::Ref<eg::TileLayer> hitLayer;
  /// The projectile's own body.
  eg::Ref<eg::Rigidbody2D> rb2d;

  /// Launch: the velocity, and the two tile layers.
  void Start() override;
  /// Sets the velocity again once launched.
  void OnEnable() override;
  /// A projectile stopped by a strike it was not told of (the object it struck was destroyed
  /// in the same step) has struck all the same: below half its speed it strikes with no
  /// contact, cutting nothing.
  void FixedUpdate() override;
  /// Any solid contact is the strike: the sound, the tile cut, an explosion at the
  /// projectile, and its removal at the end of the step.
  void OnCollisionEnter2D(const eg::Collision2D& collision) override;

 protected:
  /// The sound of the impact: "impact" for the player's projectiles, none for the enemy's.
  virtual void PlayImpactSound() const;
  /// Cuts the tiles this projectile can cut in the layer it hit: brick only.
  virtual void CutTiles(const eg::Collision2D& collision);
  /// Clears the cell of `hitLayer` under each contact point (pushed 0.01 into the struck
  /// side) and leaves `debris` at the last. A contact without points cuts nothing and leaves
  /// no debris.
  void CutAtContacts(const eg::Collision2D& collision, const eg::Template& debris);

 private:
  void Launch();
  /// The impact; `collision` is null for a strike without a contact report.
  void Strike(const eg::Collision2D* collision);
};
