#pragma once
// The game's sounds on the scene: the audio controller with every named sound.

namespace eg {
class GameObject;
class Scene;
}  // namespace eg

namespace content {

/// Sample rate the sounds are made at; the SDL device is opened at the same rate.
inline constexpr int kSoundSampleRate = 44100;

/// Creates the root object "AudioController" holding every sound (a SoundBank's clips, made on
/// demand), in the synthesiser's order, with its loop flags. When the scene's audio plays on a
/// device, the sounds the first frame did not make follow on a background thread. A
/// sound that cannot be made keeps its name with an empty clip (logged by the synthesiser),
/// so playing it is silent, not missing.
eg::GameObject& AddAudioController(eg::Scene& scene);

}  // namespace content
