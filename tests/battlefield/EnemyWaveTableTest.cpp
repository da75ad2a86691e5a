/*
 * Compares the enemy counts and spawn timings per level with values written out by hand, so an
 * accidental edit of the production table shows up as a mismatch. ForLevel gives a result that can
 * be empty, which is how a number outside the table is told apart from a level. The counts are
 * checked level by level first and then as sums, which catches a slip made in both tables alike.
 * Timing depends on the enemy kind and, for kind 1, also on the level.
 */
#include <gtest/gtest.h>

#include "battlefield/EnemyWaveTable.h"
#include "battlefield/LevelCount.h"

// The whole table, written out row by row as the level designers fixed it.
TEST(EnemyWaveTable, EveryLevelHasItsRowAndNoOtherNumberHasOne) {
  struct Expect {
    // Both ends of the range are included, so {1, 5, ...} stands for five levels. k1 to k4 match
    // counts[0] to counts[3].
    int from, to, k1, k2, k3, k4;
  };
  const Expect table[] = {
      {1, 5, 10, 0, 0, 0},    {6, 10, 15, 0, 0, 0},    {11, 15, 14, 1, 0, 0},
      {16, 20, 13, 2, 0, 0},  {21, 25, 14, 0, 0, 1},   {26, 30, 14, 0, 1, 0},
      {31, 31, 15, 2, 0, 3},  {32, 32, 14, 3, 0, 3},   {33, 33, 13, 4, 0, 3},
      {34, 34, 12, 5, 0, 3},  {35, 35, 11, 6, 0, 3},   {36, 36, 15, 1, 4, 0},
      {37, 37, 14, 2, 4, 0},  {38, 38, 13, 3, 4, 0},   {39, 39, 12, 4, 4, 0},
      {40, 40, 11, 5, 4, 0},  {41, 41, 15, 1, 0, 4},   {42, 42, 14, 2, 0, 4},
      {43, 43, 13, 3, 0, 4},  {44, 44, 12, 4, 0, 4},   {45, 45, 11, 5, 0, 4},
      {46, 46, 14, 1, 5, 0},  {47, 47, 13, 2, 5, 0},   {48, 48, 12, 3, 5, 0},
      {49, 49, 11, 4, 5, 0},  {50, 50, 10, 5, 5, 0},   {51, 51, 14, 1, 0, 5},
      {52, 52, 13, 2, 0, 5},  {53, 53, 12, 3, 0, 5},   {54, 54, 11, 4, 0, 5},
      {55, 55, 10, 5, 0, 5},  {56, 56, 15, 3, 1, 1},   {57, 57, 14, 4, 1, 1},
      {58, 58, 13, 5, 1, 1},  {59, 59, 12, 6, 1, 1},   {60, 60, 11, 7, 1, 1},
      {61, 61, 15, 2, 2, 1},  {62, 62, 14, 3, 2, 1},   {63, 63, 13, 4, 2, 1},
      {64, 64, 12, 5, 2, 1},  {65, 65, 11, 6, 2, 1},   {66, 66, 15, 1, 2, 2},
      {67, 67, 14, 2, 2, 2},  {68, 68, 13, 3, 2, 2},   {69, 69, 12, 4, 2, 2},
      {70, 70, 11, 5, 2, 2},  {71, 71, 13, 1, 3, 3},   {72, 72, 12, 2, 3, 3},
      {73, 73, 11, 3, 3, 3},  {74, 74, 10, 4, 3, 3},   {75, 75, 9, 5, 3, 3},
      {76, 76, 11, 1, 4, 4},  {77, 77, 10, 2, 4, 4},   {78, 78, 9, 3, 4, 4},
      {79, 79, 8, 4, 4, 4},   {80, 80, 7, 5, 4, 4},    {81, 81, 9, 1, 5, 5},
      {82, 82, 8, 2, 5, 5},   {83, 83, 7, 3, 5, 5},    {84, 84, 6, 4, 5, 5},
      {85, 85, 5, 5, 5, 5},   {86, 86, 6, 2, 6, 6},    {87, 87, 4, 4, 6, 6},
      {88, 88, 2, 6, 6, 6},   {89, 89, 1, 7, 6, 6},    {90, 90, 0, 8, 6, 6},
      {91, 91, 0, 6, 7, 7},   {92, 92, 0, 4, 8, 8},    {93, 93, 0, 2, 9, 9},
      {94, 94, 0, 0, 10, 10}, {95, 95, 5, 0, 10, 10},  {96, 96, 10, 0, 10, 10},
      {97, 97, 0, 5, 10, 10}, {98, 98, 0, 10, 10, 10}, {99, 99, 10, 10, 10, 10},
  };
  // Goes up once per level visited: six rows of five levels and 69 single ones make 99. Comparing
  // it with kLevelCount makes the test fail if levels are added without a row here.
  int covered = 0;
  for (const Expect& e : table)
    for (int level = e.from; level <= e.to; ++level, ++covered) {
      auto wave = EnemyWaveTable::ForLevel(level);
      // Stops the test on an empty result, because the next line reads through it.
      ASSERT_TRUE(wave) << level;
      EXPECT_EQ(wave->counts, (std::array<int, 4>{e.k1, e.k2, e.k3, e.k4})) << level;
    }
  EXPECT_EQ(covered, kLevelCount);
  // 0 and 100 are the nearest numbers on either side of the valid range.
  for (int level : {-1, 0, 100, 1000}) EXPECT_FALSE(EnemyWaveTable::ForLevel(level)) << level;

  // Totals as the designers summed them.
  EXPECT_EQ(EnemyWaveTable::ForLevel(5)->total(), 10);
  EXPECT_EQ(EnemyWaveTable::ForLevel(30)->total(), 15);
  // From 31 to 94 the mix of kinds changes but the sum stays 20: level 31 has 15 + 2 + 0 + 3 and
  // level 90 has 0 + 8 + 6 + 6.
  for (int level = 31; level <= 94; ++level)
    EXPECT_EQ(EnemyWaveTable::ForLevel(level)->total(), 20);
  EXPECT_EQ(EnemyWaveTable::ForLevel(96)->total(), 30);
  EXPECT_EQ(EnemyWaveTable::ForLevel(99)->total(), 40);
}

TEST(EnemyWaveTable, SpawnTimersByKindAndTheLastBigLevels) {
  struct Expect {
    int kind, level;
    SpawnTiming t;
  };
  // Kind 1 has other timings at 95, 96 and 99 but its usual ones at 97, so a plain "from 95 on"
  // rule would fail here. Equal limits, as in the interval 2 to 2, leave no spread. Kinds 2, 3 and
  // 4 are sampled at the first level where they appear in the table above: 11, 26 and 21.
  const Expect cases[] = {
      {1, 1, {2, 4, 2, 4}},  {1, 95, {3, 6, 2, 2}}, {1, 96, {3, 6, 2, 2}}, {1, 99, {3, 6, 2, 2}},
      {1, 97, {2, 4, 2, 4}}, {2, 11, {3, 5, 4, 5}}, {3, 26, {4, 6, 7, 8}}, {4, 21, {6, 8, 6, 8}},
  };
  for (const Expect& e : cases) {
    // Kinds are numbered from 1 here, while the counts array starts at 0.
    SpawnTiming t = EnemyWaveTable::Timing(e.kind, e.level);
    EXPECT_EQ(t.firstMin, e.t.firstMin) << e.kind << "/" << e.level;
    EXPECT_EQ(t.firstMax, e.t.firstMax) << e.kind << "/" << e.level;
    EXPECT_EQ(t.intervalMin, e.t.intervalMin) << e.kind << "/" << e.level;
    EXPECT_EQ(t.intervalMax, e.t.intervalMax) << e.kind << "/" << e.level;
  }
}
