#pragma once
// The toolkit's sprite-size measures on the game's art. Every sprite lies on the one atlas
// texture, so the texture of any sprite is the atlas.

namespace content {

/// Installs the art atlas as the texture of each sprite it holds (see
/// F::SetSpriteTextureSizeLookup); the atlas is painted on the first measure, not here.
void InstallAtlasSpriteSizes();

}  // namespace content
