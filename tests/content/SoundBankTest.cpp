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
#include "support/Found.h"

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
        Found(scene.Find("AudioController"), "AudioController").GetComponent<content::SoundBank>();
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

// Everything a stream gives, read the way a device reads it (odd-sized pulls).
std::vector<int16_t> ReadAll(eg::AudioStream& stream) {
  std::vector<int16_t> all;
  std::vector<int16_t> pull(777);
  for (size_t n = pull.size(); n == pull.size();) {
    n = stream.Read(pull);
    all.insert(all.end(), pull.begin(), pull.begin() + static_cast<long>(n));
  }
  return all;
}

// The background thread makes the short sounds unasked, but a tune only once it is wanted,
// however long after, and then only its level: a tune is streamed, never held whole. Its
// streams give the synthesiser's sound, each from the first sample, and again once rewound.
TEST(SoundBank, BackgroundReadiesATuneOnlyOnceItIsWantedAndNeverHoldsIt) {
  content::SoundBank bank(content::kSoundSampleRate);
  bank.MakeInBackground();
  const std::shared_ptr<eg::AudioClip> last = bank.sounds().back().clip;
  const std::shared_ptr<eg::AudioClip> tune = ClipOf(bank, "menuMusic2");
  auto waitFor = [](auto&& done) {
    for (int i = 0; i < 2000 && !done(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
  };
  ASSERT_TRUE(waitFor([&] { return last->Made(); }));
  for (const content::SoundBank::Sound& s : bank.sounds()) {
    EXPECT_EQ(s.clip->Made(), !s.loop) << s.name;
    EXPECT_EQ(s.clip->streams != nullptr, s.loop) << s.name;
    if (s.clip->streams) {
      EXPECT_FALSE(s.clip->streams->Ready()) << s.name;
    }
  }
  tune->Want();
  ASSERT_TRUE(waitFor([&] { return tune->streams->Ready(); }));
  const std::vector<int16_t> made =
      content::SynthesizeSound("menuMusic2", content::kSoundSampleRate).samples;
  const std::unique_ptr<eg::AudioStream> first = tune->streams->Open();
  const std::unique_ptr<eg::AudioStream> second = tune->streams->Open();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ReadAll(*first), made);
  EXPECT_EQ(ReadAll(*second), made);
  first->Rewind();
  EXPECT_EQ(ReadAll(*first), made);
  EXPECT_TRUE(tune->samples.empty());
  EXPECT_FALSE(tune->Made());
  EXPECT_FALSE(ClipOf(bank, "menuMusic")->streams->Ready());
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
