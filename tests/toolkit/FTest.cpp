/*
 * Pins down the F helpers that work without a scene: rounding, text, vectors, index stepping, a
 * two-way switch and the removal of null entries. Most tests run a table of inputs against
 * expected results. Misuse is not an error that stops the program: the helper logs a line and
 * returns a fallback, so those tests hold an eg::LogCapture and compare the exact lines as well as
 * the result.
 */
#include "toolkit/F.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"

namespace {

// Round takes ties to the even neighbour: 2.5 gives 2, 3.5 gives 4. Rounddown and Roundup go
// towards minus and plus infinity, not towards or away from zero, so -0.1 goes down to -1 and up
// to 0.
TEST(FRounding, IntForms) {
  struct Case {
    float num;
    int down, up, nearest;
  };
  const Case cases[] = {
      {2.5f, 2, 3, 2}, {3.5f, 3, 4, 4},   {-2.5f, -3, -2, -2},
      {1.2f, 1, 2, 1}, {-0.1f, -1, 0, 0}, {7, 7, 7, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(F::Rounddown(c.num), c.down) << c.num;
    EXPECT_EQ(F::Roundup(c.num), c.up) << c.num;
    EXPECT_EQ(F::Round(c.num), c.nearest) << c.num;
  }
}

// The second argument is the number of decimals, and a negative one rounds to tens, hundreds and
// so on: with -2, 1234.5 is 12.345 hundreds and goes down to 1200. Negative numbers still round
// down away from zero, -1.21 to -1.3.
TEST(FRounding, DigitForms) {
  EXPECT_FLOAT_EQ(F::Round(1.25f, 1), 1.2f);  // half to even
  EXPECT_FLOAT_EQ(F::Round(1.35f, 1), 1.4f);
  EXPECT_FLOAT_EQ(F::Roundup(1.21f, 1), 1.3f);
  EXPECT_FLOAT_EQ(F::Rounddown(-1.21f, 1), -1.3f);
  EXPECT_FLOAT_EQ(F::Rounddown(1234.5f, -2), 1200);
  EXPECT_FLOAT_EQ(F::Roundup(1201, -2), 1300);
}

// Converting such a float to int directly is undefined in C++, so the result is held at the
// nearest limit, and not-a-number becomes 0. Each call logs one line under its own name.
TEST(FRounding, IntFormsSaturateOutsideTheIntRange) {
  eg::LogCapture log;
  EXPECT_EQ(F::Roundup(3e9f), std::numeric_limits<int>::max());
  EXPECT_EQ(F::Rounddown(-3e9f), std::numeric_limits<int>::min());
  EXPECT_EQ(F::Round(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Roundup: value outside the int range",
                                                   "Rounddown: value outside the int range",
                                                   "Round: not a number"}));
}

// 100000 guards against a comma before a full leading group. The smallest int has no positive
// counterpart, so its sign cannot be dropped by negating it as an int.
TEST(FText, AddComma) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {-1234567, "-1,234,567"},
      {100000, "100,000"},
      {std::numeric_limits<int>::min(), "-2,147,483,648"},
  };
  for (auto [num, text] : cases) EXPECT_EQ(F::AddComma(num), text) << num;
}

// The arguments of Mid are the start index, counted from 0, and the maximum length. A maximum that
// covers the whole text wins over the start, so Mid("abc", 2, 3) returns everything and not "c".
TEST(FText, LeftAndMid) {
  EXPECT_EQ(F::Left("abc", 5), "abc");
  EXPECT_EQ(F::Left("abcdef", 2), "ab");
  EXPECT_EQ(F::Left("", 2), "");
  EXPECT_EQ(F::Mid("abcdef", 2, 3), "cde");
  EXPECT_EQ(F::Mid("abc", 2, 3), "abc");  // maxLength covers the whole text
  EXPECT_EQ(F::Mid("", 4, 1), "");
}

// A range that runs past the end gives what is there: from index 4 of six characters, three were
// asked for and "ef" is left. A start beyond the text or a negative argument gives an empty text.
TEST(FText, MisuseIsLoggedAndRecovered) {
  eg::LogCapture log;
  EXPECT_EQ(F::Mid("abcdef", 4, 3), "ef");
  EXPECT_EQ(F::Mid("abcdef", 9, 2), "");
  EXPECT_EQ(F::Mid("abcdef", -1, 2), "");
  EXPECT_EQ(F::Left("abc", -1), "");
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"Mid: past the end", "Mid: past the end",
                                      "Mid: negative argument", "Left: maxLength < 0"}));
}

// Angles are in degrees, counter-clockwise from the positive x axis, and a rotation's angle is its
// z. The flag of the perpendicular picks the clockwise side when true. CalculateVector of two
// points is the first minus the second.
TEST(FVectors, DirectionsAndAngles) {
  using eg::Rotation;
  using eg::Vector2;
  EXPECT_EQ(F::ReverseVectorX({2, 3}), Vector2(-2, 3));
  EXPECT_EQ(F::CalculatePerpendicularVector({1, 0}, true), Vector2(0, -1));
  EXPECT_EQ(F::CalculatePerpendicularVector({1, 0}, false), Vector2(0, 1));
  EXPECT_EQ(F::CalculateVector(Vector2{3, 4}, Vector2{1, 1}), Vector2(2, 3));

  const Vector2 up = F::CalculateVector(90.0f);
  // Sine and cosine of a float angle leave a small residue, so these are compared with a
  // tolerance.
  EXPECT_NEAR(up.x, 0, 1e-6f);
  EXPECT_NEAR(up.y, 1, 1e-6f);
  const Vector2 left = F::CalculateVector(Rotation::Euler(0, 0, 180));
  EXPECT_NEAR(left.x, -1, 1e-6f);
  EXPECT_NEAR(left.y, 0, 1e-6f);

  EXPECT_FLOAT_EQ(F::CalculateAngle(Vector2{0, 1}), 90);
  EXPECT_FLOAT_EQ(F::CalculateAngle(Vector2{-1, -1}), -135);
  EXPECT_FLOAT_EQ(F::CalculateAngle(Rotation::Euler(0, 0, 30)), 30);
  EXPECT_FLOAT_EQ(F::CalculateRotation(Vector2{0, -2}).euler.z, -90);
  EXPECT_EQ(F::CalculateRotation(45.0f), Rotation::Euler(0, 0, 45));
  // Only z is replaced; the tilt about x and y is kept.
  EXPECT_EQ(F::CalculateRotation(Rotation::Euler(10, 20, 30), 45), Rotation::Euler(10, 20, 45));
}

TEST(FIndex, Stepping) {
  struct Case {
    const char* what;
    // Lets the three stepping functions share one table, since they have the same signature.
    int (*step)(int, int);
    int index, count, expected;
    const char* logLine;  // nullptr: nothing logged
  };
  // NextIndex and PrevIndex move by one, and an index outside the range they check is logged and
  // sent to the first or last entry. Index wraps by any distance without a message: -11 in 5
  // leaves a remainder of -1, and adding 5 gives 4. A count of 0 has no valid index, so it logs
  // and returns 0.
  const Case cases[] = {
      {"next", F::NextIndex, 2, 5, 3, nullptr},
      {"next", F::NextIndex, 4, 5, 0, nullptr},
      {"next", F::NextIndex, 5, 5, 0, "NextIndex: index == count"},
      {"next", F::NextIndex, 6, 5, 0, "NextIndex: index > count"},
      {"next", F::NextIndex, -1, 5, 0, "NextIndex: index < 0"},
      {"prev", F::PrevIndex, 0, 5, 4, nullptr},
      {"prev", F::PrevIndex, 3, 5, 2, nullptr},
      {"prev", F::PrevIndex, 9, 5, 8, nullptr},  // no upper check
      {"prev", F::PrevIndex, -1, 5, 4, "PrevIndex: index <= -1"},
      {"wrap", F::Index, -1, 5, 4, nullptr},
      {"wrap", F::Index, 7, 5, 2, nullptr},
      {"wrap", F::Index, 5, 5, 0, nullptr},
      {"wrap", F::Index, -11, 5, 4, nullptr},
      // Where a float modulo rounds: to count itself, or off by a step.
      {"wrap", F::Index, -1, 100000000, 99999999, nullptr},
      {"wrap", F::Index, 16777217, 16777216, 1, nullptr},
      {"wrap", F::Index, 2147483647, 7, 1, nullptr},
      {"wrap", F::Index, -2147483647 - 1, 5, 2, nullptr},
      {"wrap", F::Index, 3, 0, 0, "Index: count <= 0"},
  };
  for (const Case& c : cases) {
    // A new capture per row keeps the lines of one case out of the next.
    eg::LogCapture log;
    EXPECT_EQ(c.step(c.index, c.count), c.expected) << c.what << " " << c.index;
    const std::vector<std::string> expectedLog =
        c.logLine ? std::vector<std::string>{c.logLine} : std::vector<std::string>{};
    EXPECT_EQ(log.lines(), expectedLog) << c.what << " " << c.index;
  }
}

// The checks are not exclusive, so one call can log two lines, in this order. The result -4 is
// count - 1.
TEST(FIndex, PrevIndexWithNegativeCountLogsEveryMatchingLine) {
  eg::LogCapture log;
  EXPECT_EQ(F::PrevIndex(-3, -3), -4);
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"PrevIndex: index == count", "PrevIndex: index <= -1"}));
}

// Afterwards exactly one of the two is on. If both were equal, the side that was not last wins:
// with both on and lastIsA true, b stays on. If a alone is on, lastIsA becomes true; if b alone is
// on, lastIsA keeps its value.
TEST(FSwitcher, TwoBoolSwitcher) {
  struct State {
    bool a, b, lastIsA;
    bool operator==(const State&) const = default;
  };
  const std::pair<State, State> cases[] = {
      {{false, false, false}, {true, false, true}}, {{true, true, true}, {false, true, false}},
      {{true, true, false}, {true, false, true}},   {{true, false, false}, {true, false, true}},
      {{true, false, true}, {true, false, true}},   {{false, true, true}, {false, true, true}},
      {{false, true, false}, {false, true, false}},
  };
  for (auto [before, after] : cases) {
    State s = before;
    F::TwoBoolSwitcher(s.a, s.b, s.lastIsA);
    EXPECT_TRUE(s == after) << before.a << before.b << before.lastIsA;
  }
}

TEST(FClearNull, RemovesEmptyEntriesInOrder) {
  int one = 1, two = 2;
  std::vector<int*> pointers{nullptr, &one, nullptr, &two, nullptr};
  F::ClearNull(&pointers);
  EXPECT_EQ(pointers, (std::vector<int*>{&one, &two}));

  struct Thing : eg::Object {};
  auto kept = std::make_unique<Thing>();
  auto gone = std::make_unique<Thing>();
  std::vector<eg::Ref<Thing>> handles{gone.get(), kept.get(), {}, gone.get()};
  // The handles were stored while the object lived, so two entries now expire in place and must be
  // removed like the empty one.
  gone.reset();  // its handles now report no object
  F::ClearNull(&handles);
  ASSERT_EQ(handles.size(), 1u);
  EXPECT_EQ(handles[0].Get(), kept.get());

  // A null list is accepted. The cast supplies the element type, which a bare nullptr cannot.
  F::ClearNull(static_cast<std::vector<int*>*>(nullptr));
}

}  // namespace
