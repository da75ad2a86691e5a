#pragma once
// The notes of one sound: up to kMaxParts voices, each an instrument with its notes. Parts are
// written note by note or as tracker rows, the way the jingles and menu tunes are composed.
// Fixed capacity, so building a tune never allocates.

#include <array>
#include <span>
#include <string_view>

#include "assets/Voice.h"

namespace content {

/// One symbol of a drum track and the note it plays; the note's start is ignored (the step
/// sets it).
struct DrumHit {
  char symbol = 'k';
  Note note;
};

class Tune {
 public:
  static constexpr int kMaxParts = 6;
  static constexpr int kMaxNotes = 256;

  /// One voice of the tune.
  struct Part {
    Instrument instrument;
    std::array<Note, kMaxNotes> notes;
    int count = 0;
    [[nodiscard]] std::span<const Note> Notes() const { return {notes.data(), size_t(count)}; }
  };

  /// Adds an empty part; returns its index, or -1 (with a log line) when the tune is full.
  int AddPart(const Instrument& instrument);

  /// Appends a note to `part`. Notes of a part come in order of start; a note out of order, an
  /// unknown part or a full part is refused with a log line.
  bool AddNote(int part, const Note& note);

  /// Adds a part written as a tracker row, one whitespace-separated token per step of
  /// `stepSeconds`: a note name ("C4", "F#5", "Bb3", MIDI octaves, A4 = 440 Hz) starts a note,
  /// optionally with a chord the voice arpeggiates ("D4M" major, "B3m" minor); "-" holds the
  /// note before for one more step; "." is a rest; "|" ends a bar (all bars of a row have the
  /// same number of steps) and takes no time; a symbol
  /// of `kit` plays that drum hit. Each note's gate ends its release before the next step, so
  /// notes never cut each other off. Returns the number of steps, or -1 (with a log line) on a
  /// bad token or a full tune; a part is added only when the whole row reads.
  int AddTrack(const Instrument& instrument, std::string_view row, float stepSeconds, float volume,
               std::span<const DrumHit> kit = {});

  /// Fixes the length in seconds (the menu tunes loop over whole bars). Without it the length
  /// is the end of the last release.
  void SetLength(float seconds) { length_ = seconds; }

  /// Length in seconds.
  [[nodiscard]] float Length() const;

  [[nodiscard]] std::span<const Part> Parts() const { return {parts_.data(), size_t(partCount_)}; }

 private:
  std::array<Part, kMaxParts> parts_{};
  int partCount_ = 0;
  float length_ = -1.0f;
};

}  // namespace content
