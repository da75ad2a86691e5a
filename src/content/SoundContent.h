#pragma once
// The game's sounds on the scene: the audio controller with every named sound.

namespace eg {
class GameObject;
class Scene;
}  // namespace eg

/// Sample rate the sounds are made at; the SDL device is opened at the same rate.
inline constexpr int kSoundSampleRate = 44100;

/// Synthesises every sound and creates the root object "AudioController" holding them, in
/// the synthesiser's order, with its loop flags. A sound that cannot be made keeps its name
/// with an empty clip (logged by the synthesiser), so playing it is silent, not missing.
eg::GameObject& AddAudioController(eg::Scene& scene);
