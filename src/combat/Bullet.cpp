#include "combat/Bullet.h"

#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/TileLayer.h"
#include "services/AudioController.h"

namespace {

// How far a contact point is pushed into the struck cell: contact points lie on the surface.
constexpr float kIntoCell = 0.01f;
// Below this share of its speed a projectile has been stopped by something.
constexpr float kStoppedFraction = 0.5f;

}  // namespace

void Bullet::Start() {
  rb2d = gameObject().GetComponent<eg::Rigidbody2D>();
  Launch();
  brickLayer = scene().FindWithTag("Brick");
  steelLayer = scene().FindWithTag("Steel");
}

void Bullet::OnEnable() {
  // Until Start has found the body there is nothing to launch, and Start then does it itself.
  if (rb2d) Launch();
}

void Bullet::Launch() {
  if (rb2d) rb2d->SetVelocity(transform().up() * static_cast<float>(speed));
}

void Bullet::PlayImpactSound() const {
  if (!gameObject().CompareTag("Bullet") && !gameObject().CompareTag("Bullet2")) return;
  AudioController::Play("impact");
}

void Bullet::CutTiles(const eg::Collision2D& collision) {
  if (brickLayer && collision.gameObject == brickLayer.Get())
    CutAtContacts(collision, brickExplodeEffect);
}

void Bullet::CutAtContacts(const eg::Collision2D& collision, const eg::Template& debris) {
  // A touch without contact points cut nothing: no debris to show, and nowhere to show it.
  if (collision.contacts.empty()) return;
  eg::Vector2 p;
  for (const eg::ContactPoint2D& contact : collision.contacts) {
    p = contact.point - contact.normal * kIntoCell;
    if (hitLayer) {
      const eg::TileCell cell = hitLayer->WorldToCell(p);
      hitLayer->ClearTile(cell.col, cell.row);
    }
  }
  scene().Instantiate(debris, p, {});
}

void Bullet::FixedUpdate() {
  // At speed 8 this strikes below 4 units per second.
  if (rb2d && rb2d->velocity().magnitude() < kStoppedFraction * static_cast<float>(speed))
    Strike(nullptr);
}

void Bullet::OnCollisionEnter2D(const eg::Collision2D& collision) {
  Strike(&collision);
}

void Bullet::Strike(const eg::Collision2D* collision) {
  PlayImpactSound();
  if (rb2d) rb2d->SetVelocity({});
  hitLayer = collision && collision->gameObject
                 ? collision->gameObject->GetComponent<eg::TileLayer>()
                 : nullptr;
  if (collision) CutTiles(*collision);
  // The upper bound is excluded, so the index is 0 or 1.
  scene().Instantiate(explodeEffect[scene().random.Range(0, 2)], transform().position(),
                      transform().rotation());
  scene().Destroy(&gameObject());
}
