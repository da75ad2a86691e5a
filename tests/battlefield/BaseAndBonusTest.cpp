/*
 * Plays out the fall of the base, the protective ring, the bonus tank's flashing and the bonus
 * crates in a full battlefield scene. Some tests call the collision handlers directly with a Hit,
 * which gives exact control over when a contact happens, while one lets a real shell fly. Time
 * moves only when the test asks for it, by steps, frames or seconds, so sprites and colours can be
 * sampled at known moments. Each test builds its own rig, since the game state changes for good
 * once the base falls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BattlefieldRig.h"
#include "battlefield/Base.h"
#include "battlefield/BaseProtector.h"
#include "combat/TankLayout.h"
#include "engine/Collision2D.h"

namespace {

// A contact from an object of `tag`, as the physics world delivers it.
struct Hit {
  // The scene owns the object and Hit merely refers to it, so a Hit must not outlive the rig. This
  // member comes first because the contact is filled in from it.
  eg::GameObject& from;
  eg::Collision2D collision;
  Hit(eg::Scene& scene, const std::string& tag) : from(scene.CreateObject(tag)) {
    from.tag = tag;
    collision.gameObject = &from;
  }
};

}  // namespace

TEST(Base, AnyProjectileEndsTheGameOnceAndOtherContactsDoNothing) {
  for (const char* tag : {"Bullet", "Bullet2", "Bullet3", "EnemyBullet"}) {
    // A new rig for each tag, because a base that has fallen ignores later shells.
    BattlefieldRig rig;
    auto& base = *rig.scene.Instantiate("Base")->GetComponent<Base>();
    auto& sprite = *base.gameObject().GetComponent<eg::SpriteRenderer>();
    // A contact that is no projectile comes first, to show that it leaves both the sprite and the
    // game state alone.
    Hit wall(rig.scene, "Brick");
    base.OnCollisionEnter2D(wall.collision);
    EXPECT_EQ(sprite.sprite, "base_eagle");
    EXPECT_NE(rig.game->stateGame, GameController::state::GAMEOVER);
    Hit first(rig.scene, tag), second(rig.scene, tag);
    base.OnCollisionEnter2D(first.collision);
    // No time passes between the two hits, so the sound and explosion counts of 1 below show that
    // the second added nothing.
    base.OnCollisionEnter2D(second.collision);  // the same step: ignored
    EXPECT_EQ(sprite.sprite, "base_eagle_destroyed") << tag;
    EXPECT_FALSE(base.destroying()) << "the ruin stays until the level is cleared";
    EXPECT_EQ(rig.game->stateGame, GameController::state::GAMEOVER);
    EXPECT_EQ(rig.CountSound("explode"), 1) << tag;
    EXPECT_EQ(rig.CountNamed("BaseExplode(Clone)"), 1) << tag;
  }
}

// A shell down an opened column: the game-over sweep runs in the same step as the hit, and
// the base's explosion must still play out in full over the ruin.
TEST(Base, TheExplosionOfTheFallenBasePlaysThroughTheGameOver) {
  BattlefieldRig rig;
  rig.game->stateGame = GameController::state::PLAY;
  rig.game->InitBaseProtector();
  rig.Frames(1);
  eg::GameObject* base = rig.scene.Find("Base(Clone)");
  ASSERT_NE(base, nullptr);
  const eg::Vector3 at = base->transform().position();
  // The two ring pieces above the eagle go first.
  for (eg::GameObject* piece : rig.scene.FindGameObjectsWithTag("Base_Protector"))
    if (piece->transform().position().y > at.y + 0.5f &&
        std::fabs(piece->transform().position().x - at.x) < 0.3f)
      rig.scene.Destroy(piece);
  rig.Frames(1);
  // Starts 0.6 above the base and is turned by 180 degrees to fly down through the gap.
  rig.scene.Instantiate("EnemyBullet", at + eg::Vector3{0, 0.6f, 0},
                        eg::Rotation::Euler(0, 0, 180));
  // A Ref turns false once its object is destroyed, which is what ends the sampling loop below; a
  // raw pointer would be left dangling.
  eg::Ref<eg::GameObject> blast;
  // Advances by single steps and stops at the first one that shows the explosion, so its opening
  // image is not missed. The limit of 30 ends the wait if the shell never arrives.
  for (int step = 0; step < 30 && !blast; ++step) {
    rig.Step();
    if (eg::GameObject* b = rig.scene.Find("BaseExplode(Clone)")) blast = *b;
  }
  ASSERT_TRUE(blast) << "the shell reached the base";
  EXPECT_EQ(rig.gc->stateGame, GameController::state::GAMEOVER);
  const std::vector<std::string>& frames = {"explosion_big_0", "explosion_big_1", "explosion_big_2",
                                            "explosion_big_3", "explosion_big_4"};
  std::vector<std::string> shown;
  while (blast) {
    const std::string& now = blast->GetComponent<eg::SpriteRenderer>()->sprite;
    // Records a sprite only when it differs from the last one, so the list holds the order of
    // images whatever their duration. An explosion cut short by the game-over sweep would give a
    // shorter list.
    if (shown.empty() || shown.back() != now) shown.push_back(now);
    rig.Frames(1);
  }
  EXPECT_EQ(shown, frames);
  // Compares pointers: it has to be the same base, now a ruin, and not a new one.
  ASSERT_EQ(rig.scene.Find("Base(Clone)"), base);
  EXPECT_EQ(base->GetComponent<eg::SpriteRenderer>()->sprite, "base_eagle_destroyed");
}

TEST(BaseProtector, SteelForTwentySecondsBlinkingFromFifteen) {
  BattlefieldRig rig;
  auto& pieceObject = rig.scene.CreateObject("Piece");
  pieceObject.tag = "Base_Protector";
  auto& sprite = pieceObject.AddComponent<eg::SpriteRenderer>("base_ring_brick");
  auto& piece = pieceObject.AddComponent<BaseProtector>();
  // Raised by hand, so that the check at the end can show it is lowered when the power runs out.
  rig.game->isProtected = true;
  piece.ActivateSpadePower();

  // Sampled in the middle of each half second: steel until 15, then brick/steel alternately.
  std::string seen;
  // The first run of 0.25 s puts the samples at 0.25, 0.75 and so on up to 19.75. Thirty of them
  // fall before 15 s and ten in the blinking part, which starts with brick.
  for (int half = 0; half < 40; ++half) {
    rig.Run(half == 0 ? 0.25 : 0.5);
    seen += sprite.sprite == "base_ring_steel" ? 'S' : 'B';
  }
  EXPECT_EQ(seen, std::string(30, 'S') + "BSBSBSBSBS");
  EXPECT_TRUE(piece.isUnbreakable);
  EXPECT_TRUE(rig.game->isProtected);

  Hit during(rig.scene, "EnemyBullet");  // t = 19.75, showing steel, still unbreakable
  piece.OnCollisionEnter2D(during.collision);
  EXPECT_FALSE(piece.destroying());
  rig.Run(0.35);  // t = 20.1
  EXPECT_EQ(sprite.sprite, "base_ring_brick");
  EXPECT_FALSE(piece.isUnbreakable);
  EXPECT_FALSE(rig.game->isProtected);
  Hit after(rig.scene, "Bullet");
  piece.OnCollisionEnter2D(after.collision);
  EXPECT_TRUE(piece.destroying());
}

TEST(BaseProtector, ABlinkingBrickPhaseStillHoldsAndOnlyProjectilesBreak) {
  BattlefieldRig rig;
  auto& pieceObject = rig.scene.CreateObject("Piece");
  auto& sprite = pieceObject.AddComponent<eg::SpriteRenderer>("base_ring_brick");
  auto& piece = pieceObject.AddComponent<BaseProtector>();
  Hit tank(rig.scene, "Enemy");
  // Tried before the spade power is active, so it is the tag and not the steel that saves the
  // piece.
  piece.OnCollisionEnter2D(tank.collision);
  EXPECT_FALSE(piece.destroying());
  piece.ActivateSpadePower();
  // The sprite changes every half second from 15 s on, so 17.0 to 17.5 is a brick phase. The piece
  // looks breakable there but must still hold.
  rig.Run(17.2);
  EXPECT_EQ(sprite.sprite, "base_ring_brick");
  for (const char* tag : {"Bullet", "Bullet2", "Bullet3", "EnemyBullet"}) {
    Hit shot(rig.scene, tag);
    piece.OnCollisionEnter2D(shot.collision);
  }
  EXPECT_FALSE(piece.destroying());
}

TEST(BonusTank, FlashesBetweenWhiteAndPaleBlueAndStopsWhilePaused) {
  BattlefieldRig rig;
  eg::GameObject* tank = rig.scene.Instantiate("Enemy_1");
  auto* body = tank->transform().Find("Tank")->gameObject().GetComponent<eg::SpriteRenderer>();
  // Sets a known starting colour, so the pale blue after a single frame can come only from the
  // flashing.
  body->color = eg::Color::white();
  auto* mark = tank->GetComponent<BonusTank>();
  EXPECT_FALSE(mark->IsBonusTankCheck());
  mark->MakeBonusTank();
  EXPECT_TRUE(mark->IsBonusTankCheck());
  EXPECT_TRUE(tank->transform().GetChild(EnemyTankLayout::kGlow)->gameObject().activeSelf());
  rig.scene.Frame(eg::Scene::kHeadlessFrame);
  EXPECT_EQ(body->color, eg::Color(0.7f, 0.7f, 1.0f, 1.0f));
  rig.Run(0.3);
  EXPECT_EQ(body->color, eg::Color::white());
  rig.Run(0.3);
  EXPECT_EQ(body->color, eg::Color(0.7f, 0.7f, 1.0f, 1.0f));
  // With game time stopped, two more seconds must not change the colour, although 0.3 s was enough
  // before.
  rig.scene.time.timeScale = 0;
  rig.Run(2);
  EXPECT_EQ(body->color, eg::Color(0.7f, 0.7f, 1.0f, 1.0f));
}

TEST(BounusController, CratesFollowTheirOddsAndLandInsideTheField) {
  BattlefieldRig rig;
  std::array<eg::Template, 6> crates;
  for (size_t i = 0; i < 6; ++i) {
    crates[i] = {"Crate" + std::to_string(i)};
    // The shared tag lets the last loop find the crates whichever kind was drawn; the kind itself
    // is read from lastCrate.
    rig.scene.templates.Register(crates[i].name, [](eg::GameObject& root) { root.tag = "Item"; });
  }
  rig.scene.templates.Register("Appear", [](eg::GameObject&) {});
  auto& bonus = rig.scene.CreateObject("Bonus").AddComponent<BounusController>();
  bonus.SetContent(crates, {"Appear"});
  eg::LogCapture log;
  const int n = 3000;
  int counts[6] = {};
  for (int i = 0; i < n; ++i) {
    bonus.GenerateBonusCrate();
    ++counts[bonus.lastCrate()];
  }
  EXPECT_EQ(log.Count("CREATE BONUS!!!!!"), n);
  // Allows three standard deviations of a binomial count. For 3000 draws at 0.6 that is 1800 give
  // or take about 80, and at 0.08 it is 240 give or take about 44.
  auto within = [](int hits, double p) {
    return std::abs(hits - n * p) < 3 * std::sqrt(n * p * (1 - p));
  };
  EXPECT_TRUE(within(counts[5], 0.6)) << counts[5];
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(within(counts[i], 0.08)) << i << ": " << counts[i];
  for (eg::GameObject* crate : rig.scene.FindGameObjectsWithTag("Item")) {
    eg::Vector3 p = crate->transform().position();
    // The upper limit for y is 2.4 and not 2.8, so the field is not symmetric from top to bottom.
    ASSERT_GE(p.x, -2.8f);
    ASSERT_LE(p.x, 2.8f);
    ASSERT_GE(p.y, -2.8f);
    ASSERT_LE(p.y, 2.4f);
  }
}
