/*
 * Runs eg::ValidUtf8 over a table of inputs and compares each result with the exact bytes
 * expected.
 */
#include <gtest/gtest.h>

#include "engine/Utf8.h"

namespace {

TEST(Utf8, ValidTextIsKeptAndEachBadByteReplaced) {
  const std::string bad = "\xEF\xBF\xBD";
  // Replacement goes by byte, not by sequence: E2 82 before "x" gives two marks, and the "x" that
  // interrupts it survives.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x80", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x80"},
      {"A\xFF", "A" + bad},
      {"\x80\xBF", bad + bad},                      // continuations alone
      {"\xC0\x80", bad + bad},                      // overlong NUL
      {"\xE0\x80\x80", bad + bad + bad},            // overlong
      {"\xED\xA0\x80", bad + bad + bad},            // a surrogate
      {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // past U+10FFFF
      {"\xE2\x82", bad + bad},                      // cut short
      {"\xE2\x82x", bad + bad + "x"},
  };
  // On failure the raw input is printed, malformed bytes included.
  for (const auto& [text, shown] : cases) EXPECT_EQ(eg::ValidUtf8(text), shown) << text;
}

}  // namespace
