#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "PhysicsProbe.h"
#include "engine/Log.h"
#include "engine/TileLayer.h"

using eg::GameObject;
using eg::TileCell;
using eg::TileLayer;
using eg::Vector2;
using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

namespace eg {
void PrintTo(const TileCell& c, std::ostream* os) {
  *os << "(" << c.col << ", " << c.row << ")";
}
}  // namespace eg

namespace {

class TileLayerTest : public PhysicsFixture {
 protected:
  TileLayerTest() {
    GameObject& go = scene.CreateObject("BrickLayer");
    go.tag = "Brick";
    layer = &go.AddComponent<TileLayer>();
  }
  TileLayer* layer;
};

// What one projectile met; kept outside it, since it destroys itself.
struct Strike {
  int contacts = 0;
  int cleared = 0;
  std::string tag;
  std::vector<TileCell> cells;       // of point − 0.01 × normal
  std::vector<TileCell> shapeCells;  // of the shape the point touched
  std::function<void()> then;        // more for the handler to do
};

// A projectile as the game's are: on its first contact it clears the cell of each contact point
// moved 0.01 back along the normal, on whatever tile layer it struck, then destroys itself.
class Cutter : public eg::Behaviour {
 public:
  explicit Cutter(Strike& strike) : strike_(strike) {}
  void OnCollisionEnter2D(const eg::Collision2D& c) override {
    ++strike_.contacts;
    strike_.tag = c.gameObject->tag;
    if (auto* tiles = c.gameObject->GetComponent<TileLayer>()) {
      for (const eg::ContactPoint2D& p : c.contacts) {
        TileCell cell = tiles->WorldToCell(p.point - p.normal * 0.01f);
        strike_.cells.push_back(cell);
        strike_.shapeCells.push_back(tiles->CellOfShape(p.otherShape));
        strike_.cleared += tiles->ClearTile(cell.col, cell.row);
      }
    }
    if (strike_.then) strike_.then();
    scene().Destroy(&gameObject());
  }

 private:
  Strike& strike_;
};

GameObject& Shoot(eg::Scene& scene, Strike& strike, Vector2 from, Vector2 velocity) {
  GameObject& go = scene.CreateObject("Bullet");
  go.transform().SetPosition(from);
  auto& rb = go.AddComponent<eg::Rigidbody2D>();
  rb.SetBullet(true);
  rb.SetFixedRotation(true);
  rb.SetVelocity(velocity);
  go.AddComponent<eg::BoxCollider2D>().SetSize({0.1f, 0.1f});
  go.AddComponent<Cutter>(strike);
  return go;
}

TEST_F(TileLayerTest, CellsCountFromTheBottomLeftOfTheGrid) {
  struct Case {
    Vector2 world;
    TileCell cell;
    bool inBounds;
  };
  const Case cases[] = {
      {{-4.8f, -4.8f}, {0, 0}, true},     {{-4.79f, 4.79f}, {0, 23}, true},
      {{4.79f, -4.79f}, {23, 0}, true},   {{0, 0}, {12, 12}, true},
      {{-0.01f, -0.01f}, {11, 11}, true}, {{0.39f, 0.41f}, {12, 13}, true},
      {{4.8f, 0}, {24, 12}, false},       {{-4.81f, 0}, {-1, 12}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << ", " << c.world.y);
    EXPECT_EQ(layer->WorldToCell(c.world), c.cell);
    EXPECT_EQ(layer->InBounds(c.cell.col, c.cell.row), c.inBounds);
  }
  EXPECT_NEAR(layer->CellCenter(0, 0).x, -4.6f, 1e-5f);
  EXPECT_NEAR(layer->CellCenter(23, 23).y, 4.6f, 1e-5f);

  // Another grid on a moved object.
  layer->transform().SetPosition({1, 0});
  layer->Configure({0, 0}, 0.5f, 4, 2);
  EXPECT_EQ(layer->WorldToCell({1.6f, 0.9f}), (TileCell{1, 1}));
  EXPECT_NEAR(layer->CellCenter(3, 1).x, 2.75f, 1e-5f);
  EXPECT_NEAR(layer->CellCenter(3, 1).y, 0.75f, 1e-5f);

  eg::LogCapture log;
  layer->SetTile(4, 0, 1);
  layer->Configure({0, 0}, 0, 4, 2);
  EXPECT_EQ(layer->tileCount(), 0);
  EXPECT_EQ(layer->cellSize(), 0.5f);
  EXPECT_TRUE(log.Contains("TileLayer 'BrickLayer': no cell 4, 0"));
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(TileLayerTest, ShapesFollowTheTilesAtOnce) {
  layer->SetTile(0, 0, 1);
  layer->SetTile(1, 0, 1);
  layer->SetTile(5, 5, 2);
  Step();
  EXPECT_EQ(layer->tileCount(), 3);
  EXPECT_EQ(layer->shapeCount(), 3);
  EXPECT_TRUE(world.Linecast({-4.4f, -5}, {-4.4f, 0}));

  layer->ClearChangedCells();
  const unsigned version = layer->version();
  EXPECT_TRUE(layer->ClearTile(1, 0));
  EXPECT_FALSE(layer->ClearTile(1, 0));
  EXPECT_FALSE(layer->ClearTile(-1, 0));
  layer->SetTile(5, 5, 3);            // another sprite, the same shape
  EXPECT_EQ(layer->shapeCount(), 2);  // no step needed
  EXPECT_FALSE(world.Linecast({-4.2f, -5}, {-4.2f, 0}));
  EXPECT_EQ(layer->GetTile(5, 5), 3u);
  EXPECT_GT(layer->version(), version);
  EXPECT_THAT(layer->changedCells(), ElementsAre(TileCell{1, 0}, TileCell{5, 5}));

  // A forest layer keeps its tiles but blocks nothing.
  layer->SetSolid(false);
  EXPECT_EQ(layer->shapeCount(), 0);
  EXPECT_EQ(layer->tileCount(), 2);
  EXPECT_FALSE(world.Linecast({-4.6f, -5}, {-4.6f, 0}));
  layer->SetSolid(true);
  EXPECT_EQ(layer->shapeCount(), 2);
}

TEST_F(TileLayerTest, TankPushedOutOfATileWallSlidesAlongItWithOneContact) {
  for (int row = 5; row < 16; ++row)
    for (int col : {13, 14}) layer->SetTile(col, row, 1);  // x in [0.4, 1.2], y in [-2.8, 1.6]
  GameObject& tank = Box("Tank", {0.4f - 0.38f + 0.2f, -2.4f}, {0.76f, 0.76f});
  Step();
  const float x = tank.transform().position().x;
  EXPECT_LE(x + 0.38f, 0.4f);  // out of the wall, within Box2D's skin of it
  EXPECT_GT(x + 0.38f, 0.38f);
  // Driving up along the wall it touches tile after tile, and catches on no seam between them.
  for (int i = 0; i < 60; ++i) {
    Body(tank).MovePosition(Body(tank).position() + Vector2(0, 0.04f));
    Step();
  }
  EXPECT_NEAR(tank.transform().position().y, 0, 1e-3f);
  EXPECT_NEAR(tank.transform().position().x, x, 0.005f);  // the solver settles it a little
  ASSERT_EQ(Probe(tank).hits.size(), 1u);
  EXPECT_EQ(Probe(tank).hits[0].other, "BrickLayer");
  EXPECT_EQ(Probe(tank).hits[0].contacts[0].normal, Vector2(-1, 0));
  // Away and back: a new contact.
  tank.transform().SetPosition({-1, 0});
  Step();
  tank.transform().SetPosition({x, 0});
  Step();
  EXPECT_EQ(Probe(tank).hits.size(), 2u);
}

TEST_F(TileLayerTest, ProjectileClearsTheStruckCellAndTheNextOnePasses) {
  Wall("Frame", {0, 4.5f}, {9, 0.2f});
  Wall("Frame", {0, -4.5f}, {9, 0.2f});
  Wall("Frame", {4.5f, 0}, {0.2f, 9});
  Wall("Frame", {-4.5f, 0}, {0.2f, 9});
  struct Case {
    const char* what;
    std::vector<TileCell> tiles;
    Vector2 from, velocity;
    std::vector<TileCell> struck;
  };
  const Case cases[] = {
      {"from below", {{12, 12}}, {0.2f, -2}, {0, 9}, {{12, 12}}},
      {"from above", {{12, 12}}, {0.2f, 3}, {0, -9}, {{12, 12}}},
      {"from the left", {{12, 12}}, {-2, 0.2f}, {9, 0}, {{12, 12}}},
      {"from the right", {{12, 12}}, {3, 0.3f}, {-9, 0}, {{12, 12}}},
      {"on the seam of two", {{11, 12}, {12, 12}}, {0, -2}, {0, 9}, {{11, 12}, {12, 12}}},
      // Its side passes 0.02 beyond the tile's edge, where Box2D puts a contact point.
      {"overhanging an edge", {{11, 12}}, {0.03f, -2}, {0, 9}, {{11, 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layer->Configure({-4.8f, -4.8f}, 0.4f, 24, 24);
    for (TileCell t : c.tiles) layer->SetTile(t.col, t.row, 1);
    Strike first, next;
    Shoot(scene, first, c.from, c.velocity);
    Step(60);
    EXPECT_EQ(first.tag, "Brick");
    ASSERT_FALSE(first.cells.empty());
    // Every point names a cell the contact touched, and together they name every struck cell.
    EXPECT_EQ(first.cells, first.shapeCells);
    std::vector<TileCell> distinct;
    for (TileCell t : first.cells)
      if (std::find(distinct.begin(), distinct.end(), t) == distinct.end()) distinct.push_back(t);
    EXPECT_THAT(distinct, UnorderedElementsAreArray(c.struck));
    EXPECT_EQ(first.cleared, static_cast<int>(c.struck.size()));
    EXPECT_EQ(layer->tileCount(), static_cast<int>(c.tiles.size() - c.struck.size()));

    Shoot(scene, next, c.from, c.velocity);
    Step(60);
    EXPECT_EQ(next.tag, "Untagged");  // through the gap, into the frame
  }
}

TEST_F(TileLayerTest, HandlersMayClearDestroyAndDeactivateDuringDelivery) {
  // Five projectiles that strike in the same step, two of them the same tile (10, 12).
  const float xs[] = {-0.7f, -0.5f, -0.2f, 0.2f, 0.6f};
  auto volley = [&](std::vector<Strike>& strikes) {
    for (int col = 10; col < 14; ++col) layer->SetTile(col, 12, 1);
    std::vector<eg::Ref<GameObject>> bullets;
    for (size_t i = 0; i < 5; ++i)
      bullets.emplace_back(Shoot(scene, strikes[i], {xs[i], -1}, {0, 9}));
    return bullets;
  };

  // Every handler clears its cells and destroys its projectile; the second on (10, 12) is
  // still told (the solver stopped it too) and finds the cell already empty.
  std::vector<Strike> plain(5);
  volley(plain);
  Step(30);
  int contacts = 0, cleared = 0;
  for (const Strike& s : plain) {
    contacts += s.contacts;
    cleared += s.cleared;
  }
  EXPECT_EQ(contacts, 5);
  EXPECT_EQ(cleared, 4);
  EXPECT_EQ(layer->tileCount(), 0);
  EXPECT_EQ(scene.Find("Bullet"), nullptr);

  // The first handler told stops the others: it destroys one, turns one's collider off and
  // deactivates the rest, then makes a new collider and casts a line, all during the delivery.
  std::vector<Strike> rude(5);
  std::vector<eg::Ref<GameObject>> bullets = volley(rude);
  std::deque<Strike> spares;
  bool stopped = false;
  for (size_t i = 0; i < 5; ++i)
    rude[i].then = [&, i] {
      if (std::exchange(stopped, true)) return;
      for (size_t j = 0; j < 5; ++j) {
        GameObject* other = bullets[j].Get();
        if (j == i || !other) continue;
        if (j == (i == 4 ? 3 : 4))
          scene.Destroy(other);
        else if (j == (i == 3 ? 2 : 3))
          other->GetComponent<eg::Collider2D>()->SetEnabled(false);
        else
          other->SetActive(false);
      }
      Shoot(scene, spares.emplace_back(), {3.0f + static_cast<float>(spares.size()), -1}, {0, 0});
      EXPECT_TRUE(world.Linecast({-2, 0.2f}, {2, 0.2f}));
    };
  Step(20);
  int told = 0;
  for (const Strike& s : rude) told += s.contacts;
  EXPECT_EQ(told, 1);  // the others heard nothing
  const int left = layer->tileCount();
  EXPECT_GE(left, 2);
  // The deactivated ones come back where the solver left them, just below the bricks: those
  // whose brick is still there touch it again, and cut it.
  int back = 0, touching = 0;
  for (auto& ref : bullets)
    if (ref && !ref->activeSelf()) {
      ref->SetActive(true);
      ++back;
      TileCell above = layer->WorldToCell(ref->transform().position().xy() + Vector2(0, 0.2f));
      touching += layer->HasTile(above.col, above.row);
    }
  EXPECT_EQ(back, 2);
  EXPECT_GE(touching, 1);
  Step(5);
  told = 0;
  for (const Strike& s : rude) told += s.contacts;
  EXPECT_EQ(told, 1 + touching);
  EXPECT_EQ(layer->tileCount(), left - touching);
}

}  // namespace
