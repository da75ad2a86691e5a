// The step's contact update makes no manifold for two polygons whose boxes stand apart; that
// is only sound while the manifold itself would have no points.

#include <gtest/gtest.h>

#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <random>

namespace {

TEST(BoxGapTest, IsTheWidestGapAlongAnAxis) {
  auto box = [](float x0, float y0, float x1, float y1) {
    b2AABB b;
    b.lowerBound.Set(x0, y0);
    b.upperBound.Set(x1, y1);
    return b;
  };
  struct Case {
    const char* what;
    b2AABB a, b;
    float gap;
  };
  const Case cases[] = {
      {"side by side", box(0, 0, 1, 1), box(1.5f, 0, 2, 1), 0.5f},
      {"one above the other", box(0, 0, 1, 1), box(0, -3, 1, -1), 1},
      {"corner to corner, the wider gap counts", box(0, 0, 1, 1), box(1.25f, 2, 2, 3), 1},
      {"overlapping", box(0, 0, 1, 1), box(0.75f, 0.5f, 2, 2), -0.25f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(b2BoxGap(c.a, c.b), c.gap) << c.what;
    EXPECT_FLOAT_EQ(b2BoxGap(c.b, c.a), c.gap) << c.what;
  }
}

TEST(BoxGapTest, PolygonsWhoseBoxesStandApartMakeNoManifoldPoints) {
  std::mt19937 random(23);
  std::uniform_real_distribution<float> size(0.02f, 0.5f), angle(-b2_pi, b2_pi), gap(-0.02f, 0.06f),
      slide(-0.8f, 0.8f);
  std::uniform_int_distribution<int> kind(0, 2), quarter(0, 3);
  int apart = 0, touching = 0;
  const int kCases = 20000;
  for (int i = 0; i < kCases; ++i) {
    b2PolygonShape a, b;
    a.SetAsBox(size(random), size(random));
    if (kind(random) == 0) {
      const b2Vec2 triangle[3] = {{0, 0}, {size(random), 0}, {0, size(random)}};
      b.Set(triangle, 3);
    } else {
      b.SetAsBox(size(random), size(random));
    }
    // Tiles and tanks stand at quarter turns; shells and odd shapes at any angle.
    auto turn = [&] {
      return kind(random) == 0 ? angle(random) : 0.5f * b2_pi * static_cast<float>(quarter(random));
    };
    const b2Transform xfA(b2Vec2(0, 0), b2Rot(turn()));
    b2Transform xfB(b2Vec2(0, 0), b2Rot(turn()));
    b2AABB boxA, boxB;
    a.ComputeAABB(&boxA, xfA, 0);
    b.ComputeAABB(&boxB, xfB, 0);
    // B beside A at about the touching distance, slid along the side.
    xfB.p.Set(boxA.upperBound.x - boxB.lowerBound.x + gap(random), slide(random));
    b.ComputeAABB(&boxB, xfB, 0);
    b2Manifold manifold;
    b2CollidePolygons(&manifold, &a, xfA, &b, xfB);
    const bool saidApart = b2BoxGap(boxA, boxB) > b2_linearSlop;
    apart += saidApart;
    touching += manifold.pointCount > 0;
    ASSERT_FALSE(saidApart && manifold.pointCount > 0) << "case " << i;
  }
  // Both answers come up often enough for the check to mean something.
  EXPECT_GT(apart, kCases / 10);
  EXPECT_GT(touching, kCases / 10);
}

}  // namespace
