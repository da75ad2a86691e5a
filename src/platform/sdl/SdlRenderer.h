#pragma once
// Draws a scene with an SDL renderer: the world through its camera, then the canvases.
//
// World: tile layers, sprite renderers and world texts, ordered by sortingOrder and, within
// one order, by hierarchy (later objects on top); each at its object's world pose (position,
// z turn, lossy scale; a negative scale or flipX / flipY mirrors it). Sprites are drawn at
// the art's pixels per unit with their centre on the object. Canvases follow, back to front,
// each graphic in the canvas's draw order: images (sprite or plain colour, filled ones cut)
// and texts, with the colour Graphic::DrawColor gives (tints and canvas-group alpha in);
// then the gold frame around the button with the keyboard focus, over all. Inactive objects and
// disabled renderers and graphics draw nothing.
//
// Everything lands on whole pixels. Upright pictures are plain copies; turned or sheared UI
// and radial fills are drawn as triangles. On the software renderer scaled pictures are
// copied from copies made at their drawn size (SdlScaledCopies).
//
// A frame is first recorded as a list of draws (SdlDrawList), then put together: every draw
// that looks as it did last frame goes onto the backdrop (SdlBackdrop), one opaque
// window-sized picture kept between frames and redrawn only where its draws changed (a cut
// brick, the next water frame, a widget that moved in or out). The window then gets the
// backdrop, and only the moving draws over it; where a still draw lies over a moving one the
// window is put together afresh there (the forest over a tank). Drawing inside Draw goes
// through the recording functions (Copy, FillRect, FillPolygon), never straight to SDL, so
// the backdrop stays true.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/TypeMemo.h"
#include "platform/sdl/SdlArt.h"
#include "platform/sdl/SdlBackdrop.h"
#include "platform/sdl/SdlDrawList.h"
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
  /// and then no world), draws, and leaves presenting to the caller. Nothing else should
  /// draw on the window: the next frame keeps parts of this one as they are. Refreshes the
  /// canvases and consumes the tile layers' changed cells.
  void Draw(eg::Scene& scene);
  /// As Draw, unless the frame would show exactly what the window shows now (no draw changed
  /// or moves, or on the software renderer none changed since last frame, and the window was
  /// not invalidated): then nothing is drawn on the window, and it returns false, for the
  /// caller not to present it.
  bool DrawChanges(eg::Scene& scene);
  /// The window's pixels must be drawn and presented again (exposed, resized): the next
  /// DrawChanges draws.
  void Invalidate() { invalidated_ = true; }
  /// Makes every texture again; for SDL_RENDER_TARGETS_RESET and SDL_RENDER_DEVICE_RESET,
  /// after which the old ones are gone or blank.
  void ResetTextures();

  /// Window pixels the last Draw redrew on its backdrop (0 when nothing there changed).
  [[nodiscard]] long backdropPixelsDrawn() const { return backdropPixels_; }
  /// Draws the last Draw put straight on the window, over the backdrop: the moving ones.
  [[nodiscard]] size_t movingDraws() const { return list_.moving().size(); }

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
  // Where a picture goes: the window pixels of its upright box, a turn about a point of it
  // and mirroring.
  struct Placement {
    float x = 0, y = 0, w = 0, h = 0;
    float degrees = 0;  // clockwise on the window
    eg::Vector2 pivot;  // pixels from the box's top-left corner
    bool flipX = false, flipY = false;
  };

  void CreateAtlas();
  /// The components under `t` that may draw the world, in hierarchy order, into drawers_.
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
  /// Puts the recorded frame together: the backdrop brought up to date, copied, and the
  /// moving draws over it.
  /// Draws the recorded frame, or skips it when `mayKeep` and it would show what the window
  /// shows; whether it drew.
  bool Compose(SDL_Color background, bool mayKeep);
  bool Render(eg::Scene& scene, bool mayKeep);
  /// Draws over the backdrop on the window what it lacks: the moving draws, the still ones
  /// that hide them drawn again, and the areas put together afresh; only inside `within`
  /// when given.
  void DrawOnWindow(SDL_Color background, const SDL_Rect* within);
  /// Keeps alive the scaled copies of the draws on the backdrop (software renderer).
  void KeepScaledCopies();
  /// Black bars above and below a letterboxed picture (see eg::Screen::layoutHeight), over
  /// everything.
  void DrawLetterboxBars();
  /// The boxes big opaque moving draws cover, into covered_.
  void CollectCovered();
  /// Draws `op` now on the current target, inside `area` when given.
  void Execute(const SdlDraw& op, const SDL_Rect* area);
  /// Whether `op` is a big stretched copy the software renderer draws in bands.
  [[nodiscard]] bool DrawnInBands(const SdlDraw& op) const;
  /// The texture to copy `op` from: on the software renderer a copy at the drawn size.
  SDL_Texture* Source(SDL_Texture* texture, const SDL_Rect& src, int w, int h,
                      const SDL_Rect*& part);
  /// Whether every pixel of that part of the art is opaque; worked out once per part.
  bool OpaqueArt(const SDL_Rect& part);
  /// Copies without blending when `opaque`, else blended.
  void CopyUpright(SDL_Texture* texture, const SDL_Rect* part, const SDL_Rect& dst, bool opaque);
  void DrawCanvases(eg::Scene& scene);
  /// The frame around the focused button, over everything.
  void DrawFocus(const eg::Scene& scene);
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
  SdlBackdrop backdrop_;
  SdlDrawList list_;
  long backdropPixels_ = 0;
  bool invalidated_ = true;
  bool turnedTilesReported_ = false;
  std::vector<SDL_Rect> changed_, covered_, windowChanged_;
  std::array<char, 4> focusKeys_{};  // what draws each side of the focus frame
  std::array<char, 2> barKeys_{};    // and each letterbox bar
  // Per-frame state, kept to reuse its memory.
  const eg::Screen* screen_ = nullptr;
  eg::Vector3 cameraPosition_;
  float pixelsPerUnit_ = 1;
  std::vector<WorldItem> world_;
  // Kept while the scene's tree is as it was (scene, structure and activation counters).
  std::array<uint64_t, 3> treeOf_{};
  const eg::Camera* camera_ = nullptr;  // the scene's first camera
  std::vector<WorldItem> drawers_;      // what may draw the world, in hierarchy order
  eg::TypeMemo<WorldKind> worldKinds_;
  eg::TypeMemo<GraphicKind> graphicKinds_;
  std::vector<eg::Graphic*> graphics_;
  std::vector<eg::Vector2> polygon_;
  std::unordered_map<std::string, std::optional<SdlArt::Sprite>> sprites_;  // found by name
  std::unordered_map<uint64_t, bool> opaqueArt_;
  std::vector<uint64_t> opaque_;  // a bit per atlas pixel, row-major: whether it is opaque
};

}  // namespace eg::sdl
