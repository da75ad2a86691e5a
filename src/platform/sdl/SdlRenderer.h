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
// copied from copies made at their drawn size (SdlScaledCopies), which keeps a battle frame
// within a few milliseconds.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "platform/sdl/SdlArt.h"
#include "platform/sdl/SdlScaledCopies.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTileLayerCache.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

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

class SdlRenderer {
 public:
  /// Draws with `renderer` (not owned) from `art`, whose pixels become one texture.
  SdlRenderer(SDL_Renderer* renderer, SdlArt art,
              std::string fontPath = SdlTextCache::kDefaultFont);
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

  [[nodiscard]] const SdlTileLayerCache& tiles() const { return tiles_; }
  [[nodiscard]] const SdlTextCache& texts() const { return texts_; }

 private:
  // One thing of the world to draw, in the order it was found.
  struct WorldItem {
    enum class Kind : uint8_t { Sprite, Text, Tiles };
    int order;
    Kind kind;
    eg::Component* component;
  };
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
  void CollectWorld(const eg::Transform& t);
  void DrawWorld(eg::Scene& scene, const eg::Camera& camera);
  void DrawSprite(const eg::SpriteRenderer& s);
  void DrawTextMesh(const eg::TextMesh& t);
  void DrawTileLayer(eg::TileLayer& layer, double time);
  /// The placement of a picture of `sizePx` pixels whose point `pivot` (fractions from the
  /// left and top) sits at the world point `anchor`, turned `degrees` counter-clockwise.
  [[nodiscard]] Placement InWorld(eg::Vector3 anchor, eg::Vector2 sizePx, eg::Vector2 pivot,
                                  float degrees) const;
  /// Copies `src` of `texture` (all of it when null) as placed, tinted by `color`.
  void Copy(SDL_Texture* texture, const SDL_Rect* src, const Placement& at, eg::Color color);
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
  SdlTileLayerCache tiles_;
  SdlScaledCopies scaled_;
  // Per-frame state, kept to reuse its memory.
  const eg::Screen* screen_ = nullptr;
  eg::Vector3 cameraPosition_;
  float pixelsPerUnit_ = 1;
  std::vector<WorldItem> world_;
  std::vector<eg::Graphic*> graphics_;
  std::vector<eg::Vector2> polygon_;
  std::unordered_set<std::string> reportedMissing_;
};
