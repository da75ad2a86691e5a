#pragma once
// One picture per tile layer, kept on a render-target texture at the size the layer shows on
// screen and redrawn only where cells changed (TileLayer::changedCells) or where an animated
// tile moves to its next frame. A static battlefield thus costs one unscaled texture copy
// per layer a frame; a new size (a resized window) draws the picture again in full.
//
// A layer's tile id i is drawn with the sprite named tileSprites[i]. A name that is not on
// the art but whose frames name_0, name_1, ... are plays those frames in turn (water).

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/TileLayer.h"
#include "platform/sdl/SdlArt.h"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

class SdlTileLayerCache {
 public:
  /// Seconds each frame of an animated tile shows, in scaled time (a pause stops the water).
  static constexpr double kFrameSeconds = 0.5;
  /// Frames looked for behind an animated tile's name.
  static constexpr int kMaxFrames = 8;

  /// Draws with `renderer` (not owned) from `atlas`, a texture of `art` (not owned).
  SdlTileLayerCache(SDL_Renderer* renderer, const SdlArt& art, SDL_Texture* atlas);
  ~SdlTileLayerCache();
  SdlTileLayerCache(const SdlTileLayerCache&) = delete;
  SdlTileLayerCache& operator=(const SdlTileLayerCache&) = delete;

  /// The layer's picture, width × height pixels with its top row first, brought up to date
  /// for scaled time `time`; consumes the layer's changed cells. Null when no texture can be
  /// made (logged).
  SDL_Texture* Picture(eg::TileLayer& layer, double time, int width, int height);
  /// Frees the pictures of layers that no longer exist.
  void Sweep();
  /// Frees every picture, to be drawn again in full (the renderer lost its targets), and
  /// takes the new atlas texture.
  void Reset(SDL_Texture* atlas);

  /// Cells drawn into pictures so far; a frame without changes adds none.
  [[nodiscard]] long cellsDrawn() const { return cellsDrawn_; }

 private:
  struct Entry {
    eg::Ref<eg::TileLayer> layer;
    SDL_Texture* texture = nullptr;
    int columns = 0;
    int rows = 0;
    int width = 0;
    int height = 0;
    unsigned version = 0;
    long frame = 0;
    bool full = true;                                 // redraw every cell next time
    std::vector<std::string> names;                   // the tileSprites the frames were found for
    std::vector<std::vector<SdlArt::Sprite>> frames;  // per tile id
    bool animated = false;
  };

  void Resolve(Entry& e, const std::vector<std::string>& names);
  void DrawCell(Entry& e, const eg::TileLayer& layer, int col, int row);
  /// The picture pixels of a cell: the cells share the picture's width and height out
  /// evenly, with no gaps or overlaps.
  [[nodiscard]] static SDL_Rect CellRect(const Entry& e, int col, int row);
  void Free(Entry& e);

  SDL_Renderer* renderer_;
  const SdlArt& art_;
  SDL_Texture* atlas_;
  std::unordered_map<const eg::TileLayer*, Entry> entries_;
  long cellsDrawn_ = 0;
};
