// The step skips the time-of-impact search for shapes its swept boxes keep apart; that is
// only sound while the search itself could never find those shapes touching.

#include <gtest/gtest.h>

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_time_of_impact.h>

#include <random>

namespace {

// Two moving boxes become one b2TOIInput, which is put both to b2SweptApart and to b2TimeOfImpact.
// The first test pins the answer for hand-picked motions; the second draws random ones and rejects
// a pair called apart that the search finds touching. The reverse is allowed: a pair not called
// apart may still never touch.
struct Moving {
  b2Vec2 halfSize;
  b2Vec2 from;
  b2Vec2 to;
  float fromAngle = 0;
  float toAngle = 0;
};

// Each proxy points at the vertices inside its shape, so a filled Pair must not be copied or
// moved: the copy's input would still read the first one's shapes.
struct Pair {
  b2PolygonShape shapeA, shapeB;
  b2TOIInput input;
};

b2Sweep SweepOf(const Moving& m) {
  b2Sweep sweep;
  sweep.localCenter.SetZero();
  sweep.c0 = m.from;
  sweep.c = m.to;
  sweep.a0 = m.fromAngle;
  sweep.a = m.toAngle;
  sweep.alpha0 = 0;
  return sweep;
}

void Build(Pair& pair, const Moving& a, const Moving& b) {
  pair.shapeA.SetAsBox(a.halfSize.x, a.halfSize.y);
  pair.shapeB.SetAsBox(b.halfSize.x, b.halfSize.y);
  pair.input.proxyA.Set(&pair.shapeA, 0);
  pair.input.proxyB.Set(&pair.shapeB, 0);
  pair.input.sweepA = SweepOf(a);
  pair.input.sweepB = SweepOf(b);
  // Sweeps run from c0 at time 0 to c at time 1, so this searches the whole step.
  pair.input.tMax = 1;
}

b2TOIOutput::State SearchState(const Pair& pair) {
  b2TOIOutput output;
  b2TimeOfImpact(&output, &pair.input);
  return output.state;
}

TEST(SweptApartTest, TellsApartOnlyShapesThatStayClearOfEachOther) {
  const b2Vec2 tank(0.36f, 0.36f), tile(0.2f, 0.2f), shell(0.04f, 0.08f);
  const float quarter = 0.5f * b2_pi;
  struct Case {
    const char* what;
    Moving a, b;
    bool apart;
  };
  // Gaps along x are centre distance less both half widths: 0.6 - 0.36 - 0.2 = 0.04 is clear,
  // 0.565 leaves 0.005, inside the polygon skins. A turning tank's corner reaches 0.36 * 1.414 =
  // 0.51, past the tile edge at 0.4 but short of the one at 0.6.
  const Case cases[] = {
      {"a tank sliding past a wall tile 0.04 away",
       {tank, {0, 0}, {0, 0.04f}},
       {tile, {0.6f, 0}, {0.6f, 0}},
       true},
      {"a tank within the skin of a tile",
       {tank, {0, 0}, {0, 0.04f}},
       {tile, {0.565f, 0}, {0.565f, 0}},
       false},
      {"a tank driving into a tile",
       {tank, {0, 0}, {0.06f, 0}},
       {tile, {0.6f, 0}, {0.6f, 0}},
       false},
      {"a shell that crosses a tile within the step",
       {shell, {0, 0}, {0, 1.2f}},
       {tile, {0, 0.6f}, {0, 0.6f}},
       false},
      {"a shell far from the tile it flies past",
       {shell, {0, 0}, {0, 1.2f}},
       {tile, {0.5f, 0.6f}, {0.5f, 0.6f}},
       true},
      {"a tank turning in place beside a tile",
       {tank, {0, 0}, {0, 0}, 0, quarter},
       {tile, {0.6f, 0}, {0.6f, 0}},
       false},
      {"a tank turning in place far from a tile",
       {tank, {0, 0}, {0, 0}, 0, quarter},
       {tile, {0.8f, 0}, {0.8f, 0}},
       true},
  };
  for (const Case& c : cases) {
    Pair pair;
    Build(pair, c.a, c.b);
    EXPECT_EQ(b2SweptApart(&pair.input), c.apart) << c.what;
    if (c.apart) {
      EXPECT_NE(SearchState(pair), b2TOIOutput::e_touching) << c.what;
    }
  }
}

TEST(SweptApartTest, NeverTellsApartWhatTheSearchFindsTouching) {
  // The fixed seed repeats the same cases on each run of a build, so the index in a failure
  // message finds its case again.
  std::mt19937 random(23);
  std::uniform_real_distribution<float> size(0.02f, 0.5f), move(-0.3f, 0.3f), gap(-0.02f, 0.06f);
  std::uniform_int_distribution<int> turn(0, 3), kind(0, 2);
  int apart = 0, touching = 0;
  const int kCases = 20000;
  for (int i = 0; i < kCases; ++i) {
    Moving a{{size(random), size(random)}, {0, 0}, {move(random), move(random)}};
    Moving b{{size(random), size(random)}, {}, {}};
    // Side by side along x, at a gap about the touching distance, then both moved.
    b.from = {a.halfSize.x + b.halfSize.x + gap(random), move(random)};
    b.to = kind(random) == 0 ? b.from : b.from + b2Vec2(move(random), move(random));
    const int k = kind(random);
    // A quarter turn swaps a's half sizes, so the drawn gap holds only for an unturned a.
    if (k == 1) a.fromAngle = a.toAngle = 0.5f * b2_pi * static_cast<float>(turn(random));
    // Here a turns during the step, by up to 270 degrees.
    if (k == 2) a.toAngle = a.fromAngle + 0.5f * b2_pi * static_cast<float>(turn(random));
    Pair pair;
    Build(pair, a, b);
    const bool saidApart = b2SweptApart(&pair.input);
    const bool found = SearchState(pair) == b2TOIOutput::e_touching;
    apart += saidApart;
    touching += found;
    ASSERT_FALSE(saidApart && found) << "case " << i;
  }
  // Both answers come up often enough for the check to mean something.
  EXPECT_GT(apart, kCases / 10);
  // Each count must pass 2000; a b2SweptApart that always said false would survive the loop but
  // leave apart at 0.
  EXPECT_GT(touching, kCases / 10);
}

}  // namespace
