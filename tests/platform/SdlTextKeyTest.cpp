// The text cache's key: two keys are one picture exactly when every part is the same, so a
// part left out of the comparison would hand one text's picture to another.

#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTextKey.h"

using eg::sdl::SdlTextCache;
using eg::sdl::SdlTextKey;
using Align = SdlTextKey::Align;

TEST(SdlTextKey, EveryPartTellsKeysApartInTheCacheAndThePack) {
  const SdlTextKey base{"SCORE", 24, 0, Align::Left};
  struct Case {
    const char* what;
    SdlTextKey other;
  };
  const Case cases[] = {
      {"text", {"SCORF", 24, 0, Align::Left}},
      {"pixel size", {"SCORE", 25, 0, Align::Left}},
      {"wrap width", {"SCORE", 24, 200, Align::Left}},
      {"alignment", {"SCORE", 24, 0, Align::Center}},
      {"alignment", {"SCORE", 24, 0, Align::Right}},
  };
  const SdlTextCache::KeyEqual equal;
  const SdlTextCache::KeyHash hash;
  for (const Case& c : cases) {
    EXPECT_FALSE(equal(base, c.other)) << c.what;
    EXPECT_FALSE(equal(c.other, base)) << c.what;
    EXPECT_NE(base.Id(), c.other.Id()) << c.what;
  }
  // The same parts, one key: held as a key or asked for by its parts.
  const SdlTextKey same{std::string("SCO") + "RE", 24, 0, Align::Left};
  const SdlTextCache::KeyParts asked("SCORE", 24, 0, Align::Left);
  EXPECT_TRUE(equal(base, same));
  EXPECT_TRUE(equal(base, asked));
  EXPECT_EQ(hash(base), hash(asked));
  EXPECT_EQ(base.Id(), same.Id());
}
