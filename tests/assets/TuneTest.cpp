/*
 * Turns tracker rows and single notes into tune parts and checks the timing, pitch and volume that
 * result. AddTrack returns the number of steps and adds one part, or returns -1, logs one line and
 * adds nothing. AddPart hands out the index that AddNote then needs, and notes within a part must
 * be added in order of start time. Length is derived from the notes until SetLength overrides it.
 */
#include "assets/Tune.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace content {
namespace {

constexpr float kStep = 0.1f;
constexpr Instrument kPlain{.release = 0.02f};
// Gate of a tracked note held `steps` steps: its release ends 4 ms before the next step.
constexpr float Gate(int steps) {
  // One step gives 0.1 - 0.024 = 0.076 s and three give 0.276 s. The 0.02 is the release of
  // kPlain, so the two must change together.
  return steps * kStep - 0.02f - 0.004f;
}

// Whether some captured line holds `text`.
bool Logged(const eg::LogCapture& log, std::string_view text) {
  for (const std::string& line : log.lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

constexpr std::array<DrumHit, 1> kKick{{{'k', {.length = 0.05f, .hz = 1000.0f, .volume = 0.5f}}}};

TEST(Tune, TrackerRowsBecomeNotes) {
  struct Expected {
    float start, length, midi;
    int arp1 = 0, arp2 = 0;
  };
  struct Case {
    std::string_view row;
    // Counts notes, holds and rests; a bar line takes no time.
    int steps;
    std::vector<Expected> notes;
  };
  // A hold lengthens the note before it and a rest leaves a gap. The suffix M adds offsets of 4
  // and 7 semitones and m adds 3 and 7, while the pitch stays that of the root.
  const Case cases[] = {
      {"A4", 1, {{0.0f, Gate(1), 69}}},
      {"C4 - - .", 4, {{0.0f, Gate(3), 60}}},
      {". F#5 Bb3", 3, {{0.1f, Gate(1), 78}, {0.2f, Gate(1), 58}}},
      {"C4 - | - D4", 4, {{0.0f, Gate(3), 60}, {0.3f, Gate(1), 62}}},  // held over a bar line
      {"D4M - B3m", 3, {{0.0f, Gate(2), 62, 4, 7}, {0.2f, Gate(1), 59, 3, 7}}},
      {"  E4\t.\n G4  ", 3, {{0.0f, Gate(1), 64}, {0.2f, Gate(1), 67}}},
      {". . .", 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Tune tune;
    eg::LogCapture log;
    ASSERT_EQ(tune.AddTrack(kPlain, c.row, kStep, 0.5f), c.steps);
    EXPECT_TRUE(log.lines().empty());
    // A row of rests alone still makes a part, with no notes in it.
    ASSERT_EQ(tune.Parts().size(), 1u);
    const auto notes = tune.Parts()[0].Notes();
    ASSERT_EQ(notes.size(), c.notes.size());
    for (size_t i = 0; i < notes.size(); ++i) {
      EXPECT_FLOAT_EQ(notes[i].start, c.notes[i].start);
      EXPECT_FLOAT_EQ(notes[i].length, c.notes[i].length);
      // Equal temperament around A4, number 69: C4 is 60, so 440 * 2^(-9/12) = 261.63 Hz.
      EXPECT_NEAR(notes[i].hz, 440.0 * std::exp2((c.notes[i].midi - 69) / 12.0), 0.01);
      EXPECT_EQ(notes[i].arp1, c.notes[i].arp1);
      EXPECT_EQ(notes[i].arp2, c.notes[i].arp2);
      EXPECT_FLOAT_EQ(notes[i].volume, 0.5f);
    }
  }
}

TEST(Tune, DrumSymbolsPlayTheKitNote) {
  Tune tune;
  ASSERT_EQ(tune.AddTrack(kPlain, "k . k", kStep, 0.5f, kKick), 3);
  const auto notes = tune.Parts()[0].Notes();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_FLOAT_EQ(notes[1].start, 0.2f);
  EXPECT_FLOAT_EQ(notes[1].length, 0.05f);  // the kit's own length, not the step's
  EXPECT_FLOAT_EQ(notes[1].hz, 1000.0f);
  // The volume of the hit times that of the track: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(notes[1].volume, 0.25f);
}

TEST(Tune, BadRowsAreRefusedWithALogLine) {
  struct Case {
    std::string_view row;
    std::string_view logged;
  };
  // A rest ends a note, so "C4 . -" has nothing left to hold. Steps count from 0 across bars, and
  // the first bar sets the length the later ones must match.
  const Case cases[] = {
      {"- C4", "a hold with no note before it at step 0"},
      {"C4 . -", "a hold with no note before it at step 2"},
      {"k -", "a hold with no note before it at step 1"},  // drum hits are not held
      {"H4", "unknown token at step 0: \"H4\""},
      {"C", "unknown token"},
      {"C4x", "unknown token"},
      {"c4", "unknown token"},
      {"C4 s", "unknown token at step 1: \"s\""},  // not in the kit
      {"C4 . | C4", "the bar ending at step 3 has 1 steps, the first has 2"},
      {"C4 | C4 .", "the bar ending at step 3 has 2 steps, the first has 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Tune tune;
    eg::LogCapture log;
    EXPECT_EQ(tune.AddTrack(kPlain, c.row, kStep, 1.0f, kKick), -1);
    EXPECT_TRUE(tune.Parts().empty()) << "no part from a row that does not read";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
  }
}

TEST(Tune, CapacityAndOrderAreGuarded) {
  eg::LogCapture log;
  Tune tune;
  // Indices run from 0, so kMaxParts itself is the first invalid one, as used further down.
  for (int i = 0; i < Tune::kMaxParts; ++i) EXPECT_EQ(tune.AddPart(kPlain), i);
  EXPECT_EQ(tune.AddPart(kPlain), -1);
  EXPECT_TRUE(Logged(log, "Tune: more than 6 parts"));

  EXPECT_TRUE(tune.AddNote(0, {.start = 0.5f}));
  EXPECT_FALSE(tune.AddNote(0, {.start = 0.4f}));
  EXPECT_TRUE(Logged(log, "comes before"));
  EXPECT_FALSE(tune.AddNote(Tune::kMaxParts, {}));
  EXPECT_TRUE(Logged(log, "Tune: no part 6"));
  // Starts at 1 and so adds 255 notes; the one at 9.0 is the 256th and last that fits. The refused
  // note at 9.5 is in order, which leaves the count as the sole reason.
  for (int i = 1; i < Tune::kMaxNotes; ++i) EXPECT_TRUE(tune.AddNote(1, {.start = 0.01f * i}));
  EXPECT_TRUE(tune.AddNote(1, {.start = 9.0f}));
  EXPECT_FALSE(tune.AddNote(1, {.start = 9.5f}));
  EXPECT_TRUE(Logged(log, "more than 256 notes in part 1"));

  std::string longRow;
  // The <= makes 257 notes, one too many, so the row fails at step 256 counted from 0.
  for (int i = 0; i <= Tune::kMaxNotes; ++i) longRow += "C4 ";
  Tune other;
  EXPECT_EQ(other.AddTrack(kPlain, longRow, kStep, 1.0f), -1);
  EXPECT_TRUE(Logged(log, "too many notes at step 256"));
}

TEST(Tune, LengthIsTheLastReleaseUnlessFixed) {
  Tune tune;
  const int a = tune.AddPart({.release = 0.2f});
  const int b = tune.AddPart({.release = 0.05f});
  tune.AddNote(a, {.start = 0.0f, .length = 1.0f});
  tune.AddNote(b, {.start = 1.0f, .length = 0.1f});
  // Part a ends at 0 + 1.0 + 0.2 = 1.2 and part b at 1.0 + 0.1 + 0.05 = 1.15. The note that starts
  // last is not the one that ends last.
  EXPECT_FLOAT_EQ(tune.Length(), 1.2f);
  tune.SetLength(4.0f);
  EXPECT_FLOAT_EQ(tune.Length(), 4.0f);
  EXPECT_FLOAT_EQ(Tune().Length(), 0.0f);
}

}  // namespace
}  // namespace content
