/*
 * Answers the toolkit's texture-size lookups: a sprite name found in the atlas yields the whole
 * atlas's width and height, an unknown name yields nothing.
 */
#include "content/AtlasSpriteSizes.h"

#include <optional>
#include <string_view>

#include "assets/ArtAtlas.h"
#include "toolkit/FScreen.h"

namespace content {

void InstallAtlasSpriteSizes() {
  F::SetSpriteTextureSizeLookup([](std::string_view name) -> std::optional<eg::Vector2> {
    const ArtAtlas& atlas = ArtAtlas::Get();
    if (!atlas.Find(name)) return std::nullopt;
    return eg::Vector2(static_cast<float>(atlas.width()), static_cast<float>(atlas.height()));
  });
}

}  // namespace content
