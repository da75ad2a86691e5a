#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SoundContent.h"
#include "engine/Scene.h"
#include "services/AudioController.h"

using testing::UnorderedElementsAreArray;

TEST(SoundContent, AudioControllerHoldsEveryNameTheGamePlaysWithAClip) {
  const std::vector<std::string> vocabulary = {
      "startgame",    "menuMusic",  "menuMusic2", "victory",      "lose",   "gameover",
      "explode",      "impact",     "collect",    "bombeffect",   "freeze", "shieldeffect",
      "shoveleffect", "timeeffect", "warning",    "finalwarning", "click",  "buttonstart",
      "ready",        "airplane",   "smoke"};
  eg::Scene scene;
  AudioController* controller = nullptr;
  scene.Build(
      [&](eg::Scene& s) { controller = AddAudioController(s).GetComponent<AudioController>(); });
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->gameObject().name, "AudioController");

  std::vector<std::string> names;
  for (const AudioController::Sound& s : controller->sound) {
    names.push_back(s.name);
    ASSERT_TRUE(s.clip) << s.name;
    EXPECT_FALSE(s.clip->Samples().empty()) << s.name;
    EXPECT_EQ(s.clip->sampleRate, kSoundSampleRate) << s.name;
    // Only the menu tunes repeat until stopped.
    EXPECT_EQ(s.loop, s.name == "menuMusic" || s.name == "menuMusic2") << s.name;
  }
  EXPECT_THAT(names, UnorderedElementsAreArray(vocabulary));
}
