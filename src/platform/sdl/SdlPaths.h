#pragma once
// Where the game keeps the player's files on this platform.

#include <filesystem>

namespace eg::sdl {

/// SDL's per-user data folder for the game (XDG on Linux); empty when SDL cannot tell.
std::filesystem::path UserDataFolder();

}  // namespace eg::sdl
