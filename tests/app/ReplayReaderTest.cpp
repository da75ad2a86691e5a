#include <gtest/gtest.h>

#include <string>

#include "app/ReplayReader.h"

namespace {

// The score is 2^53 + 1, which a double cannot hold, so a detour through floating point would show
// as a different number. The settings hold one integer, one float and one string; 0.75 is exact in
// binary and can be compared with plain equality.
const std::string kHeader =
    R"({"replay": 2, "version": "9.9", "seed": 7, "size": [800, 600], "start": {"settings": )"
    R"({"Sound": 1, "Sensitivity": 0.75, "ADD_LEVEL": "x"}, "level": 3, "autoplay": true, )"
    R"("profile": {"player": "player-1", "name": "Ann"}, "scores": [{"board": "b", )"
    R"("player": "player-2", "name": "Bo", "score": 9007199254740993, "seq": 4}]}})"
    "\n";

TEST(ReplayReader, ReadsTheHeaderTheFramesAndTheScriptLinesInPlace) {
  const std::string text = kHeader +
                           R"({"frame": 0, "dt": 0.02}
{"frame": 0, "key": "Space", "down": true}
{"at": 0.5, "click": "btnStart"}

{"frame": 2, "pixel": [10.5, 20], "down": true}
{"frame": 2, "touches": [[0, 1, 2, "began"], [1, 3, 4, "moved"]]}
{"frame": 3, "pad": {"connected": true, "stick": [0.5, -1], "dpad": [0, 1], "held": [true, false], "pressed": [true, false]}}
{"frame": 3, "size": [1024, 768]}
{"frame": 3, "keyboard": true}
{"frame": 4, "realtime": 9.5}
{"frame": 4, "state": "00ff"}
{"frame": 5, "end": true}
)";
  const auto replay = ReadReplay(text);
  ASSERT_TRUE(replay) << replay.error();
  const Replay& r = replay.value();
  EXPECT_EQ(r.header.version, "9.9");
  EXPECT_EQ(r.header.seed, 7u);
  EXPECT_EQ(r.header.size.width, 800);
  EXPECT_EQ(r.header.level, 3);
  EXPECT_TRUE(r.header.autoplay);
  ASSERT_EQ(r.header.settings.size(), 3u);
  // Kinds survive: an integer stays an integer, a float a float.
  for (const auto& entry : r.header.settings) {
    if (entry.key == "Sound") {
      // std::get throws if the entry holds another kind, so this checks the stored type as well as
      // the value.
      EXPECT_EQ(std::get<int>(entry.value), 1);
    } else if (entry.key == "Sensitivity") {
      EXPECT_EQ(std::get<float>(entry.value), 0.75f);
    }
  }
  ASSERT_TRUE(r.header.profile);
  EXPECT_EQ(r.header.profile->name, "Ann");
  ASSERT_EQ(r.header.scores.size(), 1u);
  EXPECT_EQ(r.header.scores[0].playerId, "player-2");
  EXPECT_EQ(r.header.scores[0].score, 9007199254740993);
  EXPECT_EQ(r.header.scores[0].seq, 4);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.frames, 5);
  // Of the eleven body lines that are not blank, the "at" line goes to the script and the end line
  // only marks completion, which leaves nine.
  ASSERT_EQ(r.lines.size(), 9u);
  EXPECT_EQ(r.lines[1].key, eg::Key::Space);
  EXPECT_EQ(r.lines[2].line, 6);
  EXPECT_EQ(r.lines[3].touches.size(), 2u);
  EXPECT_EQ(r.lines[3].touches[1].phase, eg::TouchPhase::Moved);
  EXPECT_TRUE(r.lines[4].pad.held[0]);
  // Kinds of line share fields: the keyboard flag arrives in down, the realtime value in dt on the
  // next check, and the state in text.
  EXPECT_TRUE(r.lines[6].down);
  EXPECT_EQ(r.lines[7].dt, 9.5);
  EXPECT_EQ(r.lines[8].text, "00ff");
  ASSERT_EQ(r.script.size(), 1u);
  EXPECT_EQ(r.script[0].line, 4);
  EXPECT_EQ(r.script[0].widget, "btnStart");
}

TEST(ReplayReader, RefusesADamagedLineByItsNumber) {
  // Each body is a complete replay text, and each error only the beginning of the expected
  // message. Some values sit just past a limit: 18446744073709551615 is 2^64 - 1, too big for a
  // signed 64-bit score, and 1e39 is beyond the range of a float. The "not json" case has a good
  // line after it, so it cannot pass for a cut last line.
  const struct {
    std::string body;
    std::string error;
  } cases[] = {
      {"", "line 1: "},
      {R"({"frame": 0, "dt": 0.02})"
       "\n",
       "line 1: the first line must be the replay's header"},
      {R"({"replay": 1, "version": "1", "seed": 1, "size": [1, 1], "start": {}})"
       "\n",
       "line 1: replay format 1, this game reads format 2"},
      {R"({"replay": 2, "version": "1", "seed": 1, "size": [1, 1], "start": {"profile": )"
       R"({"player": "p"}}})"
       "\n",
       "line 1: \"profile\" needs \"name\""},
      {R"({"replay": 2, "version": "1", "seed": 1, "size": [1, 1], "start": {"scores": )"
       R"([{"board": "b", "player": "p", "name": "n", "score": 18446744073709551615, "seq": 1}]}})"
       "\n",
       "line 1: a score needs \"score\" as a whole number"},
      {kHeader + R"({"frame": 0, "dt": 0.5})" + "\n", "line 2: \"dt\" must be seconds from 0"},
      {kHeader + R"({"frame": 0, "dt": -0.01})" + "\n", "line 2: \"dt\""},
      {kHeader + R"({"frame": 0, "realtime": -1})" + "\n", "line 2: \"realtime\""},
      {kHeader + R"({"frame": 0, "keyboard": 1})" + "\n", "line 2: \"keyboard\" must be true"},
      {kHeader + R"({"frame": 4, "dt": 0.01})" + "\n" +
           R"({"frame": 3, "key": "W", "down": true})" + "\n",
       "line 3: frame 3 comes after frame 4"},
      {kHeader + R"({"frame": 0, "key": "Tab", "down": true})" + "\n", "line 2: unknown key"},
      {kHeader + R"({"frame": 0, "key": "W"})" + "\n", "line 2: needs \"down\""},
      {kHeader + R"({"frame": 0, "dt": 0.01, "key": "W"})" + "\n", "line 2: has both"},
      {kHeader + R"({"frame": 0, "state": "a", "extra": 1})" + "\n", "line 2: unexpected field"},
      {kHeader + R"({"frame": -1, "text": "a"})" + "\n", "line 2: \"frame\" must be a whole"},
      {kHeader + R"({"frame": 1, "touches": [[0, 1, 2, "lifted"]]})" + "\n",
       "line 2: unknown touch phase"},
      {kHeader + R"({"frame": 1, "pixel": [1e39, 0]})" + "\n", "line 2: pixel must be numbers"},
      {kHeader + R"({"frame": 1, "end": true})" + "\n" + R"({"frame": 1, "text": "a"})" + "\n",
       "line 3: comes after the end line"},
      {kHeader + "\n" + R"({"at": -1, "key": "W", "down": true})" + "\n", "line 3: \"at\""},
      {kHeader + "not json\n" + R"({"frame": 1, "text": "a"})" + "\n", "line 2: not JSON"},
  };
  for (const auto& c : cases) {
    const auto replay = ReadReplay(c.body);
    // Stops at the first text that is wrongly accepted, since there would be no error to read from
    // it.
    ASSERT_FALSE(replay) << c.body;
    EXPECT_TRUE(replay.error().starts_with(c.error)) << replay.error() << "\nfor\n" << c.body;
  }
}

TEST(ReplayReader, AKilledRunsCutLastLineIsDroppedAndTheRestPlays) {
  // The last line breaks off inside a string and has no newline, as when writing stops midway.
  const std::string text = kHeader + R"({"frame": 0, "dt": 0.02}
{"frame": 59, "state": "abc"}
{"frame": 61, "key": "Sp)";
  const auto replay = ReadReplay(text);
  ASSERT_TRUE(replay) << replay.error();
  EXPECT_FALSE(replay.value().complete);
  // The last whole line is at frame 59 and frames count from 0, so 60 are played; the 61 in the
  // dropped line adds nothing.
  EXPECT_EQ(replay.value().frames, 60);
  EXPECT_EQ(replay.value().lines.size(), 2u);
}

}  // namespace
