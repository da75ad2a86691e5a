#pragma once
// Saves what a renderer has drawn so far as a PNG file.

#include <filesystem>

struct SDL_Renderer;

namespace eg::sdl {

/// Reads the renderer's pixels back (call it after drawing, before presenting: a presented
/// frame's pixels are gone) and writes them to `file` as PNG. Returns false with a log line
/// when the pixels cannot be read or the file cannot be written.
bool TakeScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace eg::sdl
