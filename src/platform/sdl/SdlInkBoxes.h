#pragma once
// Where the pictures of texts have ink: the box around their pixels that are not wholly
// see-through. A text's picture is as wide as its wrap width and mostly empty, and a blended
// copy of an empty pixel leaves the window as it was, so copying only the ink box gives the
// same pixels at a fraction of the cost, and a box that rarely meets what moves.
//
// A box is found once per picture by drawing it on a scratch target and reading its alpha
// back, then kept while the picture is used.

#include <cstddef>
#include <unordered_map>

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace eg::sdl {

class SdlInkBoxes {
 public:
  /// Frames a box survives unused.
  static constexpr long kKeepFrames = 120;

  /// Reads pictures back with `renderer` (not owned).
  explicit SdlInkBoxes(SDL_Renderer* renderer) : renderer_(renderer) {}

  /// The ink box of `picture` (`width` x `height` pixels, told apart from other pictures at
  /// the same address by `content`) in its own pixels: empty when it has no ink, all of it
  /// when it cannot be read. Leaves the renderer's target and clip as they were.
  SDL_Rect Get(SDL_Texture* picture, size_t content, int width, int height);
  /// Ends a frame: forgets the boxes of pictures not used for kKeepFrames frames.
  void EndFrame();
  /// Forgets every box (the pictures are gone).
  void Clear() { boxes_.clear(); }

  /// Pictures read back so far; a picture used again is not read again.
  [[nodiscard]] long picturesRead() const { return picturesRead_; }

 private:
  struct Key {
    const SDL_Texture* picture;
    size_t content;
    int width, height;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Rect box;
    long lastUsed;
  };

  /// Reads the picture's alpha; false when it cannot.
  bool Read(SDL_Texture* picture, int width, int height, SDL_Rect& box);

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Entry, KeyHash> boxes_;
  long frame_ = 0;
  long picturesRead_ = 0;
};

}  // namespace eg::sdl
