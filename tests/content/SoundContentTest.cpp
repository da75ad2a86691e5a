#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/SoundContent.h"
#include "content/SoundSynth.h"
#include "engine/Scene.h"
#include "services/AudioController.h"

namespace {

// Every name the game's code plays or stops, spelled as the code spells it (the calls of
// AudioController::Play / Stop / PlaySound and the upgrade table's sounds).
const std::vector<std::string> kNamesInCode = {
    "startgame",    "menuMusic",   "menuMusic2", "victory",    "lose",    "gameover",
    "explode",      "impact",      "collect",    "bombeffect", "freeze",  "shieldeffect",
    "shoveleffect", "upgrade2",    "upgrade3",   "timeeffect", "warning", "finalwarning",
    "click",        "buttonstart", "ready",      "airplane",   "smoke"};

}  // namespace

TEST(SoundContent, EveryNameTheCodePlaysHasASoundWithAClip) {
  eg::Scene scene;
  AudioController* controller = nullptr;
  scene.Build(
      [&](eg::Scene& s) { controller = AddAudioController(s).GetComponent<AudioController>(); });
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->gameObject().name, "AudioController");

  for (const std::string& name : kNamesInCode) {
    auto sound = std::find_if(controller->sound.begin(), controller->sound.end(),
                              [&](const AudioController::Sound& s) { return s.name == name; });
    ASSERT_NE(sound, controller->sound.end()) << "the code plays \"" << name << "\"";
    ASSERT_TRUE(sound->clip) << name;
    EXPECT_FALSE(sound->clip->Samples().empty()) << name;
    EXPECT_EQ(sound->clip->sampleRate, kSoundSampleRate) << name;
    // Only the menu tunes repeat until stopped.
    EXPECT_EQ(sound->loop, name == "menuMusic" || name == "menuMusic2") << name;
  }
  // And no sound the code never asks for.
  for (std::string_view name : eg::SoundNames())
    EXPECT_NE(std::find(kNamesInCode.begin(), kNamesInCode.end(), name), kNamesInCode.end())
        << "nothing plays \"" << name << "\"";
}
