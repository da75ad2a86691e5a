#pragma once
// Every sound of the game and the two menu tunes, made in code from chip voices at start-up.
// Pure and deterministic: a name and a sample rate always give the same samples.

#include <string_view>
#include <vector>

#include "content/SoundClip.h"

namespace eg {

/// Sample rates SynthesizeSound accepts, in Hz.
inline constexpr int kMinSynthRate = 8000;
inline constexpr int kMaxSynthRate = 192000;

/// Makes the sound named `name` at `sampleRate` Hz: mono, peak about -3 dBFS, no DC offset.
/// An unknown name or a sample rate outside kMinSynthRate..kMaxSynthRate gives a clip without
/// samples and a log line.
[[nodiscard]] SoundClip SynthesizeSound(std::string_view name, int sampleRate = 44100);

/// The names of every sound the game plays, in a fixed order.
[[nodiscard]] std::vector<std::string_view> SoundNames();

}  // namespace eg
