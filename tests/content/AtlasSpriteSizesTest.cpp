// The toolkit's sprite measures read the game's art once the game scene stands.

#include <gtest/gtest.h>

#include "assets/ArtAtlas.h"
#include "engine/Image.h"
#include "support/GameRig.h"
#include "toolkit/FScreen.h"

TEST(AtlasSpriteSizes, TheGameSceneGivesEverySpriteTheAtlasAsItsTexture) {
  GameRig rig;
  const content::ArtAtlas& atlas = content::ArtAtlas::Get();
  // Each of these sprites must report the whole atlas's size, because the measure is of the
  // texture and not of the sprite's own part.
  for (const char* sprite : {"tile_brick", "base_eagle", "ui_panel"}) {
    eg::Image image(sprite);
    EXPECT_EQ(F::SpriteWidth(image), static_cast<float>(atlas.width())) << sprite;
    EXPECT_EQ(F::SpriteHeight(image), static_cast<float>(atlas.height())) << sprite;
  }
  // The capture has to exist before the failed lookup below, which logs its message.
  eg::LogCapture log;
  EXPECT_EQ(F::SpriteHeight(eg::Image("no_such_sprite")), 0);
  EXPECT_TRUE(log.Contains("_F: no sprite 'no_such_sprite'"));
}
