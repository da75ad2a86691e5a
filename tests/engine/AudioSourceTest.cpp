/*
 * Checks that audio sources drive a backend correctly, with a recording backend in place of a
 * sound device. The fixture hands the backend to the scene's audio system and keeps a plain
 * pointer to it, so a test acts on a source and then reads what its voice was told. The last test
 * leaves the fixture out to see which backend a scene supplies by itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"

using eg::AudioSource;
using eg::RecordingAudioBackend;
using eg::Scene;

namespace {

class AudioSourceTest : public testing::Test {
 protected:
  AudioSourceTest() {
    auto owned = std::make_unique<RecordingAudioBackend>();
    // The pointer is taken before the move empties the unique_ptr; from then on the scene's audio
    // system owns the backend.
    backend = owned.get();
    scene.AddSystem<eg::AudioSystem>(std::move(owned));
    clip->name = "beep";
    clip->samples = {0, 1000, -1000, 0};
  }

  AudioSource& NewSource(const char* name = "Speaker") {
    return scene.CreateObject(name).AddComponent<AudioSource>();
  }
  // Valid only while the backend still holds the source's voice, as the result is dereferenced
  // unchecked.
  const RecordingAudioBackend::VoiceState& State(AudioSource& source) {
    return *backend->State(source.voice());
  }

  Scene scene;
  RecordingAudioBackend* backend = nullptr;
  std::shared_ptr<eg::AudioClip> clip = std::make_shared<eg::AudioClip>();
};

TEST_F(AudioSourceTest, PlayRestartsFromTheStartAndStopEnds) {
  AudioSource& source = NewSource();
  source.clip = clip;
  source.loop = true;
  source.Play();
  // A second Play on a sounding source counts as a new start, hence two plays and no stop.
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(State(source).plays, 2);
  EXPECT_EQ(State(source).clip, clip);
  EXPECT_TRUE(State(source).loop);

  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(State(source).stops, 1);
}

TEST_F(AudioSourceTest, MutedSourcePlaysOnSilentlyUntilUnmuted) {
  AudioSource& source = NewSource();
  source.clip = clip;
  source.SetMute(true);  // before the source has played at all
  source.Play();
  EXPECT_TRUE(source.mute());
  EXPECT_TRUE(source.isPlaying());
  // Playing and audible are separate states: mute silences the voice without ending it.
  EXPECT_FALSE(backend->IsAudible(source.voice()));
  source.SetMute(false);
  EXPECT_TRUE(backend->IsAudible(source.voice()));
}

TEST_F(AudioSourceTest, PlayWithoutClipLogsAndStaysSilent) {
  AudioSource& source = NewSource("Empty");
  eg::LogCapture log;
  source.Play();
  EXPECT_TRUE(log.Contains("AudioSource: Empty has no clip to play"));
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnVoiceGivenBackWithItsObject) {
  AudioSource& a = NewSource("A");
  AudioSource& b = NewSource("B");
  EXPECT_NE(a.voice(), b.voice());
  a.clip = clip;
  a.Play();
  EXPECT_FALSE(b.isPlaying());
  ASSERT_EQ(backend->voiceCount(), 2u);

  scene.Destroy(&a.gameObject());
  // The voice is counted as gone only after a frame has run on the destroyed object.
  scene.Frame(Scene::kHeadlessFrame);
  EXPECT_EQ(backend->voiceCount(), 1u);
}

TEST(AudioSystem, SceneWithoutOnePlaysThroughARecorder) {
  Scene scene;
  AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
  // A clip without samples is enough here, since the recorder only notes the play.
  source.clip = std::make_shared<eg::AudioClip>();
  source.Play();
  ASSERT_NE(scene.GetSystem<eg::AudioSystem>(), nullptr);
  auto* recorder =
      dynamic_cast<RecordingAudioBackend*>(&scene.GetSystem<eg::AudioSystem>()->backend());
  ASSERT_NE(recorder, nullptr);
  EXPECT_TRUE(recorder->IsPlaying(source.voice()));
}

}  // namespace
