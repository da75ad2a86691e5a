#pragma once
// Scaled pictures for the software renderer. There a scaled, blended copy goes through a slow
// general blitter (a division per channel per pixel), and a clipped scaled copy samples other
// texels than an unclipped one, so a picture is drawn from what SDL's unclipped stretch to
// its drawn size gives:
// - a small one from a copy made at that size;
// - a big one (a copy would cost megabytes) from its own texels, stretched here with the same
//   arithmetic a band of rows at a time, only where it shows: the same pixels.
// What a frame did not use is freed, so a size that changes every frame (a scale tween) does
// not pile up textures.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL_pixels.h>
#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace eg::sdl {

class SdlScaledCopies {
 public:
  /// Pictures drawn at least this many pixels big are drawn in bands.
  static constexpr long kBandedPixels = 16384;
  /// Rows of one band.
  static constexpr int kBandRows = 32;

  /// Makes copies with `renderer` (not owned).
  explicit SdlScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlScaledCopies() { Clear(); }
  SdlScaledCopies(const SdlScaledCopies&) = delete;
  SdlScaledCopies& operator=(const SdlScaledCopies&) = delete;

  /// Whether that part of `texture` stretched to width × height is drawn by DrawInBands: a big
  /// picture, of nearest-scaled ARGB texels, really stretched.
  [[nodiscard]] static bool InBands(SDL_Texture* texture, const SDL_Rect& part, int width,
                                    int height);
  /// The part (x, y, w, h in texels) of `texture` stretched to width × height with nearest
  /// scaling, made on first use; null when no texture can be made (logged). Leaves the
  /// renderer's target and clip as they were. The source must
  /// stay alive while its copies are used: a copy is found by the source's address.
  SDL_Texture* Get(SDL_Texture* texture, int x, int y, int w, int h, int width, int height);
  /// Draws `part` of `texture` stretched to the upright box `dst` on the current target,
  /// inside its clip, tinted by `color`, blended unless `opaque`: the pixels a copy from Get
  /// drawn there would give. The part's texels are read once, on first use.
  void DrawInBands(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& dst, SDL_Color color,
                   bool opaque);
  /// The texels of `texture` lie at `pixels` (ARGB rows `pitch` texels apart) for as long as it
  /// lives: its parts are drawn in bands from there instead of from a copy read back. One
  /// texture at a time (the art atlas); null forgets it.
  void TexelsAt(SDL_Texture* texture, const uint32_t* pixels, int pitch);
  /// Keeps the copy of that part at that size (or its texels), when there is one, through
  /// this frame's end as if it were used.
  void Keep(SDL_Texture* texture, int x, int y, int w, int h, int width, int height);
  /// Ends a frame: frees the copies it did not use.
  void EndFrame();
  /// Frees every copy.
  void Clear();

 private:
  struct Key {
    SDL_Texture* texture;
    int x, y, w, h, width, height;  // width and height 0: the part's own texels
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* copy = nullptr;
    std::vector<uint32_t> texels;  // ARGB rows of the part, for drawing in bands
    bool used = true;
  };

  /// Draws the part's bare texels on `target` at `to` (all of it when null), and reads that
  /// box back into `texels` when given; the renderer's target and clip and the texture's
  /// modes stay as they were.
  bool CopyOnto(SDL_Texture* target, SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect* to,
                uint32_t* texels);
  /// Rows of a part's texels.
  struct Rows {
    const uint32_t* first = nullptr;
    size_t pitch = 0;  // texels from one row to the next
  };
  /// The part's texels: in place for the texture of TexelsAt, else read on first use; none
  /// when they cannot be read (logged).
  Rows Texels(SDL_Texture* texture, const SDL_Rect& part);
  /// A streaming texture of at least `width` × kBandRows; null when none can be made.
  SDL_Texture* Band(int width);
  void LogFailure(const char* what);

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Entry, KeyHash> copies_;
  SDL_Texture* band_ = nullptr;
  int bandWidth_ = 0;
  bool bandUsed_ = false;
  std::vector<uint32_t> columns_;
  SDL_Texture* inPlace_ = nullptr;
  const uint32_t* inPlacePixels_ = nullptr;
  int inPlacePitch_ = 0;  // texel column of each drawn column of a band
  bool failureLogged_ = false;
};

}  // namespace eg::sdl
