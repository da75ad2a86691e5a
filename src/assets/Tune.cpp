/*
 * Collects the notes of a sound into fixed arrays, one at a time or from a whole tracker row, and
 * works out how long the sound lasts. A row is parsed into a local part and stored only once it
 * has read to its end, so a refused row leaves the tune as it was. Refusals are logged and
 * reported through the return value. Notes within a part stand in order of start, and the length
 * is taken from the last one.
 */
#include "assets/Tune.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace content {

namespace {

// Gap left after a tracked note's release, so the next note starts from silence.
constexpr float kNoteGap = 0.004f;

// Characters that separate the tokens of a tracker row.
constexpr std::string_view kBlanks = " \t\n";

struct Pitch {
  int midi = 0;
  int8_t arp1 = 0;
  int8_t arp2 = 0;
};

// Reads a note name such as "C4", "F#5", "Bb3", "D4M" (major chord) or "B3m" (minor chord).
bool ReadPitch(std::string_view token, Pitch& pitch) {
  // Octaves start at C, so A and B sit at the top of theirs: "A4" gives 12 * (4 + 1) + 9 = 69 and
  // "Bb3" gives 12 * 4 + 11 - 1 = 58.
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (token.empty() || token[0] < 'A' || token[0] > 'G') return false;
  int semitone = kSemitone[token[0] - 'A'];
  size_t i = 1;
  if (i < token.size() && (token[i] == '#' || token[i] == 'b')) {
    semitone += token[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= token.size() || token[i] < '0' || token[i] > '9') return false;
  pitch.midi = 12 * (token[i] - '0' + 1) + semitone;
  ++i;
  pitch.arp1 = pitch.arp2 = 0;
  if (i < token.size()) {
    if (token[i] == 'M') {
      pitch.arp1 = 4;
    } else if (token[i] == 'm') {
      pitch.arp1 = 3;
    } else {
      return false;
    }
    pitch.arp2 = 7;
    ++i;
  }
  // Trailing characters make the token invalid; by then `pitch` has been written, so use it only
  // on true.
  return i == token.size();
}

}  // namespace

int Tune::AddPart(const Instrument& instrument) {
  if (partCount_ >= kMaxParts) {
    eg::Warn("Tune: more than " + std::to_string(kMaxParts) + " parts");
    return -1;
  }
  Part& part = parts_[partCount_];
  part.instrument = instrument;
  part.count = 0;
  return partCount_++;
}

bool Tune::AddNote(int part, const Note& note) {
  if (part < 0 || part >= partCount_) {
    eg::Warn("Tune: no part " + std::to_string(part));
    return false;
  }
  Part& p = parts_[part];
  if (p.count >= kMaxNotes) {
    eg::Warn("Tune: more than " + std::to_string(kMaxNotes) + " notes in part " +
             std::to_string(part));
    return false;
  }
  // Equal starts are accepted; only a step back in time is refused.
  if (p.count > 0 && note.start < p.notes[p.count - 1].start) {
    eg::Warn("Tune: note at " + std::to_string(note.start) + " s comes before the one at " +
             std::to_string(p.notes[p.count - 1].start) + " s");
    return false;
  }
  p.notes[p.count++] = note;
  return true;
}

int Tune::AddTrack(const Instrument& instrument, std::string_view row, float stepSeconds,
                   float volume, std::span<const DrumHit> kit) {
  Part part;
  part.instrument = instrument;
  int steps = 0;
  int heldSteps = 0;  // steps of the open pitched note, 0 when none is open
  const auto closeNote = [&] {
    if (heldSteps == 0) return;
    const float span = heldSteps * stepSeconds;
    // Two steps of 0.1 s with a 0.05 s release give 0.2 - 0.05 - 0.004 = 0.146 s. The floor of a
    // quarter span keeps the length above zero when the release is longer than the steps.
    part.notes[part.count - 1].length =
        std::max(span - instrument.release - kNoteGap, 0.25f * span);
    heldSteps = 0;
  };
  const auto fail = [&](std::string_view why, std::string_view token) {
    eg::Warn("Tune: " + std::string(why) + " at step " + std::to_string(steps) + ": \"" +
             std::string(token) + "\"");
    return -1;
  };

  int barStart = 0;
  int barSteps = -1;  // steps of the first bar; every bar must match it
  const auto barFits = [&] {
    const int n = steps - barStart;
    barStart = steps;
    if (barSteps < 0) barSteps = n;
    if (n == barSteps) return true;
    eg::Warn("Tune: the bar ending at step " + std::to_string(steps) + " has " + std::to_string(n) +
             " steps, the first has " + std::to_string(barSteps));
    return false;
  };

  size_t pos = 0;
  while (pos < row.size()) {
    if (kBlanks.find(row[pos]) != std::string_view::npos) {
      ++pos;
      continue;
    }
    const size_t end = std::min(row.find_first_of(kBlanks, pos), row.size());
    const std::string_view token = row.substr(pos, end - pos);
    pos = end;
    if (token == "|") {
      if (!barFits()) return -1;
      continue;
    }
    if (token == "-") {
      // A bar line leaves the note open, so a hold may continue across it. A rest or drum hit does
      // not, and a hold after either is refused.
      if (heldSteps == 0) return fail("a hold with no note before it", token);
      ++heldSteps;
      ++steps;
      continue;
    }
    closeNote();
    if (token != ".") {
      if (part.count >= kMaxNotes) return fail("too many notes", token);
      Note note;
      Pitch pitch;
      // The kit is searched before note names, but "|", "-" and "." are handled earlier and cannot
      // serve as drum symbols.
      const auto hit = std::find_if(kit.begin(), kit.end(), [&](const DrumHit& h) {
        return token.size() == 1 && token[0] == h.symbol;
      });
      if (hit != kit.end()) {
        note = hit->note;
      } else if (ReadPitch(token, pitch)) {
        note.hz = MidiHz(static_cast<float>(pitch.midi));
        note.arp1 = pitch.arp1;
        note.arp2 = pitch.arp2;
        heldSteps = 1;
      } else {
        return fail("unknown token", token);
      }
      // Multiplying by the step count, rather than adding up step times, keeps rounding errors
      // from building up along the row.
      note.start = steps * stepSeconds;
      note.volume *= volume;
      part.notes[part.count++] = note;
    }
    ++steps;
  }
  closeNote();
  // Checks a last bar with no closing "|"; after a closing one, no steps are left to check.
  if (steps > barStart && !barFits()) return -1;

  const int index = AddPart(instrument);
  if (index < 0) return -1;
  parts_[index] = part;
  return steps;
}

float Tune::Length() const {
  // A negative value means no fixed length was set.
  if (length_ >= 0.0f) return length_;
  float end = 0.0f;
  for (const Part& part : Parts()) {
    if (part.count == 0) continue;
    const Note& last = part.notes[part.count - 1];
    end = std::max(end, last.start + last.length + part.instrument.release);
  }
  return end;
}

}  // namespace content
