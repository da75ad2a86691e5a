/*
 * Draws from two generators with the same seed and one with another, checking that equal seeds
 * stay in step and that Value and both Range forms keep their bounds.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"

TEST(Random, SameSeedSameNumbersAndTheThreeFormsKeepTheirBounds) {
  eg::Random a(7), b(7), c(8);
  bool differs = false;
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 20000; ++i) {
    float v = a.Value();
    EXPECT_EQ(v, b.Value());
    differs |= v != c.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // The draws of a are repeated on b so that the next Value comparison meets both sequences at
    // the same position.
    float r = a.Range(-2.0f, 3.0f);
    (void)b.Range(-2.0f, 3.0f);
    ASSERT_GE(r, -2.0f);
    ASSERT_LE(r, 3.0f);
    int n = a.Range(1, 4);
    (void)b.Range(1, 4);
    ASSERT_GE(n, 1);
    ASSERT_LT(n, 4);
    sawMin |= n == 1;
    sawMaxMinusOne |= n == 3;
  }
  EXPECT_TRUE(differs);
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(a.Range(5, 5), 5);  // empty range gives its lower bound
  EXPECT_EQ(a.Range(5, 2), 5);
}
