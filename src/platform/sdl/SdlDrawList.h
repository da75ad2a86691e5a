#pragma once
// A frame's draws as recorded, in drawing order, and which of them stand still.
//
// Each draw carries the key of the thing that drew it; next frame the draw of the same key
// is compared with it. A draw that looks as it did for a few frames stands still: it goes
// onto the backdrop (SdlBackdrop), the rest are the moving draws put on the window over it.
// Where a still draw lies over a moving one, the window needs more than the backdrop under
// the moving draws: a still draw that hides what it covers is drawn again over them, and
// where one lets them show through the window is put together afresh (rebuilds). The list
// also tells where the backdrop changed: draws that joined, left or changed there, and the
// changed cells of its tile layers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

namespace eg {
class TileLayer;
}

namespace eg::sdl {

// Field-by-field equality for the SDL values a draw's look holds.
[[nodiscard]] bool operator==(const SDL_Rect& a, const SDL_Rect& b);
[[nodiscard]] bool operator==(const SDL_Point& a, const SDL_Point& b);
[[nodiscard]] bool operator==(const SDL_Color& a, const SDL_Color& b);

// Everything that decides a draw's pixels: two draws that look alike give the same pixels.
// A new field that changes what a draw shows belongs here, where the comparison sees it.
struct SdlDrawLook {
  enum class Kind : uint8_t { Copy, Fill, Geometry, Tiles };
  Kind kind = Kind::Copy;
  const void* key = nullptr;    // what drew it; next frame's draw of it is compared with this
  SDL_Rect bounds{0, 0, 0, 0};  // the window pixels it may touch
  bool clipped = false;
  SDL_Rect clip{0, 0, 0, 0};
  // Copy: `src` of `texture` to `dst`, turned about `centre`, mirrored, tinted.
  SDL_Texture* texture = nullptr;
  SDL_Rect src{0, 0, 0, 0};
  SDL_Rect dst{0, 0, 0, 0};
  float degrees = 0;
  SDL_Point centre{0, 0};
  int flip = 0;
  SDL_Color color{0, 0, 0, 0};
  size_t content = 0;  // a text's words and size: the same texture may hold another later
  // Tiles: the layer, drawn cell by cell over `dst`.
  eg::TileLayer* layer = nullptr;

  bool operator==(const SdlDrawLook&) const = default;
};

// One draw of a frame, in drawing order.
struct SdlDraw : SdlDrawLook {
  bool opaque = false;  // untinted art without a see-through pixel
  // Geometry: a range of the frame's vertices and indices.
  int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  // Tiles: its changed cells since last frame, a range of the list's layer boxes.
  int firstDirty = 0, dirtyCount = 0;
  // Filled in when the frame is sorted.
  SdlDraw* before = nullptr;  // last frame's draw of the same key
  bool same = false;          // and this one looks as it did
  bool onBackdrop = false;
  // On the backdrop, but hiding moving draws beneath it: drawn again on the window where it
  // meets the first `covers` moving boxes.
  size_t covers = 0;
  int backdropIndex = -1;
  bool matched = false;
  // Last frame's draws: the place in drawing order, and whether this frame's matched it.
  int order = 0;
  bool seen = false;
  // Frames in a row it could have stood on the backdrop, up to kSettleFrames.
  int settled = 0;

  /// Whether the draw's own pixels replace whatever lies under them: an opaque upright copy.
  [[nodiscard]] bool Hides() const {
    return kind == Kind::Copy && opaque && flip == 0 && degrees == 0;
  }
};

class SdlDrawList {
 public:
  // Frames a draw that changed must look the same before it goes onto the backdrop.
  static constexpr int kSettleFrames = 2;

  /// Starts recording a frame for a window of `width` × `height` pixels.
  void Begin(int width, int height);
  /// The key and clip (none: null, else it must outlive the calls) of the draws recorded next.
  void DrawingFor(const void* key) { drawing_ = key; }
  void ClipTo(const SDL_Rect* clip) { clip_ = clip; }
  /// Records `draw` for the thing being drawn, cut to the window and the clip in force;
  /// drops what shows nowhere.
  void Record(SdlDraw draw);
  /// The frame's triangle vertices and indices (Geometry draws point into them) and changed
  /// tile cells (Tiles draws point into them).
  std::vector<SDL_Vertex>& vertices() { return vertices_; }
  std::vector<int>& indices() { return indices_; }
  std::vector<SDL_Rect>& layerBoxes() { return layerDirty_; }

  /// Whether a draw puts pixels in an area of its box (a tile layer only on its cells).
  using ShowsIn = std::function<bool(const SdlDraw& draw, const SDL_Rect& area)>;
  /// Sorts the recorded frame into still and moving draws, against last frame's; with no
  /// backdrop to keep them on, every draw moves. Where a still draw that lets what is under it
  /// show through meets a moving one, `showsIn` (when given) tells whether it covers it there.
  void Sort(bool backdrop, const ShowsIn& showsIn = {});
  /// Where the backdrop changed since last frame, into `areas`; true when its draws changed
  /// order, so that all of it must be drawn again.
  bool BackdropChanges(std::vector<SDL_Rect>& areas);
  /// Where the window's pixels change since last frame, into `areas` (apart from one another):
  /// the old and new boxes of draws that changed, came or went, and changed tile cells.
  /// False when draws that look as they did changed places, so that all of it may change.
  bool WindowChanges(std::vector<SDL_Rect>& areas);
  /// Adds `box` to `boxes`, joining it with those it overlaps into their bounding box.
  static void AddApart(std::vector<SDL_Rect>& boxes, SDL_Rect box);
  /// Keeps this frame as the one the next is compared with.
  void EndFrame();
  /// Forgets last frame: the next one is all new.
  void Forget() { previous_.clear(); }

  [[nodiscard]] const std::vector<SdlDraw>& draws() const { return draws_; }
  /// Indices of the draws on the backdrop, of the moving ones, and of the draws the window
  /// gets over the backdrop in order: the moving ones and the still ones drawn again over them.
  [[nodiscard]] const std::vector<size_t>& onBackdrop() const { return onBackdrop_; }
  [[nodiscard]] const std::vector<size_t>& moving() const { return moving_; }
  [[nodiscard]] const std::vector<size_t>& onWindow() const { return onWindow_; }
  /// The boxes of the moving draws, in order.
  [[nodiscard]] const std::vector<SDL_Rect>& movingBounds() const { return movingBounds_; }
  /// Window areas, apart from one another, where still draws lie over moving ones and let
  /// them show through: there every draw is drawn again in order on the background.
  [[nodiscard]] const std::vector<SDL_Rect>& rebuilds() const { return rebuilds_; }
  [[nodiscard]] const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  [[nodiscard]] const std::vector<int>& indices() const { return indices_; }

 private:
  [[nodiscard]] SdlDraw* PreviousOf(const SdlDraw& draw);

  SDL_Rect window_{0, 0, 0, 0};
  const void* drawing_ = nullptr;
  const SDL_Rect* clip_ = nullptr;
  // The frame being recorded and the one before, sorted by key.
  std::vector<SdlDraw> draws_, previous_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_Rect> layerDirty_, movingBounds_, rebuilds_;
  std::vector<size_t> onBackdrop_, moving_, onWindow_;
};

}  // namespace eg::sdl
