// One physics step of a busy battlefield: a dense map of 300 brick and 60 steel tiles, 5 tanks
// driving with MovePosition and turning on every contact, 20 fast projectiles in flight that cut
// the bricks they strike, are destroyed and replaced. Cut bricks grow back 20 cuts later, so the
// map stays dense however long the benchmark runs.

#include <benchmark/benchmark.h>

#include <deque>

#include "engine/BoxCollider2D.h"
#include "engine/Collision2D.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/TileLayer.h"

namespace {

// Builds a walled tile map in a scene and times single physics steps while tanks and projectiles
// keep it in motion. Field does the setup: it lays the tiles, places the tanks and fires the
// projectiles, and both moving component types count into its one Counters. A projectile's
// collision handler calls back into Field to cut bricks and fire the next projectile, so the
// collisions themselves keep the load going. The components hold references into Field, so it must
// not be moved or copied.
struct Counters {
  long contacts = 0;
  long cut = 0;
};

class Field;

class Projectile : public eg::Behaviour {
 public:
  Projectile(Field& field, Counters& counters) : field_(field), counters_(counters) {}
  void OnCollisionEnter2D(const eg::Collision2D& c) override;

 private:
  Field& field_;
  Counters& counters_;
};

class Tank : public eg::Behaviour {
 public:
  explicit Tank(Counters& counters) : counters_(counters) {}
  void FixedUpdate() override {
    auto* rb = gameObject().GetComponent<eg::Rigidbody2D>();
    rb->MovePosition(rb->position() + direction_ * (2.0f * eg::Time::fixedDeltaTime));
  }
  void OnCollisionEnter2D(const eg::Collision2D&) override {
    ++counters_.contacts;
    // Runs for each contact entered, so two in the same step cancel out and the tank keeps its
    // heading.
    direction_ = -direction_;
  }

 private:
  Counters& counters_;
  eg::Vector2 direction_{0, 1};
};

class Field {
 public:
  explicit Field(eg::Scene& scene) : scene_(scene) {
    eg::PhysicsWorld& world = eg::PhysicsWorld::Of(scene);
    world.SetLayerName(8, "Tank");
    world.SetLayerName(9, "Bullet");
    world.SetLayerCollision(9, 9, false);
    brick_ = &Layer("Brick");
    steel_ = &Layer("Steel");
    // Blocks three cells wide with two-cell corridors between them; a steel row every sixth.
    for (int row = 0; row < 24; ++row)
      for (int col = 0; col < 24; ++col)
        if (col % 5 < 3) (row % 6 == 5 ? steel_ : brick_)->SetTile(col, row, 1);
    for (eg::Vector2 at : {eg::Vector2(0, 4.9f), eg::Vector2(0, -4.9f)}) Wall(at, {10, 0.2f});
    for (eg::Vector2 at : {eg::Vector2(4.9f, 0), eg::Vector2(-4.9f, 0)}) Wall(at, {0.2f, 10});
    for (int i = 0; i < 5; ++i) {
      eg::GameObject& go = scene.CreateObject("Tank");
      go.layer = 8;
      // Five tanks share four columns: tank 4 returns to x = -3.2 like tank 0, but at y = 3
      // instead of -3.
      go.transform().SetPosition({-3.2f + 2.0f * static_cast<float>(i % 4), -3.0f + 1.5f * i});
      auto& rb = go.AddComponent<eg::Rigidbody2D>();
      rb.SetFixedRotation(true);
      go.AddComponent<eg::BoxCollider2D>().SetSize({0.76f, 0.76f});
      go.AddComponent<Tank>(counters);
    }
    for (int i = 0; i < 20; ++i) Fire();
  }

  // A projectile from a corridor, left, right, up or down.
  void Fire() {
    eg::Random& random = scene_.random;
    const eg::Vector2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const eg::Vector2 from{-3.2f + 2.0f * static_cast<float>(random.Range(0, 4)),
                           random.Range(-4.4f, 4.4f)};
    eg::GameObject& go = scene_.CreateObject("Bullet");
    go.layer = 9;
    go.transform().SetPosition(from);
    auto& rb = go.AddComponent<eg::Rigidbody2D>();
    // At 9 units a second a projectile covers 0.18 in a 0.02 s step, more than its own 0.1 width.
    rb.SetBullet(true);
    rb.SetFixedRotation(true);
    rb.SetVelocity(directions[random.Range(0, 4)] * 9.0f);
    go.AddComponent<eg::BoxCollider2D>().SetSize({0.1f, 0.1f});
    go.AddComponent<Projectile>(*this, counters);
  }

  void Cut(eg::TileLayer& layer, eg::TileCell cell) {
    // Several contact points can fall in one cell; only the call that really removes the tile is
    // counted and queued.
    if (!layer.ClearTile(cell.col, cell.row)) return;
    ++counters.cut;
    cut_.push_back({&layer, cell});
    // The queue keeps the latest 20 cuts. The 21st puts the oldest tile back, so at most 20 bricks
    // are missing between calls.
    if (cut_.size() <= 20) return;
    auto [back, at] = cut_.front();
    cut_.pop_front();
    back->SetTile(at.col, at.row, 1);
  }

  eg::TileLayer* brick_;
  eg::TileLayer* steel_;
  Counters counters;

 private:
  eg::TileLayer& Layer(const char* tag) {
    eg::GameObject& go = scene_.CreateObject(tag);
    go.tag = tag;
    return go.AddComponent<eg::TileLayer>();
  }
  void Wall(eg::Vector2 at, eg::Vector2 size) {
    eg::GameObject& go = scene_.CreateObject("Wall");
    go.transform().SetPosition(at);
    go.AddComponent<eg::BoxCollider2D>().SetSize(size);
  }

  eg::Scene& scene_;
  std::deque<std::pair<eg::TileLayer*, eg::TileCell>> cut_;
};

void Projectile::OnCollisionEnter2D(const eg::Collision2D& c) {
  ++counters_.contacts;
  // A contact point lies on a tile's face, where the cell is ambiguous, so it is moved 0.01
  // against the normal into the brick: a face at y = 1 with normal (0, 1) gives 0.99. Other
  // targets are not cut.
  if (c.gameObject == &field_.brick_->gameObject())
    for (const eg::ContactPoint2D& p : c.contacts)
      field_.Cut(*field_.brick_, field_.brick_->WorldToCell(p.point - p.normal * 0.01f));
  scene().Destroy(&gameObject());
  field_.Fire();
}

void BM_PhysicsStep(benchmark::State& state) {
  eg::LogSinks::SetEcho(false);
  eg::Scene scene(7);
  Field field(scene);
  for (int i = 0; i < 50; ++i) scene.Frame(0.02);  // into the steady state
  // A copy, so that the contacts and cuts of the warm-up are subtracted from the rates below.
  const Counters before = field.counters;
  for (auto _ : state) scene.Frame(0.02);  // exactly one physics step each
  const double steps = static_cast<double>(state.iterations());
  // Taken after the run: 20 brick rows of 15 tiles make 300, less those still waiting in the
  // queue.
  state.counters["bricks"] = field.brick_->tileCount();
  state.counters["steel"] = field.steel_->tileCount();
  state.counters["contacts/step"] =
      static_cast<double>(field.counters.contacts - before.contacts) / steps;
  state.counters["cuts/step"] = static_cast<double>(field.counters.cut - before.cut) / steps;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
