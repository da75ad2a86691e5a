#pragma once
// Every sound of the game, by name. The controller gives each sound an audio source on a child
// object of its own; other code only names the sound to play or stop.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

class AudioController : public eg::Behaviour {
 public:
  /// One named sound: content data plus the source made for it at creation.
  class Sound {
   public:
    /// The name code plays it by; the first sound of a name wins.
    std::string name;
    /// The sound data; shared with the source.
    std::shared_ptr<const eg::AudioClip> clip;
    /// Made at creation, one per sound; owned by its child object.
    eg::Ref<eg::AudioSource> source;
    /// Level, pitch and their random spreads travel with the content; playback uses the
    /// source's own level and pitch.
    float volume = 0.7f;
    float pitch = 1;
    float randomVolume = 0.1f;
    float randomPitch = 1;
    /// Copied to the source: the sound repeats until stopped.
    bool loop = false;

    /// Keeps the source and gives it the clip and the loop flag.
    void SetSource(eg::AudioSource& s);
  };

  /// The one live controller; it survives scene changes. Null before the first Awake and
  /// after it is destroyed; the static Play and Stop test it for you.
  static inline AudioController* instance = nullptr;

  /// The sound list, in lookup order.
  explicit AudioController(std::vector<Sound> sounds) : sound(std::move(sounds)) {}

  /// Sounds added after Awake have no source and play as unknown names.
  std::vector<Sound> sound;

  /// Becomes the instance and makes a child "Sound<i>_<name>" (i from 0, in list order) with
  /// a source for each sound; a second controller removes its own object instead. Sources
  /// start unmuted: the stored volume setting is applied by whoever reads it.
  void Awake() override;
  /// Plays "startgame" and one of "menuMusic" and "menuMusic2", picked by the scene's seeded
  /// generator (one draw).
  void Start() override;
  void OnDestroy() override;

  /// Starts the first sound named `name` from the beginning, restarting it when it plays, and
  /// traces "sound.play". An unknown name plays nothing; the trace records it as
  /// "sound.missing". A sound without a clip is logged by its source and not traced.
  void PlaySound(std::string_view name);
  /// Stops the first sound named `name`. An unknown name stops nothing ("sound.missing").
  void StopSound(std::string_view name);
  /// PlaySound / StopSound on the live controller; nothing when the game has none.
  static void Play(std::string_view name);
  static void Stop(std::string_view name);
  /// Unmutes every sound; looping sounds started while muted are heard again. Not stored:
  /// the volume setting is the caller's to save.
  void VolumeOn();
  /// Mutes every sound; sources go on playing silently.
  void VolumeOff();

 private:
  /// The source of the first sound named `name`; nullptr when no sound has that name or its
  /// source's object is gone.
  eg::AudioSource* SourceOf(std::string_view name);
  void SetMuteAll(bool mute);
  void NoteMissing(std::string_view name);
};
