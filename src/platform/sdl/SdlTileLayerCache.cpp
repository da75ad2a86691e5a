/*
 * Update brings a layer's entry up to date and turns what changed into dirty rectangles; ForCells
 * and AnyCell then walk that entry, so they need an Update first. They read tile ids from the
 * layer itself, but take its size, place and animation frame from the entry. Dirty and drawn
 * rectangles both come from CellRect, which keeps them in agreement.
 */
#include "platform/sdl/SdlTileLayerCache.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace eg::sdl {

// A sprite with the exact name wins and gives one frame. Otherwise numbered frames are taken up to
// the first gap: with water_0, water_1 and water_3 on the art, "water" gets two. An empty name
// gets no frames and no warning, so its tile is not drawn.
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
      eg::Warn("Tiles: no sprite '" + name + "' for tile " + std::to_string(id));
    e.animated = e.animated || e.frames[id].size() > 1;
  }
}

// Each edge is computed from the cell's index rather than by adding up widths, so neighbours share
// it exactly: 3 columns over 100 pixels have edges 0, 33, 66 and 100, making the last one 34 wide.
SDL_Rect SdlTileLayerCache::CellRect(const Entry& e, int col, int row) {
  auto edge = [](int i, int count, int pixels) {
    return static_cast<int>(static_cast<long>(i) * pixels / count);
  };
  // Rows count from the bottom, pictures from the top; a mirrored layer counts the other way.
  const int across = e.flipX ? e.columns - 1 - col : col;
  const int down = e.flipY ? row : e.rows - 1 - row;
  const SDL_Rect& p = e.picture;
  const int x0 = edge(across, e.columns, p.w), x1 = edge(across + 1, e.columns, p.w);
  const int y0 = edge(down, e.rows, p.h), y1 = edge(down + 1, e.rows, p.h);
  return {p.x + x0, p.y + y0, x1 - x0, y1 - y0};
}

void SdlTileLayerCache::Update(eg::TileLayer& layer, double time, SDL_Rect picture, bool flipX,
                               bool flipY, std::vector<SDL_Rect>& dirty) {
  Entry& e = entries_[&layer];
  bool whole = false;
  if (e.layer.Get() != &layer) {  // new, or a new layer where a deleted one lived
    e = Entry{};
    e.layer = &layer;
    whole = true;
  }
  if (e.names != layer.tileSprites) {
    Resolve(e, layer.tileSprites);
    whole = true;
  }
  if (!SDL_RectEquals(&e.picture, &picture) || e.flipX != flipX || e.flipY != flipY ||
      e.columns != layer.columns() || e.rows != layer.rows()) {
    // The old place has to be repainted too, or the layer's former picture would stay there. A new
    // entry has an empty rectangle and nothing to repaint.
    if (!SDL_RectEmpty(&e.picture)) dirty.push_back(e.picture);
    e.picture = picture;
    e.flipX = flipX;
    e.flipY = flipY;
    e.columns = layer.columns();
    e.rows = layer.rows();
    whole = true;
  }
  // At time 1.2 this is frame 2. A layer without animated tiles stays at 0, so time alone does not
  // dirty it.
  const long frame = e.animated ? static_cast<long>(std::floor(time / kFrameSeconds)) : 0;
  const bool frameChanged = frame != e.frame;
  e.frame = frame;
  const auto& changed = layer.changedCells();
  if (whole) {
    dirty.push_back(picture);
  } else {
    for (const eg::TileCell& c : changed) {
      if (c.col < 0 || c.row < 0 || c.col >= e.columns || c.row >= e.rows) continue;
      dirty.push_back(CellRect(e, c.col, c.row));
      // Cells that hold a tile are counted in ForCells when they are drawn.
      cellsDrawn_ += !layer.HasTile(c.col, c.row);  // a cleared cell is drawn too, as nothing
    }
    if (frameChanged)
      for (int row = 0; row < e.rows; ++row)
        for (int col = 0; col < e.columns; ++col) {
          const std::uint32_t id = layer.GetTile(col, row);
          if (id < e.frames.size() && e.frames[id].size() > 1)
            dirty.push_back(CellRect(e, col, row));
        }
  }
  // Cleared after a whole redraw as well, or the next call would report the same cells again.
  layer.ClearChangedCells();
}

// Walks the cells in picture order, from the top left, whatever the mirroring. An unknown layer or
// a clip that misses the picture counts as a finished walk and gives true.
template <class Visit>
bool SdlTileLayerCache::VisitCells(const eg::TileLayer& layer, SDL_Rect clip, Visit&& visit) const {
  auto found = entries_.find(&layer);
  if (found == entries_.end()) return true;
  const Entry& e = found->second;
  SDL_Rect part;
  if (e.columns <= 0 || e.rows <= 0 || !SDL_IntersectRect(&e.picture, &clip, &part)) return true;
  // Only the columns and rows the clip meets, one cell of slack for the uneven edges.
  auto range = [](int from, int size, int pixels, int count, int& lo, int& hi) {
    // With 3 columns over 100 pixels, a clip from 40 to 60 lies in column 1 and the slack widens
    // the range to 0 to 2; the intersection test below drops the extra ones. The size is not 0
    // here, as an empty picture meets no clip.
    lo = std::clamp(static_cast<int>(static_cast<long>(from) * count / pixels) - 1, 0, count - 1);
    hi = std::clamp(static_cast<int>(static_cast<long>(from + size) * count / pixels) + 1, 0,
                    count - 1);
  };
  int across0, across1, down0, down1;
  range(part.x - e.picture.x, part.w, e.picture.w, e.columns, across0, across1);
  range(part.y - e.picture.y, part.h, e.picture.h, e.rows, down0, down1);
  for (int down = down0; down <= down1; ++down)
    for (int across = across0; across <= across1; ++across) {
      const int col = e.flipX ? e.columns - 1 - across : across;
      const int row = e.flipY ? down : e.rows - 1 - down;
      const std::uint32_t id = layer.GetTile(col, row);
      if (id >= e.frames.size() || e.frames[id].empty()) continue;
      const SDL_Rect cell = CellRect(e, col, row);
      if (!SDL_HasIntersection(&cell, &clip)) continue;
      const auto& frames = e.frames[id];
      // The frame number wraps by each tile's own count: at frame 5 a tile with three frames shows
      // its frame 2, one with two shows its frame 1.
      if (!visit(Cell{cell, frames[static_cast<size_t>(e.frame) % frames.size()]})) return false;
    }
  return true;
}

void SdlTileLayerCache::ForCells(const eg::TileLayer& layer, SDL_Rect clip,
                                 const std::function<void(const Cell&)>& draw) {
  VisitCells(layer, clip, [&](const Cell& c) {
    draw(c);
    ++cellsDrawn_;
    return true;
  });
}

bool SdlTileLayerCache::AnyCell(const eg::TileLayer& layer, SDL_Rect clip) const {
  // The visitor stops at the first cell, so a walk cut short means one was found.
  return !VisitCells(layer, clip, [](const Cell&) { return false; });
}

void SdlTileLayerCache::Sweep() {
  // The key is only compared, not followed, as its layer may be gone.
  std::erase_if(entries_, [](const auto& item) { return item.second.layer.Get() != item.first; });
}

}  // namespace eg::sdl
