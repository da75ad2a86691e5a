#pragma once
// The backdrop: one opaque window-sized picture of a frame's still draws, kept between
// frames and redrawn only where they changed, then put on the window under the moving draws.
//
// On the software renderer, whose window keeps its pixels, the backdrop goes on the window
// only where last frame's moving draws were or the backdrop changed, less what big opaque
// moving draws cover anyway; elsewhere it is whole, a plain copy.

#include <functional>
#include <vector>

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

namespace eg::sdl {

class SdlBackdrop {
 public:
  /// Draws with `renderer` (not owned); `keepsWindow`: the window keeps its pixels between
  /// frames (the software renderer's does).
  SdlBackdrop(SDL_Renderer* renderer, bool keepsWindow);
  ~SdlBackdrop();
  SdlBackdrop(const SdlBackdrop&) = delete;
  SdlBackdrop& operator=(const SdlBackdrop&) = delete;

  /// Makes the backdrop for a window of `width` × `height` when it has another size or
  /// none; false when it cannot be made (logged once).
  bool Fit(int width, int height);
  /// Brings the backdrop up to date: fills the `changed` areas with `background` and calls
  /// `drawIn(area)` to draw the still draws there, clipped to it. All of it when `all`, the
  /// background changed, it is new, or the areas are too many or too big to be worth it.
  /// `changed` becomes the areas redrawn.
  void Update(std::vector<SDL_Rect>& changed, bool all, SDL_Color background,
              const std::function<void(const SDL_Rect& area)>& drawIn);
  /// Puts the backdrop on the window: where it is needed given this frame's `moving` boxes
  /// and the boxes that opaque moving draws will cover anyway.
  void Show(const std::vector<SDL_Rect>& moving, const std::vector<SDL_Rect>& covered);
  /// As Show, on a window that keeps its pixels and shows last frame as it should: the
  /// backdrop goes only on `areas`, where the window's pixels change.
  void ShowIn(const std::vector<SDL_Rect>& areas, const std::vector<SDL_Rect>& moving,
              const std::vector<SDL_Rect>& covered);
  /// Forgets the picture (its texture is gone after a device reset): made anew next frame.
  void Drop();

  /// Whether the window shows the backdrop alone, as it is, on `background`: it was
  /// shown with no moving draws over it and has not changed since.
  [[nodiscard]] bool Shows(SDL_Color background) const;

  /// Whether the last Update redrew all of it (new, resized, another background, or cheaper).
  [[nodiscard]] bool redrewAll() const { return whole_; }
  /// Window pixels the last Update redrew (0 when nothing there changed).
  [[nodiscard]] long pixelsDrawn() const { return pixelsDrawn_; }

  /// Takes `cover` out of `areas`, leaving up to four pieces of each box it cuts.
  static void CutOut(std::vector<SDL_Rect>& areas, const SDL_Rect& cover,
                     std::vector<SDL_Rect>& scratch);

 private:
  /// Copies the backdrop onto restore_ less `covered`; all of it instead, when `mayCopyAll`
  /// and that is most of it or the window keeps nothing.
  void Restore(const std::vector<SDL_Rect>& moving, const std::vector<SDL_Rect>& covered,
               bool mayCopyAll);

  SDL_Renderer* renderer_;
  bool keepsWindow_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
  bool stale_ = true;  // redraw all of it next frame
  SDL_Color color_{0, 0, 0, 0};
  long pixelsDrawn_ = 0;
  bool whole_ = false;  // the last Update redrew all of it
  bool shown_ = false;  // Show followed the last Update
  std::vector<SDL_Rect> changed_, lastMoving_, restore_, pieces_;
};

}  // namespace eg::sdl
