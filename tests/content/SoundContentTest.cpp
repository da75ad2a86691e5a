/*
 * Compares two lists in both directions: the names the code plays and the sounds the controller
 * holds. The controller is built in a scene as the game builds it, then each name is looked up and
 * its clip, rate and loop flag are checked. A name added to only one of the lists fails here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/SoundSynth.h"
#include "content/SoundContent.h"
#include "content/SoundNamesInCode.h"
#include "engine/Scene.h"
#include "services/AudioController.h"

TEST(SoundContent, EveryNameTheCodePlaysHasASoundWithAClip) {
  eg::Scene scene;
  AudioController* controller = nullptr;
  scene.Build([&](eg::Scene& s) {
    controller = content::AddAudioController(s).GetComponent<AudioController>();
  });
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->gameObject().name, "AudioController");

  for (const std::string_view name : kSoundNamesInCode) {
    auto sound = std::find_if(controller->sound.begin(), controller->sound.end(),
                              [&](const AudioController::Sound& s) { return s.name == name; });
    // Stops the test before the end iterator would be dereferenced below.
    ASSERT_NE(sound, controller->sound.end()) << "the code plays \"" << name << "\"";
    ASSERT_TRUE(sound->clip) << name;
    // Samples() makes the sound on demand, so this synthesises every one of them.
    EXPECT_FALSE(sound->clip->Samples().empty()) << name;
    EXPECT_EQ(sound->clip->sampleRate, content::kSoundSampleRate) << name;
    // Only the menu tunes repeat until stopped.
    EXPECT_EQ(sound->loop, name == "menuMusic" || name == "menuMusic2") << name;
  }
  // And no sound the code never asks for.
  for (std::string_view name : content::SoundNames())
    EXPECT_NE(std::find(kSoundNamesInCode.begin(), kSoundNamesInCode.end(), name),
              kSoundNamesInCode.end())
        << "nothing plays \"" << name << "\"";
}
