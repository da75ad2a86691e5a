#pragma once
// Draws a scene with an SDL renderer: the world through its camera, then the canvases.
//
// World: tile layers, sprite renderers and world texts, ordered by sortingOrder and, within
// one order, by hierarchy (later objects on top); each at its object's world pose (position,
// z turn, lossy scale; a negative scale or flipX / flipY mirrors it). Sprites are drawn at
// the art's pixels per unit with their centre on the object. Canvases follow, back to front,
// each graphic in the canvas's draw order: images (sprite or plain colour, filled ones cut)
// and texts, with the colour Graphic::DrawColor gives (tints and canvas-group alpha in).
// Inactive objects and disabled renderers and graphics draw nothing.
//
// Everything lands on whole pixels. Upright pictures are plain copies; turned or sheared UI
// and radial fills are drawn as triangles. On the software renderer scaled pictures are
// copied from copies made at their drawn size (SdlScaledCopies).
//
// A frame is first recorded as a list of draws, then put together: every draw that looks as
// it did last frame and meets no moving draw beneath it goes onto the backdrop, one opaque
// window-sized picture kept between frames, redrawn only where its draws changed (a cut
// brick, the next water frame, a widget that moved in or out). The window then gets the
// backdrop unblended (on the software renderer, whose window keeps its pixels, only where
// last frame's moving draws were or the backdrop changed), and only the moving draws
// blended over it. Drawing inside
// Draw goes through the recording functions (Copy, FillRect, FillPolygon), never straight to
// SDL, so the backdrop stays true.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "engine/TypeMemo.h"
#include "platform/sdl/SdlArt.h"
#include "platform/sdl/SdlInkBoxes.h"
#include "platform/sdl/SdlScaledCopies.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTileLayerCache.h"
#include "platform/sdl/SdlTurnedCopies.h"

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

namespace eg {
class Camera;
class Component;
class Graphic;
class Image;
class Scene;
class SpriteRenderer;
class Text;
class TextMesh;
class TileLayer;
class Transform;
struct Screen;
}  // namespace eg

namespace eg::sdl {

class SdlRenderer {
 public:
  /// Draws with `renderer` (not owned) from `art`, whose pixels become one texture, and texts
  /// from `texts`.
  SdlRenderer(SDL_Renderer* renderer, SdlArt art, SdlTextCache::Files texts = {});
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  /// Draws one frame of the scene laid out for scene.screen (which should be the renderer's
  /// output size): clears to the first camera's background colour (black without a camera,
  /// and then no world), draws, and leaves presenting to the caller. Refreshes the canvases
  /// and consumes the tile layers' changed cells.
  void Draw(eg::Scene& scene);
  /// Makes every texture again; for SDL_RENDER_TARGETS_RESET and SDL_RENDER_DEVICE_RESET,
  /// after which the old ones are gone or blank.
  void ResetTextures();

  /// Window pixels the last Draw redrew on its backdrop (0 when nothing there changed).
  [[nodiscard]] long backdropPixelsDrawn() const { return backdropPixels_; }
  /// Draws the last Draw put straight on the window, over the backdrop: the moving ones.
  [[nodiscard]] size_t movingDraws() const { return moving_.size(); }

  [[nodiscard]] const SdlTileLayerCache& tiles() const { return tiles_; }
  [[nodiscard]] const SdlTextCache& texts() const { return texts_; }
  [[nodiscard]] const SdlInkBoxes& inks() const { return inks_; }

 private:
  // One thing of the world to draw, in the order it was found.
  struct WorldItem {
    enum class Kind : uint8_t { Sprite, Text, Tiles };
    int order;
    Kind kind;
    eg::Component* component;
  };
  using WorldKind = std::optional<WorldItem::Kind>;
  enum class GraphicKind : uint8_t { Image, Text, Other };
  // A local point of a rectangle to window pixels (y down): origin + x·ex + y·ey.
  struct Affine {
    eg::Vector2 origin, ex, ey;
    [[nodiscard]] eg::Vector2 operator()(eg::Vector2 p) const {
      return origin + ex * p.x + ey * p.y;
    }
    /// Neither turned nor sheared: local axes run along the window's.
    [[nodiscard]] bool upright() const;
  };
  // Texture coordinates of a sprite: left, top, right, bottom as fractions of the texture.
  struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  };
  // One draw of a frame, in drawing order.
  struct Op {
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
    size_t content = 0;   // a text's words and size: the same texture may hold another later
    bool opaque = false;  // untinted art without a see-through pixel
    // Geometry: a range of the frame's vertices and indices.
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    // Tiles: the layer, drawn cell by cell over `dst`; its changed cells since last frame.
    eg::TileLayer* layer = nullptr;
    int firstDirty = 0, dirtyCount = 0;
    // Filled in when the frame is put together.
    bool onBackdrop = false;
    // On the backdrop, but hiding moving draws beneath it: drawn again on the window where it
    // meets the first `covers` moving boxes.
    size_t covers = 0;
    int backdropIndex = -1;
    bool matched = false;
    // Frames in a row it could have stood on the backdrop, up to kSettleFrames.
    int settled = 0;
  };
  // Frames a draw that changed must look the same before it goes onto the backdrop.
  static constexpr int kSettleFrames = 2;
  // Where a picture goes: the window pixels of its upright box, a turn about a point of it
  // and mirroring.
  struct Placement {
    float x = 0, y = 0, w = 0, h = 0;
    float degrees = 0;  // clockwise on the window
    eg::Vector2 pivot;  // pixels from the box's top-left corner
    bool flipX = false, flipY = false;
  };

  void CreateAtlas();
  void CollectWorld(const eg::Transform& t);
  void DrawWorld(eg::Scene& scene, const eg::Camera& camera);
  void DrawSprite(const eg::SpriteRenderer& s);
  void DrawTextMesh(const eg::TextMesh& t);
  void DrawTileLayer(eg::TileLayer& layer, double time);
  /// The placement of a picture of `sizePx` pixels whose point `pivot` (fractions from the
  /// left and top) sits at the world point `anchor`, turned `degrees` counter-clockwise.
  [[nodiscard]] Placement InWorld(eg::Vector3 anchor, eg::Vector2 sizePx, eg::Vector2 pivot,
                                  float degrees) const;
  /// Records a copy of `src` of `texture` (all of it when null) as placed, tinted by
  /// `color`; `content` tells texts that share a texture address apart. `ink`, the part of
  /// `src` with pixels that are not wholly see-through, is all that is copied when the copy
  /// is upright and at its own size.
  void Copy(SDL_Texture* texture, const SDL_Rect* src, const Placement& at, eg::Color color,
            size_t content = 0, const SDL_Rect* ink = nullptr);
  /// Records a plain rectangle of window pixels, blended.
  void FillRect(const SDL_Rect& rect, SDL_Color color);
  /// Records `op` for the thing being drawn, cut to the window and the clip in force; drops
  /// what shows nowhere.
  void Record(Op op);
  /// Puts the recorded frame together: the backdrop brought up to date, copied, and the
  /// moving draws over it.
  void Compose(SDL_Color background);
  /// Takes out of `areas` the boxes that big opaque moving draws cover.
  void CutCovered(std::vector<SDL_Rect>& areas);
  /// Draws `op` now on the current target, inside `area` when given.
  void Execute(const Op& op, const SDL_Rect* area);
  /// The texture to copy `op` from: on the software renderer a copy at the drawn size.
  SDL_Texture* Source(SDL_Texture* texture, const SDL_Rect& src, int w, int h,
                      const SDL_Rect*& part);
  /// Whether every pixel of that part of the art is opaque; worked out once per part.
  bool OpaqueArt(const SDL_Rect& part);
  /// Copies without blending when `opaque`, else blended.
  void CopyUpright(SDL_Texture* texture, const SDL_Rect* part, const SDL_Rect& dst, bool opaque);
  /// Whether two draws give the same pixels.
  [[nodiscard]] static bool Same(const Op& a, const Op& b);
  /// Whether the draw's own pixels replace whatever lies under them: an opaque upright copy.
  [[nodiscard]] static bool Hides(const Op& op);
  /// Makes the backdrop for the window size; false when it cannot be made (logged once).
  bool EnsureBackdrop();
  void DrawCanvases(eg::Scene& scene);
  void DrawImage(const eg::Image& image, eg::Color color);
  void DrawText(const eg::Text& text, eg::Color color);
  [[nodiscard]] Affine LocalToPixels(const eg::Graphic& g) const;
  /// The upright placement of a local box under `toPixels`.
  [[nodiscard]] static Placement UprightBox(const Affine& toPixels, eg::Vector2 min,
                                            eg::Vector2 size);
  /// Fills a polygon given in a rectangle's unit square ([0, 1]², y up) that is convex or
  /// star-shaped around its first point, as a fan from that point; the rectangle lies at
  /// `rectMin` with `rectSize` in local units and shows `uv` of the texture (none: plain).
  void FillPolygon(const std::vector<eg::Vector2>& unit, const Affine& toPixels,
                   eg::Vector2 rectMin, eg::Vector2 rectSize, SDL_Texture* texture, UvRect uv,
                   eg::Color color);
  /// The sprite of that name, logging an unknown one once.
  [[nodiscard]] std::optional<SdlArt::Sprite> FindSprite(const std::string& name);

  SDL_Renderer* renderer_;
  SdlArt art_;
  bool software_ = false;
  SDL_Texture* atlas_ = nullptr;
  SdlTextCache texts_;
  SdlInkBoxes inks_;
  SdlTileLayerCache tiles_;
  SdlScaledCopies scaled_;
  SdlTurnedCopies turned_;
  SDL_Texture* backdrop_ = nullptr;
  int backdropWidth_ = 0, backdropHeight_ = 0;
  bool backdropFailed_ = false;
  SDL_Color backdropColor_{0, 0, 0, 0};
  bool backdropStale_ = true;  // redraw all of it next frame
  long backdropPixels_ = 0;
  bool turnedTilesReported_ = false;
  // The frame being recorded and the one before, sorted by key.
  std::vector<Op> ops_, previous_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_Rect> layerDirty_, dirty_, movingBounds_, changedBounds_, lastMoving_, restore_,
      pieces_;
  std::vector<size_t> onBackdrop_, moving_;
  std::vector<size_t> onWindow_;    // moving draws and those drawn again over them, in order
  const void* drawing_ = nullptr;   // key of the thing being recorded
  const SDL_Rect* clip_ = nullptr;  // clip in force while recording
  // Per-frame state, kept to reuse its memory.
  const eg::Screen* screen_ = nullptr;
  eg::Vector3 cameraPosition_;
  float pixelsPerUnit_ = 1;
  std::vector<WorldItem> world_;
  eg::TypeMemo<WorldKind> worldKinds_;
  eg::TypeMemo<GraphicKind> graphicKinds_;
  std::vector<eg::Graphic*> graphics_;
  std::vector<eg::Vector2> polygon_;
  std::unordered_set<std::string> reportedMissing_;
  std::unordered_map<uint64_t, bool> opaqueArt_;
  std::vector<uint64_t> opaque_;  // a bit per atlas pixel, row-major: whether it is opaque
};

}  // namespace eg::sdl
