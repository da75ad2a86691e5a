// Whole battles on the real content: the bot plays maps from the first to the last, and a
// scripted run picks up every power-up. No run may meet a content error (the rig fails the
// test on one), and every sound the game asks for must be one the sound list holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "assets/SoundSynth.h"
#include "bot/AutoPilot.h"
#include "content/CrateTemplates.h"
#include "support/GameRig.h"

namespace {

// Every name the run asked the audio controller to play or stop, known or not.
std::set<std::string> SoundsAskedFor(const GameRig& rig) {
  std::set<std::string> names;
  for (const char* kind : {"sound.play", "sound.stop", "sound.missing"})
    for (const std::string& name : rig.Traced(kind)) names.insert(name);
  return names;
}

void ExpectAllInTheSoundList(const std::set<std::string>& asked) {
  const std::vector<std::string_view> list = content::SoundNames();
  for (const std::string& name : asked)
    EXPECT_NE(std::find(list.begin(), list.end(), name), list.end())
        << "the game asks for \"" << name << "\"";
}

}  // namespace

TEST(ContentRun, TheBotPlaysMapsFromFirstToLastOnTheRealContent) {
  for (int level : {1, 12, 37, 50, 99}) {
    SCOPED_TRACE("level " + std::to_string(level));
    GameRig rig(static_cast<uint32_t>(level));
    rig.scene.CreateObject("AutoPilot").AddComponent<AutoPilot>();
    rig.PlayLevel(level);
    rig.RunFor(60);
    const std::set<std::string> asked = SoundsAskedFor(rig);
    ExpectAllInTheSoundList(asked);
    // A minute of battle fires, hits and destroys.
    for (const char* heard : {"ready", "impact", "explode"})
      EXPECT_TRUE(asked.count(heard)) << heard;
  }
}

TEST(ContentRun, EveryPowerUpPickedUpOnTheRealContent) {
  GameRig rig(11);
  rig.PlayLevel(1);
  const auto list = content::CrateTemplateList();
  std::vector<eg::Template> crates(list.begin(), list.end());
  crates.push_back({"UpgradeItem"});  // a second upgrade reaches the top level
  for (const eg::Template& crate : crates) {
    rig.gc->isShield = true;  // no stray shot may end the run
    eg::GameObject* tank = rig.gc->clonePlayer.Get();
    ASSERT_NE(tank, nullptr) << crate.name;
    rig.scene.Instantiate(crate, tank->transform().position());
    rig.RunFor(1.5);
  }
  const std::set<std::string> asked = SoundsAskedFor(rig);
  ExpectAllInTheSoundList(asked);
  for (const char* heard :
       {"collect", "bombeffect", "freeze", "shieldeffect", "shoveleffect", "upgrade2", "upgrade3"})
    EXPECT_TRUE(asked.count(heard)) << heard;
}
