#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "assets/SoundBank.h"
#include "assets/SoundSynth.h"
#include "content/SoundContent.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

std::shared_ptr<eg::AudioClip> ClipOf(const content::SoundBank& bank, std::string_view name) {
  for (const content::SoundBank::Sound& s : bank.sounds())
    if (s.name == name) return s.clip;
  return nullptr;
}

// A headless game scene records what it plays and never reads the samples, so none is made;
// one read makes exactly the synthesiser's sound, and it outlives the bank that made it.
TEST(SoundBank, HeadlessMakesNothingUntilReadAndClipsOutliveTheBank) {
  std::shared_ptr<eg::AudioClip> explode, tune;
  {
    eg::Scene scene;
    scene.Build([](eg::Scene& s) { content::AddAudioController(s); });
    scene.Frame(eg::Scene::kHeadlessFrame);  // the launch sounds are played
    const content::SoundBank* bank =
        scene.Find("AudioController")->GetComponent<content::SoundBank>();
    ASSERT_NE(bank, nullptr);
    for (const content::SoundBank::Sound& s : bank->sounds())
      EXPECT_TRUE(s.clip->samples.empty()) << s.name;
    explode = ClipOf(*bank, "explode");
    tune = ClipOf(*bank, "menuMusic2");
    EXPECT_EQ(explode->Samples(),
              content::SynthesizeSound("explode", content::kSoundSampleRate).samples);
  }
  EXPECT_EQ(tune->Samples(),
            content::SynthesizeSound("menuMusic2", content::kSoundSampleRate).samples);
}

// The background thread and a player asking at the same moment get one and the same sound.
TEST(SoundBank, BackgroundAndOnDemandMakeEachSoundOnce) {
  content::SoundBank bank(content::kSoundSampleRate);
  bank.MakeInBackground();
  std::vector<int16_t> seen;
  std::thread player([&] { seen = ClipOf(bank, "victory")->Samples(); });
  const std::vector<int16_t>& here = ClipOf(bank, "victory")->Samples();
  player.join();
  EXPECT_EQ(seen, here);
  EXPECT_EQ(here, content::SynthesizeSound("victory", content::kSoundSampleRate).samples);
}

// The background thread makes the short sounds unasked, but a tune only once it is wanted,
// however long after: the tune not picked never takes memory.
TEST(SoundBank, BackgroundMakesATuneOnlyOnceItIsWanted) {
  content::SoundBank bank(content::kSoundSampleRate);
  bank.MakeInBackground();
  const std::shared_ptr<eg::AudioClip> last = bank.sounds().back().clip;
  const std::shared_ptr<eg::AudioClip> tune = ClipOf(bank, "menuMusic2");
  auto waitFor = [](const eg::AudioClip& clip) {
    for (int i = 0; i < 2000 && !clip.Made(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return clip.Made();
  };
  ASSERT_TRUE(waitFor(*last));
  for (const content::SoundBank::Sound& s : bank.sounds())
    EXPECT_EQ(s.clip->Made(), !s.loop) << s.name;
  tune->Want();
  ASSERT_TRUE(waitFor(*tune));
  EXPECT_EQ(tune->samples,
            content::SynthesizeSound("menuMusic2", content::kSoundSampleRate).samples);
  EXPECT_FALSE(ClipOf(bank, "menuMusic")->Made());
}

// Making given up part way (the bank closing) leaves the clip unmade, to be made whole later.
TEST(SoundBank, MakingStoppedPartWayLeavesTheClipToBeMadeLater) {
  content::SoundBank bank(content::kSoundSampleRate);
  const std::shared_ptr<eg::AudioClip> tune = ClipOf(bank, "menuMusic");
  EXPECT_TRUE(tune->madeInBackground);
  EXPECT_FALSE(ClipOf(bank, "startgame")->madeInBackground);
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(tune->Make(stop.get_token()));
  EXPECT_FALSE(tune->Made());
  EXPECT_TRUE(tune->samples.empty());
  EXPECT_EQ(tune->Samples(),
            content::SynthesizeSound("menuMusic", content::kSoundSampleRate).samples);
  EXPECT_TRUE(tune->Made());
}

}  // namespace
