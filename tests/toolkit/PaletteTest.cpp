/*
 * Compares the constants of LightColors and DarkColors with a hand-written table. Scheme gathers
 * one palette's members into rows, and CheckScheme holds them against the expected rows by
 * position, then checks the single colours and the alpha helpers. Both palettes go through the
 * same template, so a shared colour has to agree in both; what is particular to one of them is
 * checked separately at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolkit/DarkColors.h"
#include "toolkit/LightColors.h"

namespace {

using eg::Color;

// One row of the scheme, used for the values read from a palette as well as for the expected ones.
struct Entry {
  const char* name;
  Color base, light, dark;
};

// The values as the palette's users expect them, written out rather than computed.
template <class P>
std::vector<Entry> Scheme() {
  // Rows are matched with kExpected by index, so a colour added here needs its row at the same
  // place there. The members are named one by one because C++ cannot look them up from a string.
  return {
      {"gray", P::gray, P::light_gray, P::dark_gray},
      {"grey", P::grey, P::light_grey, P::dark_grey},
      {"red", P::red, P::light_red, P::dark_red},
      {"carrot", P::carrot, P::light_carrot, P::dark_carrot},
      {"orange", P::orange, P::light_orange, P::dark_orange},
      {"ease_yellow", P::ease_yellow, P::light_ease_yellow, P::dark_ease_yellow},
      {"yellow", P::yellow, P::light_yellow, P::dark_yellow},
      {"banana_green", P::banana_green, P::light_banana_green, P::dark_banana_green},
      {"green", P::green, P::light_green, P::dark_green},
      {"cyan", P::cyan, P::light_cyan, P::dark_cyan},
      {"cloud_blue", P::cloud_blue, P::light_cloud_blue, P::dark_cloud_blue},
      {"pale_blue", P::pale_blue, P::light_pale_blue, P::dark_pale_blue},
      {"blue", P::blue, P::light_blue, P::dark_blue},
      {"violet", P::violet, P::light_violet, P::dark_violet},
      {"purple", P::purple, P::light_purple, P::dark_purple},
      {"magenta", P::magenta, P::light_magenta, P::dark_magenta},
      {"rose", P::rose, P::light_rose, P::dark_rose},
  };
}

// In most rows light lies halfway from the base to white and dark is half the base: orange's green
// channel 0.5 becomes 0.75 and 0.25. Two rows differ. The light carrot equals its base, and the
// shades of yellow follow from a pure {1, 1, 0} rather than from the base listed.
const Entry kExpected[] = {
    {"gray", {0.5f, 0.5f, 0.5f}, {0.75f, 0.75f, 0.75f}, {0.25f, 0.25f, 0.25f}},
    {"grey", {0.5f, 0.5f, 0.5f}, {0.75f, 0.75f, 0.75f}, {0.25f, 0.25f, 0.25f}},
    {"red", {1, 0, 0}, {1, 0.5f, 0.5f}, {0.5f, 0, 0}},
    {"carrot", {1, 0.25f, 0}, {1, 0.25f, 0}, {0.5f, 0.125f, 0}},
    {"orange", {1, 0.5f, 0}, {1, 0.75f, 0.5f}, {0.5f, 0.25f, 0}},
    {"ease_yellow", {1, 0.75f, 0}, {1, 0.875f, 0.5f}, {0.5f, 0.375f, 0}},
    {"yellow", {1, 0.92156863f, 0.015686275f}, {1, 1, 0.5f}, {0.5f, 0.5f, 0}},
    {"banana_green", {0.75f, 1, 0}, {0.875f, 1, 0.5f}, {0.375f, 0.5f, 0}},
    {"green", {0, 1, 0}, {0.5f, 1, 0.5f}, {0, 0.5f, 0}},
    {"cyan", {0, 1, 1}, {0.5f, 1, 1}, {0, 0.5f, 0.5f}},
    {"cloud_blue", {0, 0.75f, 1}, {0.5f, 0.875f, 1}, {0, 0.375f, 0.5f}},
    {"pale_blue", {0, 0.375f, 1}, {0.5f, 0.6875f, 1}, {0, 0.1875f, 0.5f}},
    {"blue", {0, 0, 1}, {0.5f, 0.5f, 1}, {0, 0, 0.5f}},
    {"violet", {0.5f, 0, 1}, {0.75f, 0.5f, 1}, {0.25f, 0, 0.5f}},
    {"purple", {0.75f, 0, 1}, {0.875f, 0.5f, 1}, {0.375f, 0, 0.5f}},
    {"magenta", {1, 0, 1}, {1, 0.5f, 1}, {0.5f, 0, 0.5f}},
    {"rose", {1, 0, 0.5f}, {1, 0.5f, 0.75f}, {0.5f, 0, 0.25f}},
};

// Text for failure messages. std::to_string prints six decimals, so two colours that differ by
// less can look the same in a message and still be unequal.
std::string Show(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
         ", " + std::to_string(c.a) + ")";
}

// P is a palette class with static members; `palette` is its name for the messages.
template <class P>
void CheckScheme(const char* palette) {
  const std::vector<Entry> actual = Scheme<P>();
  // Has to stop the check on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(actual.size(), std::size(kExpected));
  for (size_t i = 0; i < actual.size(); ++i) {
    const Entry& a = actual[i];
    const Entry& e = kExpected[i];
    // Compared exactly, without a tolerance: the halves, quarters and eighths of the scheme are
    // exact in binary. The name printed is the expected row's, so a swapped row appears as a wrong
    // colour under that name.
    EXPECT_TRUE(a.base == e.base) << palette << " " << e.name << " " << Show(a.base);
    EXPECT_TRUE(a.light == e.light) << palette << " light_" << e.name << " " << Show(a.light);
    EXPECT_TRUE(a.dark == e.dark) << palette << " dark_" << e.name << " " << Show(a.dark);
  }
  EXPECT_TRUE(P::brown == Color(0.375f, 0.1875f, 0)) << palette;
  EXPECT_TRUE(P::pale_green == Color(0, 1, 0.5f)) << palette;
  EXPECT_TRUE(P::dark_pale_green == Color(0, 0.5f, 0.25f)) << palette;
  // An alias, checked against the other member so that the two cannot drift apart.
  EXPECT_TRUE(P::ice == P::dark_cloud_blue) << palette;
  EXPECT_TRUE(P::black == Color(0, 0, 0, 1)) << palette;
  EXPECT_TRUE(P::clear == Color(0, 0, 0, 0)) << palette;
  EXPECT_TRUE(P::white == Color(1, 1, 1, 1)) << palette;
  // Four different channels, so a helper that swapped or dropped one would be noticed. The helpers
  // replace the alpha of 0.8 and leave red, green and blue as they are.
  const Color c{0.2f, 0.4f, 0.6f, 0.8f};
  EXPECT_TRUE(P::AlphaZero(c) == Color(0.2f, 0.4f, 0.6f, 0)) << palette;
  EXPECT_TRUE(P::AlphaHalf(c) == Color(0.2f, 0.4f, 0.6f, 0.5f)) << palette;
  EXPECT_TRUE(P::AlphaMax(c) == Color(0.2f, 0.4f, 0.6f, 1)) << palette;
  EXPECT_TRUE(P::Alpha(c, 0.3f) == Color(0.2f, 0.4f, 0.6f, 0.3f)) << palette;
}

TEST(Palette, BothPalettesFollowTheScheme) {
  CheckScheme<LightColors>("LightColors");
  CheckScheme<DarkColors>("DarkColors");
}

// alpha_zero is transparent in both palettes but white in one and black in the other, which
// matters when a fade blends the colour channels too. The alpha_max and alpha_half members of
// DarkColors are opaque: their alpha is 1, and what varies is the brightness.
TEST(Palette, Differences) {
  EXPECT_TRUE(LightColors::alpha_zero == Color(1, 1, 1, 0));
  EXPECT_TRUE(DarkColors::alpha_zero == Color(0, 0, 0, 0));
  EXPECT_TRUE(LightColors::pink == LightColors::magenta);
  EXPECT_TRUE(LightColors::light_pink == LightColors::light_magenta);
  EXPECT_TRUE(LightColors::dark_pink == LightColors::dark_magenta);
  EXPECT_TRUE(DarkColors::alpha_max1 == Color(0.35f, 0.35f, 0.35f, 1));
  EXPECT_TRUE(DarkColors::alpha_max2 == Color(0.2f, 0.2f, 0.2f, 1));
  EXPECT_TRUE(DarkColors::alpha_max3 == Color(1, 1, 1, 1));
  EXPECT_TRUE(DarkColors::alpha_half == Color(0.4f, 0.4f, 0.4f, 1));
  EXPECT_TRUE(DarkColors::dark_white == Color(0.4f, 0.4f, 0.4f, 1));
  // Written as channel / 255.0f so that the float division gives the same bits as the exact
  // comparison needs.
  EXPECT_TRUE(DarkColors::beige == Color(249 / 255.0f, 228 / 255.0f, 183 / 255.0f, 1));
}

}  // namespace
