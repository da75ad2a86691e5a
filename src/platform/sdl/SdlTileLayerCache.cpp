#include "platform/sdl/SdlTileLayerCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"

SdlTileLayerCache::SdlTileLayerCache(SDL_Renderer* renderer, const SdlArt& art, SDL_Texture* atlas)
    : renderer_(renderer), art_(art), atlas_(atlas) {}

SdlTileLayerCache::~SdlTileLayerCache() {
  for (auto& [layer, e] : entries_) Free(e);
}

void SdlTileLayerCache::Free(Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  e.texture = nullptr;
}

void SdlTileLayerCache::Resolve(Entry& e, const std::vector<std::string>& names) {
  e.names = names;
  e.frames.assign(names.size(), {});
  e.animated = false;
  for (size_t id = 0; id < names.size(); ++id) {
    const std::string& name = names[id];
    if (name.empty()) continue;
    if (auto sprite = art_.find(name)) {
      e.frames[id].push_back(*sprite);
      continue;
    }
    for (int f = 0; f < kMaxFrames; ++f) {
      auto frame = art_.find(name + "_" + std::to_string(f));
      if (!frame) break;
      e.frames[id].push_back(*frame);
    }
    if (e.frames[id].empty())
      eg::Log("Tiles: no sprite '" + name + "' for tile " + std::to_string(id));
    e.animated = e.animated || e.frames[id].size() > 1;
  }
}

SDL_Rect SdlTileLayerCache::CellRect(const Entry& e, int col, int row) {
  auto edge = [](int i, int count, int pixels) {
    return static_cast<int>(static_cast<long>(i) * pixels / count);
  };
  const int top = e.rows - 1 - row;  // rows count from the bottom, pictures from the top
  const int x0 = edge(col, e.columns, e.width), x1 = edge(col + 1, e.columns, e.width);
  const int y0 = edge(top, e.rows, e.height), y1 = edge(top + 1, e.rows, e.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

void SdlTileLayerCache::DrawCell(Entry& e, const eg::TileLayer& layer, int col, int row) {
  if (col < 0 || row < 0 || col >= e.columns || row >= e.rows) return;
  const SDL_Rect cell = CellRect(e, col, row);
  SDL_RenderFillRect(renderer_, &cell);  // transparent: the draw colour is (0, 0, 0, 0)
  const std::uint32_t id = layer.GetTile(col, row);
  if (id < e.frames.size() && !e.frames[id].empty()) {
    const auto& frames = e.frames[id];
    const SdlArt::Sprite& s = frames[static_cast<size_t>(e.frame) % frames.size()];
    const SDL_Rect src{s.x, s.y, s.w, s.h};
    SDL_RenderCopy(renderer_, atlas_, &src, &cell);
  }
  ++cellsDrawn_;
}

SDL_Texture* SdlTileLayerCache::Picture(eg::TileLayer& layer, double time, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  Entry& e = entries_[&layer];
  if (e.layer.Get() != &layer) {  // new, or a new layer where a deleted one lived
    Free(e);
    e = Entry{};
    e.layer = &layer;
  }
  if (e.names != layer.tileSprites) {
    Resolve(e, layer.tileSprites);
    e.full = true;
  }
  if (!e.texture || e.columns != layer.columns() || e.rows != layer.rows() || e.width != width ||
      e.height != height) {
    Free(e);
    e.columns = layer.columns();
    e.rows = layer.rows();
    e.width = width;
    e.height = height;
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  width, height);
    if (!e.texture) {
      eg::Log("Tiles: no picture for '" + layer.gameObject().name + "': " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
    e.full = true;
  }

  const long frame = e.animated ? static_cast<long>(std::floor(time / kFrameSeconds)) : 0;
  const auto& changed = layer.changedCells();
  const bool cellsChanged = e.version != layer.version() || !changed.empty();
  const bool frameChanged = e.animated && frame != e.frame;
  // Many changes at once (a new map) are cheaper drawn whole.
  if (changed.size() * 2 > static_cast<size_t>(e.columns * e.rows)) e.full = true;
  if (!e.full && !cellsChanged && !frameChanged) return e.texture;

  SDL_SetRenderTarget(renderer_, e.texture);
  // Cells are copied as they are, transparent pixels included, and blended once on screen.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(atlas_, 255, 255, 255);
  SDL_SetTextureAlphaMod(atlas_, 255);
  e.frame = frame;
  if (e.full) {
    SDL_RenderClear(renderer_);
    for (int row = 0; row < e.rows; ++row)
      for (int col = 0; col < e.columns; ++col)
        if (layer.HasTile(col, row)) DrawCell(e, layer, col, row);
  } else {
    for (const eg::TileCell& c : changed) DrawCell(e, layer, c.col, c.row);
    if (frameChanged)
      for (int row = 0; row < e.rows; ++row)
        for (int col = 0; col < e.columns; ++col) {
          const std::uint32_t id = layer.GetTile(col, row);
          if (id < e.frames.size() && e.frames[id].size() > 1) DrawCell(e, layer, col, row);
        }
  }
  SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, nullptr);
  layer.ClearChangedCells();
  e.version = layer.version();
  e.full = false;
  return e.texture;
}

void SdlTileLayerCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.layer.Get() == it->first) {
      ++it;
      continue;
    }
    Free(it->second);
    it = entries_.erase(it);
  }
}

void SdlTileLayerCache::Reset(SDL_Texture* atlas) {
  for (auto& [layer, e] : entries_) Free(e);
  entries_.clear();
  atlas_ = atlas;
}
