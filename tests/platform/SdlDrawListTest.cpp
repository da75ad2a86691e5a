// The draw list on its own: which recorded draws stand still, and where the backdrop changed.

#include "platform/sdl/SdlDrawList.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

using eg::sdl::SdlDraw;
using eg::sdl::SdlDrawList;

constexpr int kSettle = SdlDrawList::kSettleFrames;

// Keys: the things that draw.
const int kGround = 0, kTank = 0, kPanel = 0;

SdlDraw Fill(SDL_Rect box, Uint8 alpha = 255) {
  SdlDraw d;
  d.kind = SdlDraw::Kind::Fill;
  d.dst = d.bounds = box;
  d.color = {10, 20, 30, alpha};
  return d;
}

SdlDraw OpaqueCopy(SDL_Rect box) {
  SdlDraw d = Fill(box);
  d.kind = SdlDraw::Kind::Copy;
  d.opaque = true;
  return d;
}

using Box = std::tuple<int, int, int, int>;

std::vector<Box> Boxes(const std::vector<SDL_Rect>& rects) {
  std::vector<Box> boxes;
  for (const SDL_Rect& r : rects) boxes.emplace_back(r.x, r.y, r.w, r.h);
  return boxes;
}

struct Recorded {
  const void* key;
  SdlDraw draw;
};

class DrawListTest : public testing::Test {
 protected:
  /// Records and sorts one frame; returns the backdrop's changed areas.
  std::vector<Box> Frame(const std::vector<Recorded>& draws, bool backdrop = true) {
    list.EndFrame();
    list.Begin(640, 480);
    for (const Recorded& r : draws) {
      list.DrawingFor(r.key);
      list.Record(r.draw);
    }
    list.Sort(backdrop);
    std::vector<SDL_Rect> areas;
    reordered = list.BackdropChanges(areas);
    return Boxes(areas);
  }
  bool Still(size_t i) const { return list.draws().at(i).onBackdrop; }

  SdlDrawList list;
  bool reordered = false;
};

TEST_F(DrawListTest, ANewDrawStandsStillAndAChangedOneWaitsToSettle) {
  const SDL_Rect at{10, 10, 50, 50}, moved{20, 10, 50, 50};
  const std::vector<Box> atBox = Boxes({at}), movedBox = Boxes({moved});
  EXPECT_EQ(Frame({{&kTank, Fill(at)}}), atBox) << "new: drawn on the backdrop";
  EXPECT_TRUE(Still(0));
  EXPECT_TRUE(Frame({{&kTank, Fill(at)}}).empty()) << "unchanged: nothing to redraw";
  EXPECT_TRUE(Still(0));

  EXPECT_EQ(Frame({{&kTank, Fill(moved)}}), atBox) << "it left the backdrop";
  EXPECT_FALSE(Still(0));
  EXPECT_EQ(list.moving().size(), 1u);
  EXPECT_EQ(Boxes(list.movingBounds()), movedBox);
  for (int frame = 1; frame < kSettle; ++frame) {
    EXPECT_TRUE(Frame({{&kTank, Fill(moved)}}).empty());
    EXPECT_FALSE(Still(0)) << "settling, frame " << frame;
  }
  EXPECT_EQ(Frame({{&kTank, Fill(moved)}}), movedBox) << "settled: back on";
  EXPECT_TRUE(Still(0));
}

// Every part of a draw's look counts: a change of any one of them alone moves it.
TEST_F(DrawListTest, AChangeOfAnyPartOfTheLookMovesTheDraw) {
  const struct {
    const char* part;
    std::function<void(SdlDraw&)> change;
  } cases[] = {
      {"alpha", [](SdlDraw& d) { d.color.a = 128; }},
      {"red", [](SdlDraw& d) { d.color.r = 11; }},
      {"source", [](SdlDraw& d) { d.src.x = 1; }},
      {"turn", [](SdlDraw& d) { d.degrees = 1; }},
      {"centre", [](SdlDraw& d) { d.centre.y = 1; }},
      {"mirror", [](SdlDraw& d) { d.flip = 1; }},
      {"words", [](SdlDraw& d) { d.content = 7; }},
      {"clip", [](SdlDraw& d) { d.clipped = true; }},
  };
  for (const auto& c : cases) {
    SdlDrawList fresh;
    list = fresh;
    SdlDraw draw = Fill({0, 0, 40, 40});
    for (int frame = 0; frame <= kSettle; ++frame) Frame({{&kTank, draw}});
    ASSERT_TRUE(Still(0)) << c.part;
    c.change(draw);
    Frame({{&kTank, draw}});
    EXPECT_FALSE(Still(0)) << c.part;
  }
}

// A still draw over a moving one stays on the backdrop: one that hides what it covers is
// drawn again over it on the window, and where one lets it show through (the forest over a
// tank) the window is put together afresh, once for overlapping moving draws.
TEST_F(DrawListTest, WhatLiesStillOverAMovingDrawStaysOnTheBackdrop) {
  const SDL_Rect field{0, 0, 640, 480}, panel{80, 80, 200, 200};
  const int kShell = 0, kFar = 0;
  for (bool opaque : {false, true}) {
    SdlDrawList fresh;
    list = fresh;
    const SdlDraw over = opaque ? OpaqueCopy(panel) : Fill(panel, 128);
    for (int x : {100, 110, 120}) {
      Frame({{&kGround, OpaqueCopy(field)},
             {&kTank, Fill({x, 100, 40, 40})},
             {&kShell, Fill({x + 30, 130, 20, 20})},
             {&kFar, Fill({x + 300, 300, 20, 20})},
             {&kPanel, over}});
    }
    EXPECT_TRUE(Still(0)) << "the ground under the tank";
    EXPECT_FALSE(Still(1));
    EXPECT_TRUE(Still(4)) << opaque;
    EXPECT_EQ(list.draws()[4].covers, opaque ? 3u : 0u) << "drawn again over the tank";
    EXPECT_EQ(list.onWindow(),
              opaque ? (std::vector<size_t>{1, 2, 3, 4}) : (std::vector<size_t>{1, 2, 3}));
    const std::vector<Box> rebuilt =
        opaque ? std::vector<Box>{} : std::vector<Box>{{120, 100, 50, 50}};
    EXPECT_EQ(Boxes(list.rebuilds()), rebuilt)
        << "the tank and the shell under the panel, not the far draw";
    // A panel with nothing where they pass (a tile layer without cells there) covers nothing.
    list.Sort(true, [](const SdlDraw&, const SDL_Rect&) { return false; });
    EXPECT_TRUE(list.rebuilds().empty());
    EXPECT_TRUE(Still(4));
  }
}

TEST_F(DrawListTest, GeometryAndFramesWithoutABackdropAlwaysMove) {
  SdlDraw triangles = Fill({0, 0, 10, 10});
  triangles.kind = SdlDraw::Kind::Geometry;
  for (int frame = 0; frame <= kSettle; ++frame)
    Frame({{&kTank, triangles}, {&kPanel, Fill({50, 50, 10, 10})}});
  EXPECT_FALSE(Still(0));
  EXPECT_TRUE(Still(1));
  Frame({{&kTank, triangles}, {&kPanel, Fill({50, 50, 10, 10})}}, false);
  EXPECT_FALSE(Still(1));
  EXPECT_EQ(list.moving().size(), 2u);
}

TEST_F(DrawListTest, DrawsAreCutToTheWindowAndTheClipAndDroppedOutsideThem) {
  list.Begin(640, 480);
  const SDL_Rect clip{0, 0, 100, 100};
  list.Record(Fill({600, 460, 100, 100}));
  list.Record(Fill({-50, 500, 10, 10}));  // below the window
  list.ClipTo(&clip);
  list.Record(Fill({50, 50, 100, 100}));
  list.Record(Fill({200, 0, 10, 10}));  // outside the clip
  ASSERT_EQ(list.draws().size(), 2u);
  EXPECT_EQ(Boxes({list.draws()[0].bounds}), Boxes({{600, 460, 40, 20}}));
  EXPECT_FALSE(list.draws()[0].clipped);
  EXPECT_EQ(Boxes({list.draws()[1].bounds}), Boxes({{50, 50, 50, 50}}));
  EXPECT_TRUE(list.draws()[1].clipped);
  EXPECT_EQ(Boxes({list.draws()[1].clip}), Boxes({clip}));
}

TEST_F(DrawListTest, StillDrawsThatChangeOrderRedrawTheWholeBackdrop) {
  const int a = 0, b = 0;
  for (int frame = 0; frame <= kSettle; ++frame)
    Frame({{&a, Fill({0, 0, 10, 10})}, {&b, Fill({5, 5, 10, 10})}});
  EXPECT_FALSE(reordered);
  Frame({{&b, Fill({5, 5, 10, 10})}, {&a, Fill({0, 0, 10, 10})}});
  EXPECT_TRUE(reordered);
}

TEST_F(DrawListTest, AStillTileLayerReportsOnlyItsChangedCells) {
  SdlDraw tiles = OpaqueCopy({0, 0, 320, 320});
  tiles.kind = SdlDraw::Kind::Tiles;
  for (int frame = 0; frame <= kSettle; ++frame) Frame({{&kGround, tiles}});
  list.EndFrame();
  list.Begin(640, 480);
  list.DrawingFor(&kGround);
  tiles.firstDirty = static_cast<int>(list.layerBoxes().size());
  list.layerBoxes().push_back({16, 16, 16, 16});
  tiles.dirtyCount = 1;
  list.Record(tiles);
  list.Sort(true);
  std::vector<SDL_Rect> areas;
  list.BackdropChanges(areas);
  EXPECT_EQ(Boxes(areas), Boxes({{16, 16, 16, 16}}));
}

}  // namespace

// What changes on the window since last frame: the old and new boxes of what moved, came or
// went, a changed tile cell, every frame of geometry; nothing for draws that moved last frame
// but stand this one (a tank between its steps); all of it when draws changed places.
TEST_F(DrawListTest, TheWindowChangesOnlyWhereDrawsChanged) {
  const int kShell = 0;
  const SdlDraw ground = OpaqueCopy({0, 0, 640, 480});
  SdlDraw dial = Fill({400, 400, 20, 20});
  dial.kind = SdlDraw::Kind::Geometry;
  const struct {
    const char* frame;
    std::vector<Recorded> draws;
    std::vector<Box> changed;
    bool inPlace = true;
  } frames[] = {
      {"first", {{&kGround, ground}, {&kTank, Fill({100, 100, 40, 40})}}, {{0, 0, 640, 480}}},
      {"tank steps",
       {{&kGround, ground}, {&kTank, Fill({104, 100, 40, 40})}},
       {{100, 100, 44, 40}}},
      {"tank stands", {{&kGround, ground}, {&kTank, Fill({104, 100, 40, 40})}}, {}},
      {"a shell comes, cut to the window",
       {{&kGround, ground}, {&kTank, Fill({104, 100, 40, 40})}, {&kShell, Fill({630, 20, 20, 8})}},
       {{630, 20, 10, 8}}},
      {"the tank goes",
       {{&kGround, ground}, {&kShell, Fill({630, 20, 20, 8})}},
       {{104, 100, 40, 40}}},
      {"geometry",
       {{&kGround, ground}, {&kShell, Fill({630, 20, 20, 8})}, {&kPanel, dial}},
       {{400, 400, 20, 20}}},
      {"geometry again",
       {{&kGround, ground}, {&kShell, Fill({630, 20, 20, 8})}, {&kPanel, dial}},
       {{400, 400, 20, 20}}},
      {"changed places", {{&kShell, Fill({630, 20, 20, 8})}, {&kGround, ground}}, {}, false},
  };
  for (const auto& f : frames) {
    Frame(f.draws);
    std::vector<SDL_Rect> changed;
    EXPECT_EQ(list.WindowChanges(changed), f.inPlace) << f.frame;
    if (f.inPlace) {
      EXPECT_EQ(Boxes(changed), f.changed) << f.frame;
    }
  }

  // A changed cell of a tile layer that otherwise looks as it did.
  SdlDraw tiles = OpaqueCopy({0, 0, 320, 320});
  tiles.kind = SdlDraw::Kind::Tiles;
  Frame({{&kGround, tiles}});
  list.EndFrame();
  list.Begin(640, 480);
  list.DrawingFor(&kGround);
  list.layerBoxes().push_back({16, 16, 16, 16});
  tiles.dirtyCount = 1;
  list.Record(tiles);
  list.Sort(true);
  std::vector<SDL_Rect> changed;
  EXPECT_TRUE(list.WindowChanges(changed));
  EXPECT_EQ(Boxes(changed), Boxes({{16, 16, 16, 16}}));
}
