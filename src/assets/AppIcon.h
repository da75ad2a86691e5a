#pragma once
// The application icon: the player's tank on a patch of its battlefield ground, painted from
// the game's own atlas, for the installed icon theme and the window alike.

#include "assets/PixelCanvas.h"

namespace content {

/// The icon at `size` x `size` pixels (16 or more).
[[nodiscard]] PixelCanvas PaintAppIcon(int size);

}  // namespace content
