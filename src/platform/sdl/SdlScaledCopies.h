#pragma once
// Parts of textures copied at the pixel size they are drawn at, for the software renderer:
// there a scaled, blended copy goes through a slow general blitter (a division per channel
// per pixel), while a copy of the same size takes the fast one. A copy not used during a
// whole frame is freed, so a size that changes every frame (a scale tween) does not pile up
// textures.

#include <cstddef>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eg::sdl {

class SdlScaledCopies {
 public:
  /// Makes copies with `renderer` (not owned).
  explicit SdlScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlScaledCopies() { Clear(); }
  SdlScaledCopies(const SdlScaledCopies&) = delete;
  SdlScaledCopies& operator=(const SdlScaledCopies&) = delete;

  /// The part (x, y, w, h in texels) of `texture` stretched to width × height with nearest
  /// scaling, made on first use; null when no texture can be made (logged). Leaves the
  /// renderer's target and clip as they were. The source must
  /// stay alive while its copies are used: a copy is found by the source's address.
  SDL_Texture* Get(SDL_Texture* texture, int x, int y, int w, int h, int width, int height);
  /// Keeps the copy of that part at that size, when there is one, through this frame's end
  /// as if it were used.
  void Keep(SDL_Texture* texture, int x, int y, int w, int h, int width, int height);
  /// Ends a frame: frees the copies it did not use.
  void EndFrame();
  /// Frees every copy.
  void Clear();

 private:
  struct Key {
    SDL_Texture* texture;
    int x, y, w, h, width, height;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* copy = nullptr;
    bool used = true;
  };

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Entry, KeyHash> copies_;
  bool failureLogged_ = false;
};

}  // namespace eg::sdl
