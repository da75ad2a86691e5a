// The script reader: every kind of input, and a line number for every fault.

#include <gtest/gtest.h>

#include <string>

#include "app/InputScript.h"

namespace {

// The lines are out of order on purpose: times 2.5, 1, 1, 0, 3, 4 must come back as 0, 1, 1, 2.5,
// 3, 4. The text also holds a blank line, a carriage return before a line break and a last line
// with no break at all.
TEST(InputScript, ReadsEachKindInTimeOrder) {
  const auto script = ReadInputScript(
      "{\"at\": 2.5, \"click\": \"level:12\"}\n"
      "\n"
      "{\"at\": 1, \"key\": \"Enter\", \"down\": true}\r\n"
      "{\"at\": 1, \"key\": \"LeftArrow\", \"down\": false}\n"
      "{\"at\": 0, \"pointer\": [-100.5, 20], \"down\": true}\n"
      "{\"at\": 3, \"pointer\": [5, 6]}\n"
      "{\"at\": 4, \"joystick\": [-1, 0.25]}");
  ASSERT_TRUE(script.ok()) << script.error();
  const auto& in = script.value();
  // Seven lines, one of them blank, make six inputs.
  ASSERT_EQ(in.size(), 6u);
  EXPECT_EQ(in[0].kind, ScriptInput::Kind::Pointer);
  EXPECT_EQ(in[0].point, (eg::Vector2{-100.5f, 20}));
  // Two flags are needed because a pointer line may leave "down" out: that is a move, which
  // differs from a release with "down" false.
  EXPECT_TRUE(in[0].hasDown && in[0].down);
  // Lines of one time keep their order.
  EXPECT_EQ(in[1].key, eg::Key::Enter);
  EXPECT_EQ(in[1].line, 3);
  EXPECT_EQ(in[2].key, eg::Key::LeftArrow);
  EXPECT_FALSE(in[2].down);
  EXPECT_EQ(in[3].widget, "level:12");
  EXPECT_EQ(in[3].line, 1);
  EXPECT_FALSE(in[4].hasDown);  // a move
  EXPECT_EQ(in[5].kind, ScriptInput::Kind::Joystick);
  EXPECT_EQ(in[5].point, (eg::Vector2{-1, 0.25f}));
}

// One fault per case, each placed in an otherwise good script. A single bad line must reject the
// whole script, even with a good line after it.
TEST(InputScript, AFaultyLineIsNamedByItsNumber) {
  struct Case {
    const char* line;
    const char* says;
  };
  // The second text is a fragment of the message, so the wording around it may change. Some cases
  // sit just past a limit: levels 0 and 100 lie on either side of 1 to 99, and 1e39 is a valid
  // JSON number but too large for a float, which ends near 3.4e38. A misspelt field such as "dwon"
  // must be reported, not ignored.
  const Case cases[] = {
      {"{\"at\": 1, \"click\": \"btnStart\"", "not JSON"},
      {"[1, 2]", "must be a JSON object"},
      {"{\"click\": \"btnStart\"}", "needs \"at\""},
      {"{\"at\": -1, \"click\": \"btnStart\"}", "0 or more"},
      {"{\"at\": \"soon\", \"click\": \"btnStart\"}", "number of seconds"},
      {"{\"at\": 1}", "needs one of"},
      {"{\"at\": 1, \"click\": \"a\", \"key\": \"Space\", \"down\": true}", "has both"},
      {"{\"at\": 1, \"click\": \"\"}", "must name a widget"},
      {"{\"at\": 1, \"click\": 7}", "must name a widget"},
      {"{\"at\": 1, \"click\": \"level:0\"}", "N from 1 to 99"},
      {"{\"at\": 1, \"click\": \"level:100\"}", "N from 1 to 99"},
      {"{\"at\": 1, \"click\": \"level:x\"}", "N from 1 to 99"},
      {"{\"at\": 1, \"key\": \"Tab\", \"down\": true}", "unknown key \"Tab\""},
      {"{\"at\": 1, \"key\": \"Space\"}", "needs \"down\""},
      {"{\"at\": 1, \"key\": \"Space\", \"down\": 1}", "true or false"},
      {"{\"at\": 1, \"pointer\": [1], \"down\": true}", "pair of numbers"},
      {"{\"at\": 1, \"pointer\": [1, \"2\"]}", "pair of numbers"},
      {"{\"at\": 1, \"pointer\": [1e39, 0]}", "pair of numbers"},
      {"{\"at\": 1, \"joystick\": [1.5, 0]}", "in [-1, 1]"},
      {"{\"at\": 1, \"joystick\": [0, 0], \"down\": true}", "unexpected field \"down\""},
      {"{\"at\": 1, \"click\": \"btnStart\", \"dwon\": true}", "unexpected field \"dwon\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A good line and a blank one before it: the count is of lines, not of inputs.
    const auto script = ReadInputScript(std::string("{\"at\": 0, \"click\": \"btnStart\"}\n\n") +
                                        c.line + "\n{\"at\": 9, \"click\": \"btnStart\"}\n");
    // Fatal, so the error is read only from a script that was refused.
    ASSERT_FALSE(script.ok());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The good line is 1, the blank one 2 and the faulty one 3.
    EXPECT_EQ(script.error().rfind("line 3: ", 0), 0u) << script.error();
    EXPECT_NE(script.error().find(c.says), std::string::npos) << script.error();
  }
}

}  // namespace
