#include "assets/SoundRecipes.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "engine/Log.h"

namespace content {

namespace {

// ---- Instruments -----------------------------------------------------------------------------

// Melody: a narrow pulse with a late, gentle vibrato on held notes.
constexpr Instrument kLead{.wave = Wave::Square,
                           .duty = 0.25f,
                           .attack = 0.004f,
                           .decay = 0.1f,
                           .sustain = 0.65f,
                           .release = 0.04f,
                           .vibratoHz = 5.5f,
                           .vibratoSemitones = 0.2f,
                           .vibratoDelay = 0.22f};

// Thin pulse under the melody: harmonies, echoes and chord arpeggios.
constexpr Instrument kThin{.wave = Wave::Square,
                           .duty = 0.125f,
                           .attack = 0.003f,
                           .decay = 0.08f,
                           .sustain = 0.5f,
                           .release = 0.03f,
                           .arpHz = 50.0f};

// Bass and body: a triangle held at nearly full level.
constexpr Instrument kBass{
    .wave = Wave::Triangle, .attack = 0.004f, .decay = 0.05f, .sustain = 0.9f, .release = 0.03f};

// Short beeps for cues.
constexpr Instrument kBeep{.wave = Wave::Square,
                           .duty = 0.5f,
                           .attack = 0.002f,
                           .decay = 0.04f,
                           .sustain = 0.8f,
                           .release = 0.02f,
                           .vibratoHz = 6.0f,
                           .vibratoSemitones = 0.2f,
                           .vibratoDelay = 0.15f};

// Drums: noise hits that die away within their own step.
constexpr Instrument kDrums{
    .wave = Wave::Noise, .attack = 0.001f, .decay = 0.09f, .sustain = 0.0f, .release = 0.02f};

// Kick: the register clocked low and falling, a rumbling thud. Snare: a mid hiss. Hat: a tick
// of white noise.
constexpr std::array<DrumHit, 3> kKit{{
    {'k', {.length = 0.07f, .hz = 1600.0f, .endHz = 180.0f, .volume = 1.0f}},
    {'s', {.length = 0.09f, .hz = 12000.0f, .endHz = 6000.0f, .volume = 0.55f}},
    {'h', {.length = 0.02f, .hz = 60000.0f, .volume = 0.3f}},
}};

// A percussive shape: full at once, then gone within `decay` seconds.
constexpr Instrument Hit(Wave wave, float decay, float duty = 0.5f) {
  return {.wave = wave,
          .duty = duty,
          .attack = 0.001f,
          .decay = decay,
          .sustain = 0.0f,
          .release = 0.01f};
}

// ---- Building helpers ------------------------------------------------------------------------

// A part of a single note.
void Solo(Tune& tune, const Instrument& instrument, const Note& note) {
  tune.AddNote(tune.AddPart(instrument), note);
}

struct Track {
  Instrument instrument;
  std::string_view row;
  float volume;
  std::span<const DrumHit> kit = {};
};

// A tune of tracker rows on one step grid. A tune must have all rows of equal length and
// lasts exactly its steps, so it loops on the beat.
Tune Tracks(float stepSeconds, std::initializer_list<Track> tracks, bool wholeBars = false) {
  Tune tune;
  int steps = -1;
  for (const Track& track : tracks) {
    const int n = tune.AddTrack(track.instrument, track.row, stepSeconds, track.volume, track.kit);
    if (wholeBars && steps >= 0 && n != steps) {
      eg::Warn("SoundRecipes: tune rows differ in length: " + std::to_string(n) +
               " steps against " + std::to_string(steps));
    }
    if (steps < 0) steps = n;
  }
  if (wholeBars) tune.SetLength(static_cast<float>(steps) * stepSeconds);
  return tune;
}

// ---- Interface sounds ------------------------------------------------------------------------

Tune Click() {
  Tune s;
  Solo(s, Hit(Wave::Square, 0.04f), {.length = 0.045f, .hz = 1800.0f, .endHz = 1300.0f});
  return s;
}

// A bright upward call with a rising breath of noise behind it.
Tune ButtonStart() {
  Tune s = Tracks(0.055f, {{kLead, "C5 G5 C6 - - -", 0.8f}, {kBass, "C4 G4 C5 - - -", 0.6f}});
  Instrument whoosh{.wave = Wave::Noise,
                    .attack = 0.15f,
                    .decay = 0.15f,
                    .sustain = 0.0f,
                    .release = 0.05f,
                    .lowpassHz = 500.0f,
                    .lowpassEndHz = 5000.0f};
  Solo(s, whoosh, {.length = 0.3f, .hz = 30000.0f, .volume = 0.25f});
  return s;
}

// At launch, over the first bar of a menu tune: a fast minor run up into an arpeggiated chord.
Tune StartGame() {
  return Tracks(0.06f, {{kLead, "E4 G4 B4 E5 G5 B5 E6 - - - - - . .", 0.7f},
                        {kThin, ". . . . . . E5m - - - - - . .", 0.3f},
                        {kBass, ". . . . . . E2 - - - - - . .", 0.8f},
                        {kDrums, "h h h h s s k . . . . . . .", 0.5f, kKit}});
}

// Three short calls and a long high one: get ready.
Tune Ready() {
  return Tracks(0.06f, {{kBeep, "G5 . G5 . D6 - - . G6 - - - - - - -", 0.8f},
                        {kBass, "G3 . G3 . D4 - - . G4 - - - - - - -", 0.6f},
                        {kDrums, "s . s . s s s . k . . . . . . .", 0.5f, kKit}});
}

// ---- Battle sounds ---------------------------------------------------------------------------

// A noise burst whose clock and cutoff fall together, on a short low thump.
Tune Explode() {
  Tune s;
  Instrument blast{.wave = Wave::Noise,
                   .attack = 0.001f,
                   .decay = 0.8f,
                   .sustain = 0.0f,
                   .release = 0.05f,
                   .lowpassHz = 6000.0f,
                   .lowpassEndHz = 250.0f};
  Solo(s, blast, {.length = 0.8f, .hz = 8000.0f, .endHz = 500.0f});
  Solo(s, Hit(Wave::Triangle, 0.25f), {.length = 0.25f, .hz = 160.0f, .endHz = 40.0f});
  return s;
}

// A bullet striking: a dull crunch of filtered noise with a faint bright ping on top, so it
// reads on brick and on steel alike.
Tune Impact() {
  Tune s;
  Instrument crunch = Hit(Wave::Noise, 0.1f);
  crunch.lowpassHz = 4000.0f;
  crunch.lowpassEndHz = 900.0f;
  Solo(s, crunch, {.length = 0.1f, .hz = 16000.0f, .endHz = 3000.0f});
  Solo(s, Hit(Wave::Square, 0.09f, 0.125f),
       {.length = 0.09f, .hz = 2093.0f, .endHz = 1900.0f, .volume = 0.35f});
  return s;
}

// The base falls: a long sinking tone with a wobble, and a rumble under it.
Tune GameOver() {
  Tune s;
  Instrument sink{.wave = Wave::Square,
                  .attack = 0.005f,
                  .decay = 0.2f,
                  .sustain = 0.8f,
                  .release = 0.25f,
                  .vibratoHz = 8.0f,
                  .vibratoSemitones = 0.6f};
  Solo(s, sink, {.length = 1.3f, .hz = 660.0f, .endHz = 82.0f, .volume = 0.8f});
  sink.wave = Wave::Triangle;
  Solo(s, sink, {.length = 1.3f, .hz = 330.0f, .endHz = 41.0f, .volume = 0.8f});
  Instrument rumble{.wave = Wave::Noise,
                    .attack = 0.01f,
                    .decay = 1.3f,
                    .sustain = 0.0f,
                    .release = 0.2f,
                    .lowpassHz = 900.0f,
                    .lowpassEndHz = 120.0f};
  Solo(s, rumble, {.length = 1.3f, .hz = 3000.0f, .endHz = 300.0f, .volume = 0.5f});
  return s;
}

// A life lost: a two-tone alarm.
Tune Warning() {
  return Tracks(0.12f, {{kBeep, "A5 E5 A5 E5 A5 E5", 0.8f}, {kBass, "A4 E4 A4 E4 A4 E4", 0.6f}});
}

// The last life: four rising siren sweeps over a low pulse, more urgent than the warning.
Tune FinalWarning() {
  Tune s;
  const Instrument siren{.wave = Wave::Square,
                         .duty = 0.25f,
                         .attack = 0.01f,
                         .decay = 0.05f,
                         .sustain = 0.9f,
                         .release = 0.03f};
  const int high = s.AddPart(siren);
  const int low = s.AddPart(kBass);
  for (int i = 0; i < 4; ++i) {
    const float start = 0.3f * static_cast<float>(i);
    s.AddNote(high, {.start = start, .length = 0.26f, .hz = 700.0f, .endHz = 1400.0f});
    s.AddNote(low, {.start = start, .length = 0.2f, .hz = 175.0f, .endHz = 350.0f, .volume = 0.6f});
  }
  return s;
}

// The plane crosses: a rough engine drone that swells and fades, its pitch dropping as it
// passes, and the chop of the propeller in noise.
Tune Airplane() {
  Tune s;
  const Instrument engine{.wave = Wave::Square,
                          .duty = 0.125f,
                          .attack = 0.5f,
                          .decay = 0.2f,
                          .sustain = 0.8f,
                          .release = 0.45f,
                          .vibratoHz = 17.0f,
                          .vibratoSemitones = 0.35f};
  Solo(s, engine, {.length = 1.5f, .hz = 110.0f, .endHz = 87.0f, .volume = 0.55f});
  Instrument chop = Hit(Wave::Noise, 0.03f);
  chop.lowpassHz = 1500.0f;
  const int prop = s.AddPart(chop);
  constexpr int kChops = 30;
  constexpr float kCrossing = 1.9f;  // seconds
  for (int i = 0; i < kChops; ++i) {
    const float t = static_cast<float>(i) / 16.0f;
    const float swell = std::sin(std::numbers::pi_v<float> * (t + 0.05f) / 2.0f);
    s.AddNote(prop, {.start = t,
                     .length = 0.025f,
                     .hz = 5000.0f * (1.0f - 0.25f * t / kCrossing),
                     .volume = swell});
  }
  return s;
}

// Two soft puffs of low-passed noise, the second a little later and quieter.
Tune Smoke() {
  Tune s;
  const Instrument puff{.wave = Wave::Noise,
                        .attack = 0.05f,
                        .decay = 0.35f,
                        .sustain = 0.0f,
                        .release = 0.05f,
                        .lowpassHz = 1200.0f,
                        .lowpassEndHz = 300.0f};
  Solo(s, puff, {.length = 0.4f, .hz = 22000.0f});
  Solo(s, puff, {.start = 0.22f, .length = 0.45f, .hz = 18000.0f, .volume = 0.75f});
  return s;
}

// ---- Power-ups -------------------------------------------------------------------------------

// A rising major arpeggio with a quieter echo one step behind.
Tune Collect() {
  return Tracks(0.045f, {{kLead, "C6 E6 G6 C7 - - -", 0.8f}, {kThin, ". C6 E6 G6 C7 - -", 0.3f}});
}

// The bomb clears the field: a wide wash of falling noise, a sub drop and a tumbling arpeggio.
Tune BombEffect() {
  Tune s = Tracks(0.04f, {{Hit(Wave::Square, 0.05f), "C6 G5 E5 C5 G4 E4 C4", 0.35f}});
  const Instrument wash{.wave = Wave::Noise,
                        .attack = 0.02f,
                        .decay = 1.1f,
                        .sustain = 0.0f,
                        .release = 0.1f,
                        .lowpassHz = 3000.0f,
                        .lowpassEndHz = 150.0f};
  Solo(s, wash, {.length = 1.1f, .hz = 6000.0f, .endHz = 800.0f});
  Solo(s, Hit(Wave::Triangle, 0.8f),
       {.length = 0.8f, .hz = 120.0f, .endHz = 32.0f, .volume = 0.9f});
  return s;
}

// Ice: glittering high notes falling through a B major chord, a shimmering chord and a hiss.
Tune Freeze() {
  Tune s = Tracks(0.045f, {{Hit(Wave::Square, 0.04f, 0.125f),
                            "B6 F#6 D#6 B5 F#6 D#6 B5 F#5 D#6 B5 F#5 D#5", 0.6f}});
  const Instrument shimmer{.wave = Wave::Square,
                           .attack = 0.05f,
                           .decay = 0.1f,
                           .sustain = 0.7f,
                           .release = 0.2f,
                           .vibratoHz = 6.0f,
                           .vibratoSemitones = 0.2f,
                           .arpHz = 40.0f};
  Solo(s, shimmer, {.length = 0.55f, .hz = MidiHz(83), .volume = 0.35f, .arp1 = 7, .arp2 = 12});
  const Instrument hiss{
      .wave = Wave::Noise, .attack = 0.1f, .decay = 0.4f, .sustain = 0.0f, .release = 0.1f};
  Solo(s, hiss, {.length = 0.5f, .hz = 50000.0f, .volume = 0.2f});
  return s;
}

// The shield comes up: a wobbling sweep two octaves up, doubled an octave below.
Tune ShieldEffect() {
  Tune s;
  Instrument field{.wave = Wave::Square,
                   .attack = 0.02f,
                   .decay = 0.1f,
                   .sustain = 0.8f,
                   .release = 0.15f,
                   .vibratoHz = 14.0f,
                   .vibratoSemitones = 1.0f};
  Solo(s, field, {.length = 0.55f, .hz = 220.0f, .endHz = 880.0f, .volume = 0.8f});
  field.wave = Wave::Triangle;
  Solo(s, field, {.length = 0.55f, .hz = 110.0f, .endHz = 440.0f, .volume = 0.8f});
  return s;
}

// The walls turn to steel: three metallic clanks, each with a rising ping.
Tune ShovelEffect() {
  static constexpr std::array<DrumHit, 1> kClank{
      {{'m', {.length = 0.1f, .hz = 90000.0f, .endHz = 60000.0f, .volume = 0.7f}}}};
  return Tracks(0.06f, {{Hit(Wave::MetalNoise, 0.12f), "m . . m . . m . . .", 1.0f, kClank},
                        {Hit(Wave::Square, 0.12f, 0.25f), "E6 . . G#6 . . B6 - - -", 0.6f}});
}

// The gun grows: a charging sweep under a climbing call; the top level starts a fourth
// higher, runs one note further and doubles the call an octave up.
Tune PowerUp(bool top) {
  Tune s =
      top ? Tracks(0.05f, {{kLead, "G5 C6 E6 G6 C7 - - -", 0.8f},
                           {kThin, ". . G6 C7 E7 G7 - -", 0.35f},
                           {kBass, "G3 C4 E4 G4 C5 - - -", 0.6f}})
          : Tracks(0.06f, {{kLead, "C5 G5 C6 E6 - - -", 0.8f}, {kBass, "C3 G3 C4 E4 - - -", 0.6f}});
  const Instrument charge{.wave = Wave::Square,
                          .duty = 0.125f,
                          .attack = 0.01f,
                          .decay = 0.2f,
                          .sustain = 0.5f,
                          .release = 0.05f};
  Solo(s, charge,
       {.length = 0.25f,
        .hz = top ? 440.0f : 220.0f,
        .endHz = top ? 1760.0f : 880.0f,
        .volume = 0.4f});
  return s;
}

Tune Upgrade2() {
  return PowerUp(false);
}

Tune Upgrade3() {
  return PowerUp(true);
}

// A bonus tank gave up a crate: a quick rising trill over two clock-like ticks.
Tune TimeEffect() {
  Tune s;
  const Instrument trill{.wave = Wave::Square,
                         .duty = 0.25f,
                         .attack = 0.003f,
                         .decay = 0.3f,
                         .sustain = 0.4f,
                         .release = 0.08f,
                         .arpHz = 20.0f};
  Solo(s, trill,
       {.length = 0.42f,
        .hz = MidiHz(88),
        .endHz = MidiHz(90),
        .volume = 0.8f,
        .arp1 = 7,
        .arp2 = 12});
  const int ticks = s.AddPart(Hit(Wave::MetalNoise, 0.03f));
  s.AddNote(ticks, {.length = 0.02f, .hz = 150000.0f, .volume = 0.5f});
  s.AddNote(ticks, {.start = 0.24f, .length = 0.02f, .hz = 150000.0f, .volume = 0.5f});
  return s;
}

// ---- Jingles ---------------------------------------------------------------------------------

// Level won: up through C major, a turn through F and G, home on C.
Tune Victory() {
  return Tracks(0.1f, {{kLead, "G4 C5 E5 G5 - E5 F5 A5 | C6 - - B5 C6 - - -", 0.8f},
                       {kThin, "E4 G4 C5 E5 - C5 C5 F5 | A5 - - G5 E5 - - -", 0.35f},
                       {kBass, "C3 . C3 . C3 . F2 F2 | F2 - - G2 C3 - - -", 0.8f},
                       {kDrums, "k . s . k . s s | k . . s k . . .", 0.5f, kKit}});
}

// Game over total: a slow fall through A minor, F and E, back to A.
Tune Lose() {
  constexpr Instrument kMourn{.wave = Wave::Square,
                              .attack = 0.01f,
                              .decay = 0.15f,
                              .sustain = 0.7f,
                              .release = 0.04f,
                              .vibratoHz = 5.0f,
                              .vibratoSemitones = 0.3f,
                              .vibratoDelay = 0.1f};
  return Tracks(0.16f, {{kMourn, "E5 - C5 - A4 - - - G#4 - A4 -", 0.8f},
                        {kThin, "C5 - A4 - F4 - - - E4 - E4 -", 0.35f},
                        {kBass, "A2 - - - F2 - - - E2 - A1 -", 0.8f}});
}

// ---- Menu tunes ------------------------------------------------------------------------------

// First menu tune: A minor, 150 beats a minute in eighths (0.2 s), 16 bars (25.6 s).
// Am F C G | Am F G E | Dm Am F E | Am F G Am. Lead, triangle bass, noise drums.
Tune MenuMusic() {
  constexpr std::string_view kLeadRow =
      "A4 . C5 E5 A5 - G5 E5 | F5 - E5 D5 C5 - A4 . | G4 . C5 E5 G5 - F5 E5 | D5 - - . B4 - D5 . | "
      "A4 . C5 E5 A5 - B5 C6 | A5 - F5 - C5 - F5 A5 | G5 - D5 B4 G5 - F5 D5 | E5 - - - G#5 - B5 . "
      "| "
      "D5 . F5 A5 D6 - C6 A5 | C6 - B5 A5 E5 - . E5 | F5 . A5 C6 F5 . E5 D5 | E5 - G#5 - B5 - E6 - "
      "| "
      "A5 . E5 A5 C6 - B5 A5 | F5 - A5 - C6 - A5 F5 | G5 - B5 - D6 - B5 G5 | A5 - - - - - - .";
  constexpr std::string_view kBassRow =
      "A2 . A3 . A2 A2 E3 . | F2 . F3 . F2 F2 C3 . | C3 . C4 . C3 C3 G2 . | G2 . G3 . G2 G2 D3 . | "
      "A2 . A3 . A2 A2 E3 . | F2 . F3 . F2 F2 C3 . | G2 . G3 . G2 G2 D3 . | E2 . E3 . E2 E2 B2 . | "
      "D3 . D4 . D3 D3 A2 . | A2 . A3 . A2 A2 E3 . | F2 . F3 . F2 F2 C3 . | E2 . E3 . E2 E2 G#2 B2 "
      "| "
      "A2 . A3 . A2 A2 E3 . | F2 . F3 . F2 F2 C3 . | G2 . G3 . G2 G2 D3 . | A2 . A3 . A2 A2 E3 .";
  constexpr std::string_view kDrumRow =
      "k h s h k k s h | k h s h k k s h | k h s h k k s h | k h s h k k s h | "
      "k h s h k k s h | k h s h k k s h | k h s h k k s h | k h s h s s s s | "
      "k h s h k k s h | k h s h k k s h | k h s h k k s h | k h s h s s s s | "
      "k h s h k k s h | k h s h k k s h | k h s h k k s h | k h s h k h s s";
  return Tracks(0.2f,
                {{kLead, kLeadRow, 0.5f}, {kBass, kBassRow, 0.7f}, {kDrums, kDrumRow, 0.35f, kKit}},
                true);
}

// Second menu tune: D major, brisker (0.17 s eighths), 12 bars (16.32 s).
// D Bm G A | D Bm Em A | G A Bm D. Lead, off-beat chord arpeggios, triangle bass, noise drums.
Tune MenuMusic2() {
  constexpr std::string_view kLeadRow =
      "F#5 - A5 - D6 - A5 F#5 | B5 - - A5 F#5 - D5 . | E5 F#5 G5 - B5 - A5 G5 | "
      "A5 - - - E5 - C#5 . | D5 . F#5 A5 D6 - E6 F#6 | E6 - D6 B5 - F#5 B5 D6 | "
      "E6 - B5 G5 E5 - G5 B5 | A5 - - - C#6 - E6 . | D6 - B5 - G5 - B5 D6 | "
      "C#6 - A5 - E5 - A5 C#6 | B5 - F#5 D5 B4 - C#5 D5 | D5 - - - - - - .";
  constexpr std::string_view kChordRow =
      ". D4M . D4M . D4M - . | . B3m . B3m . B3m - . | . G3M . G3M . G3M - . | "
      ". A3M . A3M . A3M - . | . D4M . D4M . D4M - . | . B3m . B3m . B3m - . | "
      ". E4m . E4m . A3M - . | . A3M . A3M . A3M - . | . G3M . G3M . G3M - . | "
      ". A3M . A3M . A3M - . | . B3m . B3m . B3m - . | . D4M . D4M . D4M - .";
  constexpr std::string_view kBassRow =
      "D2 D2 D3 D2 . D2 D3 A2 | B1 B1 B2 B1 . B1 B2 F#2 | G2 G2 G3 G2 . G2 G3 D3 | "
      "A2 A2 A3 A2 . A2 A3 E3 | D2 D2 D3 D2 . D2 D3 A2 | B1 B1 B2 B1 . B1 B2 F#2 | "
      "E2 E2 E3 E2 . A2 A3 E3 | A2 A2 A3 A2 . A2 A3 E3 | G2 G2 G3 G2 . G2 G3 D3 | "
      "A2 A2 A3 A2 . A2 A3 E3 | B1 B1 B2 B1 . B1 B2 F#2 | D2 D2 D3 D2 . D2 D3 A2";
  constexpr std::string_view kDrumRow =
      "k . h k s . h h | k . h k s . h h | k . h k s . h h | k . h k s . h h | "
      "k . h k s . h h | k . h k s . h h | k . h k s . h h | k . h k s s s s | "
      "k . h k s . h h | k . h k s . h h | k . h k s . h h | k . h k s . s s";
  return Tracks(0.17f,
                {{kLead, kLeadRow, 0.5f},
                 {kThin, kChordRow, 0.22f},
                 {kBass, kBassRow, 0.7f},
                 {kDrums, kDrumRow, 0.35f, kKit}},
                true);
}

constexpr std::array<SoundRecipe, 23> kRecipes{{
    {"startgame", StartGame, false},
    {"menuMusic", MenuMusic, true},
    {"menuMusic2", MenuMusic2, true},
    {"victory", Victory, false},
    {"lose", Lose, false},
    {"gameover", GameOver, false},
    {"explode", Explode, false},
    {"impact", Impact, false},
    {"collect", Collect, false},
    {"bombeffect", BombEffect, false},
    {"freeze", Freeze, false},
    {"shieldeffect", ShieldEffect, false},
    {"shoveleffect", ShovelEffect, false},
    {"upgrade2", Upgrade2, false},
    {"upgrade3", Upgrade3, false},
    {"timeeffect", TimeEffect, false},
    {"warning", Warning, false},
    {"finalwarning", FinalWarning, false},
    {"click", Click, false},
    {"buttonstart", ButtonStart, false},
    {"ready", Ready, false},
    {"airplane", Airplane, false},
    {"smoke", Smoke, false},
}};

}  // namespace

std::span<const SoundRecipe> SoundRecipes() {
  return kRecipes;
}

}  // namespace content
