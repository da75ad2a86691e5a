// The script reader: every kind of input, and a line number for every fault.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "app/InputScript.h"
#include "app/JsonLinesFile.h"
#include "support/TempDir.h"

namespace {

TEST(InputScript, ReadsEachKindInTimeOrder) {
  // The lines are out of time order on purpose, and mix in a blank line, a CRLF ending and a last
  // line without a newline.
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
  // Seven lines give six inputs, as the blank one yields none.
  ASSERT_EQ(in.size(), 6u);
  EXPECT_EQ(in[0].kind, ScriptInput::Kind::Pointer);
  EXPECT_EQ(in[0].point, (eg::Vector2{-100.5f, 20}));
  EXPECT_TRUE(in[0].hasDown && in[0].down);
  // Lines of one time keep their order.
  EXPECT_EQ(in[1].key, eg::Key::Enter);
  EXPECT_EQ(in[1].line, 3);
  EXPECT_EQ(in[2].key, eg::Key::LeftArrow);
  EXPECT_FALSE(in[2].down);
  EXPECT_EQ(in[3].widget, "level:12");
  // The click at 2.5 comes first in the text but fourth in time; sorting leaves its source line
  // number unchanged.
  EXPECT_EQ(in[3].line, 1);
  EXPECT_FALSE(in[4].hasDown);  // a move
  EXPECT_EQ(in[5].kind, ScriptInput::Kind::Joystick);
  EXPECT_EQ(in[5].point, (eg::Vector2{-1, 0.25f}));
}

TEST(InputScript, AFaultyLineIsNamedByItsNumber) {
  using namespace std::string_literals;
  // The line is a std::string, not a char pointer, so that the row with an embedded NUL keeps the
  // bytes after it.
  struct Case {
    std::string line;
    // A fragment the error message must contain, not the whole message.
    const char* says;
  };
  // Several rows sit just past a boundary. 70000 characters exceed 64 KB (65536), and level:0 and
  // level:100 lie on either side of the accepted range. level:07 and level:+7 would be in range as
  // numbers, so it is their spelling that is refused. 1e39 is a valid double but too large for a
  // float, whose maximum is about 3.4e38.
  const Case cases[] = {
      {"{\"at\": 1, \"click\": \"btnStart\"", "not JSON"},
      {"[1, 2]", "must be a JSON object"},
      {"{\"click\": \"btnStart\"}", "needs \"at\""},
      {"{\"at\": -1, \"click\": \"btnStart\"}", "from 0 to 1000000"},
      {"{\"at\": 1e300, \"click\": \"btnStart\"}", "from 0 to 1000000"},
      {"{\"at\": 9e15, \"click\": \"btnStart\"}", "from 0 to 1000000"},
      {"{\"at\": 1, \"click\": \"btnStart\"}\0{\"at\": 2}"s, "NUL byte"},
      {"{\"at\": 1, \"click\": \"" + std::string(70000, 'x') + "\"}", "longer than 64 KB"},
      {"{\"at\": \"soon\", \"click\": \"btnStart\"}", "number of seconds"},
      {"{\"at\": 1}", "needs one of"},
      {"{\"at\": 1, \"click\": \"a\", \"key\": \"Space\", \"down\": true}", "has both"},
      {"{\"at\": 1, \"click\": \"\"}", "must name a widget"},
      {"{\"at\": 1, \"click\": 7}", "must name a widget"},
      {"{\"at\": 1, \"click\": \"level:0\"}", "N from 1 to 99"},
      {"{\"at\": 1, \"click\": \"level:100\"}", "N from 1 to 99"},
      {"{\"at\": 1, \"click\": \"level:x\"}", "N from 1 to 99"},
      {"{\"at\": 1, \"click\": \"level:07\"}", "N from 1 to 99"},
      {"{\"at\": 1, \"click\": \"level:+7\"}", "N from 1 to 99"},
      {"{\"at\": 1, \"key\": \"Tab\", \"down\": true}", "unknown key \"Tab\""},
      {"{\"at\": 1, \"key\": \"Space\"}", "needs \"down\""},
      {"{\"at\": 1, \"key\": \"Space\", \"down\": 1}", "true or false"},
      {"{\"at\": 1, \"pointer\": [1], \"down\": true}", "pair of numbers"},
      {"{\"at\": 1, \"pointer\": [1, \"2\"]}", "pair of numbers"},
      {"{\"at\": 1, \"pointer\": [1e39, 0]}", "pair of numbers"},
      {"{\"at\": 1, \"joystick\": [1.5, 0]}", "in [-1, 1]"},
      {"{\"at\": 1, \"joystick\": [0, 0], \"down\": true}", "unexpected field \"down\""},
      {"{\"at\": 1, \"click\": \"btnStart\", \"dwon\": true}", "unexpected field \"dwon\""},
      {"{\"at\": 1, \"click\": \"btnStart\", \"player\": 2}", "unexpected field \"player\""},
      {"{\"at\": 1, \"key\": \"Up\", \"down\": true, \"player\": 3}", "must be 1 or 2"},
      {"{\"at\": 1, \"key\": \"W\", \"down\": true, \"player\": 2}", "player 2 has no key"},
  };
  for (const Case& c : cases) {
    // Cut to 80 characters so that the 70000-character row does not flood a failure report.
    SCOPED_TRACE(c.line.substr(0, 80));
    // A good line and a blank one before it: the count is of lines, not of inputs.
    const auto script = ReadInputScript(std::string("{\"at\": 0, \"click\": \"btnStart\"}\n\n") +
                                        c.line + "\n{\"at\": 9, \"click\": \"btnStart\"}\n");
    // The faulty line stands between good ones, so this also shows that one fault fails the whole
    // script instead of being skipped.
    ASSERT_FALSE(script.ok());
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(script.error().rfind("line 3: ", 0), 0u) << script.error();
    EXPECT_NE(script.error().find(c.says), std::string::npos) << script.error();
  }
}

// What is not a regular file, or is too long, is refused before a byte of it is kept.
TEST(InputScript, OnlyABoundedRegularFileIsRead) {
  TempDir dir;
  const auto big = dir.path() / "big.jsonl";
  // The file has to exist before resize_file can change its length.
  std::ofstream(big).close();
  std::filesystem::resize_file(big, JsonLinesFile::kMaxBytes + 1);  // sparse: costs nothing
  // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
  // reader that simply opened it would hang the test.
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // /dev/zero never reaches an end, so reading until end of file would not finish. The directory
  // and the FIFO cover other kinds of path, the big file is one byte over the limit, and the last
  // path does not exist.
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {"/dev/zero", "is not a regular file"}, {dir.path(), "is not a regular file"},
      {fifo, "is not a regular file"},        {big, "is longer than 64 MB"},
      {dir.path() / "none", "cannot read"},
  };
  for (const auto& [file, says] : cases) {
    SCOPED_TRACE(file);
    const auto text = JsonLinesFile::Read(file);
    ASSERT_FALSE(text.ok());
    EXPECT_NE(text.error().find(says), std::string::npos) << text.error();
  }
  const auto small = dir.path() / "small.jsonl";
  std::ofstream(small) << "{\"at\": 1, \"click\": \"btnStart\"}\n";
  // The counterpart to the refusals: an ordinary file comes back unchanged, final newline
  // included.
  EXPECT_EQ(JsonLinesFile::Read(small).value(), "{\"at\": 1, \"click\": \"btnStart\"}\n");
}

TEST(InputScript, PlayerTwoLinesNameTheSecondSetOfKeys) {
  // The first three lines share time 1 and so keep their order, which lets the checks below index
  // them by line. Up appears for both players to show that the player field alone selects the key:
  // SecondUp for 2, UpArrow for 1.
  const auto script = ReadInputScript(
      "{\"at\": 1, \"key\": \"Up\", \"down\": true, \"player\": 2}\n"
      "{\"at\": 1, \"key\": \"Enter\", \"down\": true, \"player\": 2}\n"
      "{\"at\": 1, \"key\": \"Up\", \"down\": true, \"player\": 1}\n"
      "{\"at\": 2, \"joystick\": [0.2, -1], \"player\": 2}");
  ASSERT_TRUE(script.ok()) << script.error();
  const auto& in = script.value();
  ASSERT_EQ(in.size(), 4u);
  EXPECT_EQ(in[0].key, eg::Key::SecondUp);
  EXPECT_EQ(in[1].key, eg::Key::SecondFire);
  EXPECT_EQ(in[2].key, eg::Key::UpArrow);
  // A joystick line has no key to translate, so the player number itself must reach the input.
  EXPECT_EQ(in[3].player, 2);
}

}  // namespace
