// The SDL audio backend on SDL's dummy audio driver, as on a machine without sound hardware.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include "content/SoundContent.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "services/AudioController.h"

namespace {

// A tone at a rate other than the device's, so the clip is converted.
std::shared_ptr<const eg::AudioClip> Tone(double seconds) {
  auto clip = std::make_shared<eg::AudioClip>();
  clip->name = "tone";
  clip->sampleRate = 22050;
  const int frames = static_cast<int>(seconds * clip->sampleRate);
  for (int i = 0; i < frames; ++i)
    clip->samples.push_back(static_cast<int16_t>(8000 * std::sin(i * 0.05)));
  return clip;
}

std::unique_ptr<eg::sdl::SdlAudioBackend> OpenDummy() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return eg::sdl::SdlAudioBackend::Open();
}

bool WaitUntilSilent(const eg::sdl::SdlAudioBackend& backend, eg::AudioBackend::VoiceId voice) {
  for (int i = 0; i < 200 && backend.IsPlaying(voice); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return !backend.IsPlaying(voice);
}

TEST(SdlAudioBackend, PlaysLoopsMutesAndStopsOnTheDummyDevice) {
  auto backend = OpenDummy();
  if (!backend) GTEST_SKIP() << "SDL audio does not open on this machine";
  EXPECT_EQ(eg::sdl::SdlAudioBackend::Open(), nullptr);  // one device per process

  auto music = backend->CreateVoice();
  auto blip = backend->CreateVoice();
  EXPECT_NE(music, blip);
  EXPECT_GE(backend->channelCount(), 2);

  auto tone = Tone(0.2);
  backend->Play(music, tone, true);
  backend->Play(blip, Tone(0.02), false);
  EXPECT_TRUE(backend->IsPlaying(music));
  EXPECT_TRUE(WaitUntilSilent(*backend, blip));  // a one-shot ends by itself

  backend->SetMute(music, true);
  EXPECT_EQ(backend->Volume(music), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // past the clip's end
  EXPECT_TRUE(backend->IsPlaying(music));                       // muted and looping, still going
  backend->Play(music, tone, true);                             // restart while muted stays muted
  EXPECT_EQ(backend->Volume(music), 0);
  backend->SetMute(music, false);
  EXPECT_EQ(backend->Volume(music), eg::sdl::ChannelMixer::kFullVolume);

  backend->Stop(music);
  EXPECT_FALSE(backend->IsPlaying(music));

  // A freed voice is handed out again, unmuted.
  backend->SetMute(blip, true);
  backend->ReleaseVoice(blip);
  EXPECT_EQ(backend->CreateVoice(), blip);
  EXPECT_EQ(backend->Volume(blip), eg::sdl::ChannelMixer::kFullVolume);
}

TEST(SdlAudioBackend, BadClipsAndVoicesAreLoggedNotPlayed) {
  auto backend = OpenDummy();
  if (!backend) GTEST_SKIP() << "SDL audio does not open on this machine";
  auto voice = backend->CreateVoice();
  auto empty = std::make_shared<eg::AudioClip>();
  empty->name = "nothing";
  eg::LogCapture log;
  backend->Play(voice, empty, false);
  backend->Play(voice, empty, false);
  EXPECT_EQ(log.Count("Audio: cannot load \"nothing\": no samples"), 1);  // once per clip
  EXPECT_FALSE(backend->IsPlaying(voice));

  backend->Stop(voice + 5);
  EXPECT_TRUE(
      log.Contains("Audio: cannot stop voice " + std::to_string(voice + 5) + ", it is not in use"));
}

// A long clip made in the background starts once made, on the frame after; until then its
// voice counts as playing, and a stop or another play in the meantime wins.
TEST(SdlAudioBackend, ClipsMadeInTheBackgroundStartOnceMade) {
  auto backend = OpenDummy();
  if (!backend) GTEST_SKIP() << "SDL audio does not open on this machine";
  auto Later = [](std::string name) {
    auto clip = std::make_shared<eg::AudioClip>();
    clip->name = std::move(name);
    clip->madeInBackground = true;
    clip->make = [](std::stop_token) -> std::optional<std::vector<int16_t>> {
      return std::vector<int16_t>(44100, 1000);
    };
    return clip;
  };
  auto tune = Later("tune");
  auto other = Later("other");
  const auto music = backend->CreateVoice();
  const auto stopped = backend->CreateVoice();

  backend->Play(music, tune, true);
  backend->Play(stopped, other, true);
  EXPECT_TRUE(tune->wanted());
  EXPECT_TRUE(backend->IsPlaying(music));
  EXPECT_FALSE(backend->Sounding(music));
  backend->Update();  // not made yet: still waiting
  EXPECT_FALSE(backend->Sounding(music));
  EXPECT_FALSE(tune->Made());

  backend->Stop(stopped);
  EXPECT_FALSE(backend->IsPlaying(stopped));
  (void)tune->Samples();
  (void)other->Samples();
  backend->Update();
  EXPECT_TRUE(backend->Sounding(music));
  EXPECT_FALSE(backend->Sounding(stopped));
  backend->Stop(music);
}

// A clip with streams waits, counted as playing, until they are ready; then the device reads a
// stream of its own for each play and never loads the clip's samples. A one-shot stream ends by
// itself.
TEST(SdlAudioBackend, StreamedClipsStartOnceReadyWithoutTheirSamples) {
  auto backend = OpenDummy();
  if (!backend) GTEST_SKIP() << "SDL audio does not open on this machine";
  struct Streams : eg::AudioStreamSource {
    struct Silence : eg::AudioStream {
      size_t left = 2205;  // 50 ms
      size_t Read(std::span<int16_t> out) override {
        const size_t n = std::min(out.size(), left);
        std::fill_n(out.begin(), n, int16_t{0});
        left -= n;
        return n;
      }
      void Rewind() override { left = 2205; }
    };
    bool ready = false;
    mutable int opened = 0;
    bool Ready() const override { return ready; }
    std::unique_ptr<eg::AudioStream> Open() const override {
      ++opened;
      return std::make_unique<Silence>();
    }
  };
  auto streams = std::make_shared<Streams>();
  auto clip = std::make_shared<eg::AudioClip>();
  clip->name = "streamed";
  clip->madeInBackground = true;
  clip->streams = streams;
  clip->make = [](std::stop_token) -> std::optional<std::vector<int16_t>> {
    ADD_FAILURE() << "a streamed clip's samples were made";
    return std::vector<int16_t>{};
  };
  const auto voice = backend->CreateVoice();
  backend->Play(voice, clip, false);
  EXPECT_TRUE(clip->wanted());
  backend->Update();
  EXPECT_TRUE(backend->IsPlaying(voice));
  EXPECT_FALSE(backend->Sounding(voice));
  streams->ready = true;
  backend->Update();
  EXPECT_TRUE(backend->Sounding(voice));
  EXPECT_TRUE(WaitUntilSilent(*backend, voice));
  backend->Play(voice, clip, true);
  EXPECT_EQ(streams->opened, 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // past its end: it loops
  EXPECT_TRUE(backend->Sounding(voice));
  backend->Stop(voice);
  EXPECT_FALSE(clip->Made());
}

// A device that waits for the first frame opens on the second update; what voices were asked
// before (a play, a mute, a stop) holds once it is open.
TEST(SdlAudioBackend, ADeviceOpenedAfterTheFirstFrameKeepsWhatWasAskedBefore) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = eg::sdl::SdlAudioBackend::OpenAfterFirstFrame();
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(eg::sdl::SdlAudioBackend::OpenAfterFirstFrame(),
            nullptr);  // it holds the device already
  const auto music = backend->CreateVoice();
  const auto muted = backend->CreateVoice();
  const auto stopped = backend->CreateVoice();
  auto tone = Tone(0.2);
  backend->Play(music, tone, true);
  backend->Play(muted, tone, true);
  backend->SetMute(muted, true);
  backend->Play(stopped, tone, true);
  backend->Stop(stopped);
  EXPECT_TRUE(backend->IsPlaying(music));
  EXPECT_FALSE(backend->IsPlaying(stopped));

  backend->Update();  // the first frame's
  EXPECT_FALSE(backend->deviceOpen());
  backend->Update();
  if (!backend->deviceOpen()) GTEST_SKIP() << "SDL audio does not open on this machine";
  EXPECT_GE(backend->channelCount(), 3);
  EXPECT_TRUE(backend->Sounding(music));
  EXPECT_TRUE(backend->Sounding(muted));
  EXPECT_EQ(backend->Volume(muted), 0);
  EXPECT_EQ(backend->Volume(music), eg::sdl::ChannelMixer::kFullVolume);
  EXPECT_FALSE(backend->Sounding(stopped));
}

TEST(SdlAudioBackend, GameSoundsPlayThroughTheSceneAtLaunch) {
  auto backend = OpenDummy();
  if (!backend) GTEST_SKIP() << "SDL audio does not open on this machine";
  eg::sdl::SdlAudioBackend* device = backend.get();
  eg::Scene scene;
  scene.AddSystem<eg::AudioSystem>(std::move(backend));
  scene.Build([](eg::Scene& s) { content::AddAudioController(s); });
  eg::LogCapture log;
  scene.Frame(eg::Scene::kHeadlessFrame);

  AudioController& audio = *AudioController::instance;
  // "startgame" and a menu tune took their channels; the short jingle may already be over on a
  // slow machine, the looping tune may not.
  EXPECT_EQ(device->channelCount(), 2);
  int playing = 0;
  for (const AudioController::Sound& s : audio.sound) playing += s.source->isPlaying();
  EXPECT_GE(playing, 1);
  audio.VolumeOff();
  // Sources take their channel on first use; muting used them all.
  EXPECT_EQ(device->channelCount(), static_cast<int>(audio.sound.size()));
  audio.StopSound("menuMusic");
  audio.StopSound("menuMusic2");
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
