/*
 * Checks what the six crates have in common: their lifetime, the rewards of a pick-up, and who may
 * pick them up. The first test lets each crate run out untouched, the second moves each one under
 * the player's tank, and the third tries bodies with different tags. Times are in game seconds
 * counted from the drop, so the RunFor calls within a test add up and their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ItemRig.h"
#include "content/ContentKit.h"
#include "engine/BoxCollider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"

namespace {

// Crates that stay, hidden, after a pick-up.
bool StaysHidden(const std::string& crate) {
  return crate == "FreezeItem" || crate == "ShieldItem" || crate == "ShovelItem";
}

}  // namespace

TEST(ItemLifeCycle, AnUntouchedCrateBlinksFromTenSecondsAndIsGoneAtThirteen) {
  // Collects the sprite name of each crate; six distinct entries at the end prove that no two
  // crates look alike.
  std::set<std::string> looks;
  for (const eg::Template& crate : content::CrateTemplateList()) {
    SCOPED_TRACE(crate.name);
    // A new rig per crate keeps clocks, score and trace from carrying over to the next one.
    ItemRig rig;
    eg::Ref<eg::GameObject> item = rig.Drop(crate.name, {1.2f, 2.0f});
    ASSERT_TRUE(item);
    EXPECT_EQ(item->tag, "Item");
    EXPECT_EQ(item->layer, content::GameLayers::Item);
    auto* box = item->GetComponent<eg::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    auto* sprite = item->GetComponent<eg::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sortingOrder, content::SortOrder::Item);
    looks.insert(sprite->sprite);
    auto* end = item->GetComponent<eg::Animator>();
    ASSERT_NE(end, nullptr);

    rig.RunFor(4);
    // A pause holds the clock of the crate too.
    rig.scene.time.timeScale = 0;
    // These five seconds pass with the time scale at 0 and add nothing to the crate's age.
    rig.RunFor(5);
    rig.scene.time.timeScale = 1;
    // Game time is now 4 + 5.95 = 9.95 s, just short of the warning; the next 0.1 s crosses ten
    // seconds.
    rig.RunFor(5.95);
    EXPECT_FALSE(end->isPlaying());
    rig.RunFor(0.1);
    ASSERT_TRUE(end->isPlaying());
    EXPECT_EQ(end->currentClip()->name, "End");

    // The warning blinks the crate between full and faint.
    std::set<int> alphas;
    // 56 samples of 0.05 s cover 2.8 s, from 10.05 to 12.85 s. Alpha is rounded to whole percent
    // so that the float values can be looked up exactly.
    for (int i = 0; i < 56; ++i) {
      rig.RunFor(0.05);
      alphas.insert(static_cast<int>(std::lround(sprite->color.a * 100)));
    }
    EXPECT_TRUE(alphas.count(100) && alphas.count(15)) << alphas.size();
    rig.RunFor(0.1);  // 12.95 s of game time
    EXPECT_TRUE(item);
    // This moves the clock from 12.95 to 13.05 s, past the end of the crate's life.
    rig.RunFor(0.1);
    EXPECT_FALSE(item);
  }
  EXPECT_EQ(looks.size(), 6u);
}

TEST(ItemLifeCycle, EveryPickUpScoresShowsItsPopupAndFlashThenHidesOrGoes) {
  struct Case {
    const char* crate;
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {"BombItem", {"bombeffect", "collect", "explode"}},
      {"FreezeItem", {"freeze"}},
      {"LifeItem", {"collect"}},
      {"ShieldItem", {"collect", "shieldeffect"}},
      {"ShovelItem", {"collect"}},
      {"UpgradeItem", {"collect", "upgrade2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crate);
    ItemRig rig;
    rig.lc->allEnemyInLevel = 5;  // the bomb must not end the level
    eg::GameObject& tank = rig.BringInPlayer();
    // Dropped beside the tank at 0 s and pushed under it at 5 s.
    eg::Ref<eg::GameObject> item = rig.Drop(c.crate, {2.0f, 2.0f});
    rig.RunFor(5);
    const eg::Vector3 at = tank.transform().position();
    item->transform().SetPosition(at);
    // Remembering the count lets the later comparison look at just the sounds added by the pick-up
    // step.
    const size_t soundsBefore = rig.Sounds().size();
    const int scoreBefore = rig.gc->score;
    rig.Step();

    const std::vector<std::string> all = rig.Sounds();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(soundsBefore), all.end()),
              c.sounds);
    EXPECT_EQ(rig.gc->score, scoreBefore + 500);
    const auto popups = rig.Named("Points_500(Clone)");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_NEAR(popups[0]->transform().position().x, at.x, 1e-4f);
    EXPECT_NEAR(popups[0]->transform().position().y, at.y + 0.35f, 1e-4f);
    const auto flashes = rig.Named(std::string(c.crate) + "Flash(Clone)");
    ASSERT_EQ(flashes.size(), 1u);
    // The flash hangs under the player's start position rather than under the tank, yet it has to
    // appear at the tank's height.
    EXPECT_EQ(flashes[0]->transform().parent(), &rig.gc->initPlayerPos->transform());
    EXPECT_NEAR(flashes[0]->transform().position().y, at.y, 1e-4f);

    if (!StaysHidden(c.crate)) {
      EXPECT_FALSE(item);
      continue;
    }
    // The crate object lives on, but with its collider out of the simulation it cannot be
    // collected a second time.
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->GetComponent<eg::SpriteRenderer>()->enabled);
    EXPECT_FALSE(item->GetComponent<eg::BoxCollider2D>()->simulated());
    // Being picked up does not restart the clock: 5 s before the pick-up plus 7.9 s after it is
    // still inside the thirteen seconds.
    rig.RunFor(7.9);  // 12.9 s after the drop
    EXPECT_TRUE(item);
    rig.RunFor(0.15);
    EXPECT_FALSE(item);
  }
}

TEST(ItemLifeCycle, OnlyAnObjectTaggedPlayerPicksUp) {
  ItemRig rig;
  // An enemy tank parked on one crate, an enemy projectile flying across another.
  eg::Ref<eg::GameObject> item = rig.Drop("LifeItem", {2.0f, 0.0f});
  eg::Ref<eg::GameObject> crossed = rig.Drop("ShieldItem", {0.0f, 2.0f});
  // Disabling the Enemy component keeps the tank from driving off the crate.
  rig.SpawnEnemy(1, {2.0f, 0.0f}).SetEnabled(false);
  // The projectile starts one unit above the second crate and is turned by 180 degrees, so it
  // flies down through it.
  rig.scene.Instantiate("EnemyBullet", eg::Vector3{0, 3.0f, 0}, eg::Rotation::Euler(0, 0, 180));
  rig.RunFor(0.5);
  for (const auto& crate : {item, crossed}) {
    ASSERT_TRUE(crate);
    EXPECT_TRUE(crate->GetComponent<eg::SpriteRenderer>()->enabled);
  }
  EXPECT_EQ(rig.gc->score, 0);

  // Bodies on the player's layer reach the trigger; only the tag decides.
  for (const char* tag : {"Untagged", "Enemy", "Player"}) {
    SCOPED_TRACE(tag);
    eg::GameObject& body = rig.scene.CreateObject("Body");
    body.tag = tag;
    content::Box(body, {0.72f, 0.72f}, content::GameLayers::Player);
    body.AddComponent<eg::Rigidbody2D>();
    body.transform().SetPosition({-2.0f, 0.0f});
    // The body settles for one step before the crate is moved onto it, so the overlap begins in
    // the step that follows.
    rig.Step();
    item->transform().SetPosition({-2.0f, 0.0f});
    rig.Step();
    EXPECT_EQ(static_cast<bool>(item), std::string(tag) != "Player");
    EXPECT_EQ(rig.gc->playerLifeCount, std::string(tag) == "Player" ? 4 : 3);
    if (!item) break;
    rig.scene.Destroy(&body);
    item->transform().SetPosition({2.0f, 0.0f});
    // This step separates crate and body, so the next tag meets a new overlap instead of a
    // continuing one.
    rig.Step();
  }
}
