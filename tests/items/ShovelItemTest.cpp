/*
 * Plays shovel pick-ups in a scene with a player tank and a base ring, and checks what becomes of
 * the ring, the score, the sounds and the log. Battle prepares the rig, the tests then drive it by
 * PickUp or Drop and let time pass with RunFor, and Look condenses the ring into a Ring for
 * comparison. The waits add up within a test, so changing one moves every later check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ItemRig.h"
#include "battlefield/BaseProtector.h"
#include "engine/SpriteRenderer.h"

namespace {

struct Ring {
  int pieces = 0;
  /// Pieces showing steel, and pieces that projectiles cannot break.
  int steel = 0;
  int unbreakable = 0;
  std::vector<eg::Vector3> places;
};

Ring Look(const ItemRig& rig) {
  Ring ring;
  for (eg::GameObject* piece : rig.scene.FindGameObjectsWithTag("Base_Protector")) {
    // A piece being destroyed may still be found by its tag; counting it would mix the old ring
    // with the new one.
    if (piece->destroying()) continue;
    ++ring.pieces;
    // Each bool adds 0 or 1. An object with this tag must carry both a SpriteRenderer and a
    // BaseProtector.
    ring.steel += piece->GetComponent<eg::SpriteRenderer>()->sprite == "base_ring_steel";
    ring.unbreakable += piece->GetComponent<BaseProtector>()->isUnbreakable;
    ring.places.push_back(piece->transform().position());
  }
  // Ordering by x, then y, lets the places of two rings compare equal whatever order the search
  // finds the pieces in.
  std::sort(ring.places.begin(), ring.places.end(),
            [](eg::Vector3 a, eg::Vector3 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return ring;
}

// The player tank and the level's base with its brick ring.
ItemRig& Battle(ItemRig& rig) {
  rig.BringInPlayer();
  rig.gc->InitBaseProtector();
  rig.Step();
  return rig;
}

}  // namespace

TEST(ShovelItem, RebuildsAShotRingInPlaceAndTurnsEveryPieceToSteel) {
  ItemRig rig;
  Battle(rig);
  const Ring whole = Look(rig);
  ASSERT_EQ(whole.pieces, 8);
  const auto pieces = rig.scene.FindGameObjectsWithTag("Base_Protector");
  for (int i = 0; i < 3; ++i) rig.scene.Destroy(pieces[static_cast<size_t>(i)]);
  rig.Step();
  eg::Ref<eg::GameObject> oldRing = rig.gc->cloneBaseProtector;

  rig.PickUp("ShovelItem");
  EXPECT_EQ(rig.CountNamed("FlyShovel(Clone)"), 1);
  // PickUp itself takes 0.02 s, so this is 0.82 s in: the old ring still stands. The swap falls
  // before the next check.
  rig.RunFor(0.8);
  EXPECT_TRUE(oldRing);
  EXPECT_FALSE(rig.gc->isProtected);
  rig.RunFor(0.15);  // 0.97 s after the pick-up

  EXPECT_FALSE(oldRing);
  const Ring renewed = Look(rig);
  EXPECT_EQ(renewed.pieces, 8);
  EXPECT_EQ(renewed.steel, 8);
  EXPECT_EQ(renewed.unbreakable, 8);
  EXPECT_EQ(renewed.places, whole.places);
  EXPECT_EQ(rig.gc->cloneBaseProtector->transform().parent(), &rig.gc->basePos->transform());
  EXPECT_TRUE(rig.gc->isProtected);
  EXPECT_EQ(rig.CountLog("TURN STEEL"), 8);
  EXPECT_EQ(rig.CountSound("shoveleffect"), 1);
  const auto bursts = rig.Named("TotalEffect(Clone)");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->transform().position(), (eg::Vector3{0, -4.25f, 0}));
  EXPECT_EQ(bursts[0]->transform().localScale(), (eg::Vector3{1.2f, 1.2f, 1.2f}));
}

TEST(ShovelItem, TwoShovelsWithinTheRenewalReplaceTheRingTwice) {
  ItemRig rig;
  Battle(rig);
  rig.PickUp("ShovelItem");
  rig.RunFor(0.5);
  rig.PickUp("ShovelItem");  // the first renewal has not hardened the ring yet
  rig.RunFor(0.5);
  eg::Ref<eg::GameObject> firstRing = rig.gc->cloneBaseProtector;
  EXPECT_TRUE(rig.gc->isProtected);
  EXPECT_EQ(rig.CountLog("TURN STEEL"), 8);
  rig.RunFor(0.5);

  EXPECT_FALSE(firstRing);
  // Eight lines per renewal: the second one hardens a ring of its own though the first is already
  // steel.
  EXPECT_EQ(rig.CountLog("TURN STEEL"), 16);
  EXPECT_EQ(rig.CountSound("shoveleffect"), 2);
  const Ring ring = Look(rig);
  EXPECT_EQ(ring.pieces, 8);
  EXPECT_EQ(ring.steel, 8);
  EXPECT_EQ(rig.gc->score, 1000);
  // The newest ring's period counts from the second renewal: 20 s from 1.42 s.
  rig.RunFor(19.76);
  // Two pick-ups of 0.02 s, three waits of 0.5 s and 19.76 s make 21.3 s, just before the end at
  // 21.42 s; 0.2 s more passes it.
  EXPECT_EQ(Look(rig).unbreakable, 8);
  rig.RunFor(0.2);
  EXPECT_EQ(Look(rig).unbreakable, 0);
  EXPECT_EQ(Look(rig).steel, 0);
  EXPECT_FALSE(rig.gc->isProtected);
}

TEST(ShovelItem, AShovelOnASteelRingGivesPointsAndAFlashOnly) {
  ItemRig rig;
  Battle(rig);
  rig.PickUp("ShovelItem");
  rig.RunFor(5);
  eg::Ref<eg::GameObject> ring = rig.gc->cloneBaseProtector;
  rig.PickUp("ShovelItem");
  EXPECT_EQ(rig.gc->score, 1000);
  EXPECT_EQ(rig.CountNamed("ShovelItemFlash(Clone)"), 1);
  EXPECT_EQ(rig.CountNamed("FlyShovel(Clone)"), 0);
  rig.RunFor(1);
  EXPECT_TRUE(ring == rig.gc->cloneBaseProtector);
  EXPECT_EQ(rig.CountLog("TURN STEEL"), 8);
  // The steel ends when the first period would have ended anyway, 20.9 s in.
  rig.RunFor(14.8);
  // 0.04 + 5 + 1 + 14.8 is 20.84 s, just short of the end.
  EXPECT_EQ(Look(rig).unbreakable, 8);
  rig.RunFor(0.2);
  EXPECT_EQ(Look(rig).unbreakable, 0);
}

TEST(ShovelItem, APickUpInTheLastBlinkStillRenewsTheRing) {
  ItemRig rig;
  Battle(rig);
  eg::Ref<eg::GameObject> item = rig.Drop("ShovelItem", {2, 2});
  // Leaves the crate half a second of its 13 s, away from the tank until it is moved onto it.
  rig.RunFor(12.5);
  item->transform().SetPosition(rig.tank()->transform().position());
  rig.Step();
  ASSERT_TRUE(item);
  rig.RunFor(0.6);  // past the crate's 13 s, the renewal still under way
  EXPECT_TRUE(item);
  EXPECT_FALSE(rig.gc->isProtected);
  // 0.97 s after the pick-up, as in the first test, so the ring has been renewed.
  rig.RunFor(0.35);
  EXPECT_TRUE(rig.gc->isProtected);
  EXPECT_EQ(Look(rig).steel, 8);
  rig.Step();
  EXPECT_FALSE(item);
}
