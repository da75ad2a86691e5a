/*
 * Checks the audio controller on a recording backend, which keeps for each voice whether it plays,
 * loops or is muted and how often it was started and stopped. Each Rig builds a scene with one
 * controller over the same sound table, and the tests compare the source objects it makes, the
 * voice states and the sound records in the trace. The launch sounds start only once the scene
 * runs, so a test that calls the controller on a fresh rig sees just the sounds it asked for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "services/AudioController.h"

using eg::RecordingAudioBackend;
using eg::Scene;
using testing::ElementsAre;

namespace {

// A line's position in kSounds is also the index into the controller's sound list, the argument of
// Voice and the number in the child's name.
struct SoundLine {
  const char* name;
  bool loop;
};

// Index 3 and 4 share a name on purpose.
const std::vector<SoundLine> kSounds = {{"startgame", false}, {"menuMusic", true},
                                        {"menuMusic2", true}, {"click", false},
                                        {"click", false},     {"victory", false}};

// Each line gets a clip of its own, so the two sounds named click can still be told apart by their
// clips.
std::vector<AudioController::Sound> MakeSounds(const std::vector<SoundLine>& lines) {
  std::vector<AudioController::Sound> sounds;
  for (const SoundLine& plan : lines) {
    AudioController::Sound s;
    s.name = plan.name;
    s.loop = plan.loop;
    auto clip = std::make_shared<eg::AudioClip>();
    clip->name = plan.name;
    clip->samples = {0, 500, 0, -500};
    s.clip = clip;
    sounds.push_back(std::move(s));
  }
  return sounds;
}

// A scene with one audio controller, a recording backend and the trace kept in memory.
struct Rig {
  explicit Rig(uint32_t seed = 1) : scene(seed) {
    auto owned = std::make_unique<RecordingAudioBackend>();
    // Taken before the move below, which gives the backend away; the tests still read it through
    // this pointer.
    backend = owned.get();
    scene.AddSystem<eg::AudioSystem>(std::move(owned));
    // Set before the scene is built, so a sound played during creation would be recorded too.
    scene.trace.SetSink([this](const eg::Trace::Json& r) { trace.push_back(r); });
    scene.Build([this](Scene& s) { controller = AddController(s); });
  }

  // Leaves the rig's controller pointer alone, so a test can add a second controller with it.
  static AudioController* AddController(Scene& s) {
    return &s.CreateObject("AudioController").AddComponent<AudioController>(MakeSounds(kSounds));
  }

  // Goes from the sound's index through its source to the backend's voice. The index must be
  // within kSounds and the source must already have a voice.
  const RecordingAudioBackend::VoiceState& Voice(size_t sound) {
    return *backend->State(controller->sound[sound].source->voice());
  }
  // Names recorded under one kind, in order and with repeats kept, which the restart test relies
  // on.
  std::vector<std::string> Traced(const std::string& kind) const {
    std::vector<std::string> names;
    for (const auto& r : trace)
      if (r["kind"] == kind) names.push_back(r["name"]);
    return names;
  }

  Scene scene;
  RecordingAudioBackend* backend = nullptr;
  AudioController* controller = nullptr;
  std::vector<eg::Trace::Json> trace;
};

TEST(AudioController, MakesOneNamedChildWithASourcePerSound) {
  Rig rig;
  const auto& children = rig.controller->transform().children();
  ASSERT_EQ(children.size(), kSounds.size());
  std::vector<std::string> names;
  for (eg::Transform* child : children) names.push_back(child->gameObject().name);
  // The index in the name keeps the two clicks apart as Sound3_click and Sound4_click.
  EXPECT_THAT(names, ElementsAre("Sound0_startgame", "Sound1_menuMusic", "Sound2_menuMusic2",
                                 "Sound3_click", "Sound4_click", "Sound5_victory"));
  // Child, sound and table line with the same index must belong together; the other tests pick
  // their voices by that index.
  for (size_t i = 0; i < kSounds.size(); ++i) {
    const AudioController::Sound& s = rig.controller->sound[i];
    ASSERT_TRUE(s.source);
    EXPECT_EQ(&s.source->gameObject(), &children[i]->gameObject());
    EXPECT_EQ(s.source->clip, s.clip);
    EXPECT_EQ(s.source->loop, kSounds[i].loop) << kSounds[i].name;
  }
  EXPECT_EQ(AudioController::instance, rig.controller);
}

TEST(AudioController, LaunchPlaysStartgameThenOneMenuTuneChosenByTheSceneRandom) {
  std::set<std::string> tunes;
  // Sixteen seeds are tried so that both tunes come up; the size of the set at the end proves that
  // they did.
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    Rig rig(seed);
    EXPECT_TRUE(rig.Traced("sound.play").empty());  // nothing at creation
    rig.scene.RunFor(0.5);
    // A second generator with the same seed repeats the scene's first draw. This holds only while
    // nothing else draws from the scene's random before the tune is chosen, so an earlier draw
    // added at launch would break the test.
    eg::Random expected(seed);
    const char* tune = expected.Range(0, 2) == 1 ? "menuMusic2" : "menuMusic";
    EXPECT_THAT(rig.Traced("sound.play"), ElementsAre("startgame", tune)) << "seed " << seed;
    // Starting the menu tune leaves startgame playing.
    EXPECT_TRUE(rig.Voice(0).playing);
    tunes.insert(tune);
  }
  EXPECT_EQ(tunes.size(), 2u);
}

TEST(AudioController, FirstSoundOfANameWinsForPlayAndStop) {
  Rig rig;
  // The name click leads to index 3 for both calls, so the sound at index 4 cannot be reached by
  // its name.
  rig.controller->PlaySound("click");
  EXPECT_EQ(rig.Voice(3).plays, 1);
  EXPECT_EQ(rig.Voice(4).plays, 0);
  rig.controller->StopSound("click");
  EXPECT_EQ(rig.Voice(3).stops, 1);
  EXPECT_EQ(rig.Voice(4).stops, 0);
  EXPECT_THAT(rig.Traced("sound.play"), ElementsAre("click"));
  EXPECT_THAT(rig.Traced("sound.stop"), ElementsAre("click"));
}

TEST(AudioController, PlayingASoundThatPlaysRestartsIt) {
  Rig rig;
  rig.controller->PlaySound("victory");
  rig.controller->PlaySound("victory");
  EXPECT_EQ(rig.Voice(5).plays, 2);
  // The restart is a second play on the same voice, with no stop before it: plays goes to 2 and
  // stops stays at 0.
  EXPECT_EQ(rig.Voice(5).stops, 0);
  EXPECT_TRUE(rig.Voice(5).playing);
  EXPECT_THAT(rig.Traced("sound.play"), ElementsAre("victory", "victory"));
}

TEST(AudioController, MutedSoundsStartSilentlyAndLoopsAreHeardAfterVolumeOn) {
  Rig rig;
  // One loop starts before the mute and the other during it, so both orders are covered. Mute and
  // playing are separate states: a muted voice still counts as playing.
  rig.controller->PlaySound("menuMusic");
  rig.controller->VolumeOff();
  rig.controller->PlaySound("menuMusic2");
  for (size_t i = 0; i < kSounds.size(); ++i) EXPECT_TRUE(rig.Voice(i).muted) << i;
  EXPECT_TRUE(rig.Voice(1).playing);  // kept playing through the mute
  EXPECT_TRUE(rig.Voice(2).playing);
  EXPECT_TRUE(rig.Voice(2).loop);

  rig.controller->VolumeOn();
  EXPECT_TRUE(rig.backend->IsAudible(rig.controller->sound[1].source->voice()));
  EXPECT_TRUE(rig.backend->IsAudible(rig.controller->sound[2].source->voice()));
  EXPECT_EQ(rig.Voice(2).plays, 1);  // unmuting does not restart
}

TEST(AudioController, UnknownNameDoesNothingAndLogsNothing) {
  Rig rig;
  eg::LogCapture log;
  rig.controller->PlaySound("Click");  // names are case-sensitive
  rig.controller->StopSound("nothing");
  EXPECT_TRUE(log.lines().empty());
  // One record for each of the two calls. The first is checked by its kind, the second by the name
  // that was asked for.
  ASSERT_EQ(rig.trace.size(), 2u);  // only the trace tells of the gap
  EXPECT_EQ(rig.trace[0]["kind"], "sound.missing");
  EXPECT_EQ(rig.trace[1]["name"], "nothing");
  // No voice was touched, so Click did not fall back to the sound named click.
  for (size_t i = 0; i < kSounds.size(); ++i) {
    EXPECT_EQ(rig.Voice(i).plays, 0);
    EXPECT_EQ(rig.Voice(i).stops, 0);
  }
}

TEST(AudioController, SecondControllerRemovesItselfAndNeverPlays) {
  // One built with the first, one added after launch.
  for (bool atStartup : {true, false}) {
    Rig rig;
    AudioController* second = nullptr;
    if (atStartup) {
      // Built before any frame has run, so both controllers meet their first frame together.
      rig.scene.Build([&](Scene& s) { second = Rig::AddController(s); });
    } else {
      rig.scene.RunFor(0.1);
      second = Rig::AddController(rig.scene);
    }
    // The Ref turns false when its object is destroyed. The raw pointer second must not be used
    // after the run below.
    eg::Ref<eg::GameObject> secondObject = second->gameObject();
    // The duplicate makes no sound children even while it still exists.
    EXPECT_TRUE(second->transform().children().empty()) << atStartup;
    rig.scene.RunFor(0.5);
    EXPECT_FALSE(secondObject) << atStartup;
    EXPECT_EQ(AudioController::instance, rig.controller);
    EXPECT_EQ(rig.Traced("sound.play").size(), 2u) << atStartup;  // the first's launch only
  }
}

TEST(AudioController, InstanceIsClearedWithItsObject) {
  {
    Rig rig;
    ASSERT_EQ(AudioController::instance, rig.controller);
  }
  // The static must not outlive the rig, or a stale pointer would reach into the next test.
  EXPECT_EQ(AudioController::instance, nullptr);
}

}  // namespace
