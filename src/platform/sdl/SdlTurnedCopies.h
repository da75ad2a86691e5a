#pragma once
// Turned and mirrored pictures made once, for the software renderer: there every turned or
// mirrored copy makes, turns and frees a picture of its own before blending it, while a
// tank facing one way for many frames is the same picture each time. A turned copy is
// made by SDL's own turn onto a clear picture, unblended, so it holds exactly the pixels
// that turn gives, see-through where the turn leaves nothing; blending it upright puts the
// same pixels on the window as the turned copy itself. A copy unused for kKeepFrames
// frames is freed: a tank's tracks take turns between two pictures.

#include <cstddef>
#include <optional>
#include <unordered_map>

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace eg::sdl {

class SdlTurnedCopies {
 public:
  /// What is turned: the part `src` of `texture` (told apart from other pictures at the
  /// same address by `content`) drawn at w x h, turned `degrees` clockwise about `centre`
  /// (from the box's top-left corner), mirrored by `flip` (SDL_RendererFlip bits).
  struct Key {
    const void* texture;
    size_t content;
    SDL_Rect src;
    int w, h;
    float degrees;
    SDL_Point centre;
    int flip;
    bool operator==(const Key& k) const;
  };
  /// A made copy and where it goes from the top-left corner of the drawn box.
  struct Copy {
    SDL_Texture* texture;
    SDL_Rect at;
  };

  /// Frames a copy survives unused.
  static constexpr long kKeepFrames = 30;

  /// Makes copies with `renderer` (not owned).
  explicit SdlTurnedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlTurnedCopies() { Clear(); }
  SdlTurnedCopies(const SdlTurnedCopies&) = delete;
  SdlTurnedCopies& operator=(const SdlTurnedCopies&) = delete;

  /// The copy for `key`, made on first use from `source` (`part` of it, all when null, drawn
  /// at key.w x key.h); none when it cannot be made. Leaves the renderer's target, clip and
  /// draw colour and the source's blending and tint as they were.
  std::optional<Copy> Get(const Key& key, SDL_Texture* source, const SDL_Rect* part);
  /// Ends a frame: frees the copies not used for kKeepFrames frames.
  void EndFrame();
  /// Frees every copy.
  void Clear();

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Copy copy;
    long lastUsed;
  };

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Entry, KeyHash> copies_;
  long frame_ = 0;
};

}  // namespace eg::sdl
