#pragma once
// What the renderer needs to draw tile layers cell by cell: each layer's tile sprites resolved
// once, the screen rectangles of its cells, and which of them changed since the last frame
// (TileLayer::changedCells, or an animated tile moving to its next frame). The renderer keeps
// still layers on its backdrop and redraws only those cells there.
//
// A layer's tile id i is drawn with the sprite named tileSprites[i]. A name that is not on
// the art but whose frames name_0, name_1, ... are plays those frames in turn (water).

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/TileLayer.h"
#include "platform/sdl/SdlArt.h"

#include <SDL_rect.h>

namespace eg::sdl {

class SdlTileLayerCache {
 public:
  /// Seconds each frame of an animated tile shows, in scaled time (a pause stops the water).
  static constexpr double kFrameSeconds = 0.5;
  /// Frames looked for behind an animated tile's name.
  static constexpr int kMaxFrames = 8;

  /// One cell to draw: its window pixels and the sprite it shows now.
  struct Cell {
    SDL_Rect rect;
    SdlArt::Sprite sprite;
  };

  /// Finds tile sprites on `art` (not owned).
  explicit SdlTileLayerCache(const SdlArt& art) : art_(art) {}

  /// Brings the layer up to scaled time `time` drawn over the window rectangle `picture`
  /// (mirrored as flipX / flipY say) and consumes its changed cells. Adds to `dirty` the
  /// window rectangles that look different from the last call; all of `picture` when the
  /// layer is new here or its sprites, size or place changed.
  void Update(eg::TileLayer& layer, double time, SDL_Rect picture, bool flipX, bool flipY,
              std::vector<SDL_Rect>& dirty);
  /// Calls `draw` for each tile cell of the layer (as of its last Update) that meets `clip`.
  void ForCells(const eg::TileLayer& layer, SDL_Rect clip,
                const std::function<void(const Cell&)>& draw);
  /// Whether a tile cell of the layer (as of its last Update) meets `clip`.
  [[nodiscard]] bool AnyCell(const eg::TileLayer& layer, SDL_Rect clip) const;
  /// Forgets the layers that no longer exist.
  void Sweep();

  /// Cells drawn or cleared so far; a frame without changes adds none.
  [[nodiscard]] long cellsDrawn() const { return cellsDrawn_; }

 private:
  struct Entry {
    eg::Ref<eg::TileLayer> layer;
    SDL_Rect picture{0, 0, 0, 0};
    bool flipX = false, flipY = false;
    int columns = 0;
    int rows = 0;
    long frame = 0;
    std::vector<std::string> names;                   // the tileSprites the frames were found for
    std::vector<std::vector<SdlArt::Sprite>> frames;  // per tile id
    bool animated = false;
  };

  void Resolve(Entry& e, const std::vector<std::string>& names);
  /// Calls `visit` for each tile cell that meets `clip` until it returns false; false then.
  template <class Visit>
  bool VisitCells(const eg::TileLayer& layer, SDL_Rect clip, Visit&& visit) const;
  /// The window pixels of a cell: the cells share the picture's width and height out
  /// evenly, with no gaps or overlaps.
  [[nodiscard]] static SDL_Rect CellRect(const Entry& e, int col, int row);

  const SdlArt& art_;
  std::unordered_map<const eg::TileLayer*, Entry> entries_;
  long cellsDrawn_ = 0;
};

}  // namespace eg::sdl
