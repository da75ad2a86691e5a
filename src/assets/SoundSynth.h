#pragma once
// Every sound of the game and the two menu tunes, made in code from chip voices at start-up.
// Pure and deterministic: a name and a sample rate always give the same samples.

#include <stop_token>
#include <string_view>
#include <vector>

#include "assets/SoundClip.h"

namespace content {

/// Sample rates SynthesizeSound accepts, in Hz.
inline constexpr int kMinSynthRate = 8000;
inline constexpr int kMaxSynthRate = 192000;

/// Makes the sound named `name` at `sampleRate` Hz: mono, peak about -3 dBFS, no DC offset.
/// An unknown name or a sample rate outside kMinSynthRate..kMaxSynthRate gives a clip without
/// samples and a log line. When `stop` is asked for part way, it gives up and the clip has no
/// samples; a caller that passes a token tells that case apart by the token.
[[nodiscard]] SoundClip SynthesizeSound(std::string_view name, int sampleRate = 44100,
                                        std::stop_token stop = {});

/// The names of every sound the game plays, in a fixed order.
[[nodiscard]] std::vector<std::string_view> SoundNames();

}  // namespace content
