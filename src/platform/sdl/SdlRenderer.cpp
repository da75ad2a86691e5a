/*
 * Draws a scene in two stages: the frame is first recorded as a list of draws in window pixels,
 * then put on the window with as little repainting as possible. The world, the canvases, the focus
 * frame and the letterbox bars are recorded in that order, later ones covering earlier ones.
 * Compose then divides the work between a kept backdrop and the window, and Execute turns a single
 * draw into SDL calls. The software renderer has paths of its own, with scaled and turned copies,
 * ink boxes and partial repaints. The caches end their frame only after composing, since the
 * recorded draws point at their textures.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"
#include "engine/TileLayer.h"
#include "platform/sdl/SdlFocusOutline.h"

namespace eg::sdl {

namespace {

using eg::Vector2;
using eg::Vector3;

Uint8 Channel(float c) {
  return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(eg::Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

/// Column (0 left, 1 centre, 2 right) and row (0 upper, 1 middle, 2 lower) of an anchor.
int ColumnOf(eg::TextAnchor a) {
  // Both functions count on anchors being numbered row by row from the upper left: value 5 is
  // column 5 % 3 = 2 and row 5 / 3 = 1, the middle right.
  return static_cast<int>(a) % 3;
}
int RowOf(eg::TextAnchor a) {
  return static_cast<int>(a) / 3;
}

SdlTextCache::Align AlignOf(eg::TextAnchor a) {
  constexpr SdlTextCache::Align kAligns[] = {SdlTextCache::Align::Left, SdlTextCache::Align::Center,
                                             SdlTextCache::Align::Right};
  // The table is indexed by column, so its order must match ColumnOf.
  return kAligns[ColumnOf(a)];
}

/// The window pixels a box turned `degrees` clockwise about `centre` (from its top-left
/// corner) may touch, a pixel of slack around for rounding.
SDL_Rect TurnedBounds(const SDL_Rect& box, SDL_Point centre, float degrees) {
  const float r = degrees * 0.017453292f;
  const float c = std::cos(r), s = std::sin(r);
  const float cx = static_cast<float>(box.x + centre.x), cy = static_cast<float>(box.y + centre.y);
  // The limits start inside out, so the first corner sets all four.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& [dx, dy] : {std::pair{0, 0}, {box.w, 0}, {0, box.h}, {box.w, box.h}}) {
    const float u = static_cast<float>(box.x + dx) - cx, v = static_cast<float>(box.y + dy) - cy;
    // With y pointing down this turns clockwise on the window: at 90 degrees a corner 10 pixels to
    // the right of the centre ends up 10 below it.
    const float x = cx + u * c - v * s, y = cy + u * s + v * c;
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  // Corners between x 10.2 and 19.5 give a left of 9 and a width of 20 + 2 - 9 = 13, which is
  // columns 9 to 21.
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  return {left, top, static_cast<int>(std::ceil(x1)) + 2 - left,
          static_cast<int>(std::ceil(y1)) + 2 - top};
}

/// Tells apart the pictures of texts: words, pixel size, wrap width and anchor.
size_t TextContent(const std::string& text, int px, int wrap, eg::TextAnchor anchor) {
  // This goes along with a picture's address, since a freed texture's address can come back with
  // other words on it. The multiplication makes the order count, so size 20 with wrap 30 does not
  // simply mix to the same value as 30 with 20.
  size_t h = std::hash<std::string>()(text);
  for (int v : {px, wrap, static_cast<int>(anchor)}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

/// Where a ray from the centre of the unit square at `degrees` leaves it.
Vector2 SquareEdge(float degrees) {
  const float r = degrees * 0.017453292f;
  const float c = std::cos(r), s = std::sin(r);
  // The larger component reaches its side first: 0 degrees gives (1, 0.5), and 45 degrees gives
  // the corner (1, 1). One of the two is at least about 0.7, so the divisor is never near zero.
  const float t = 0.5f / std::max(std::abs(c), std::abs(s));
  return {0.5f + c * t, 0.5f + s * t};
}

/// The part of the unit square a radial fill shows: the centre, then its outline from the
/// start edge round to the end edge (a fan around the centre draws it).
void RadialPolygon(float fill, int origin, bool clockwise, std::vector<Vector2>& out) {
  constexpr float kStart[] = {90, 0, 270, 180};  // top, right, bottom, left
  // The double remainder brings negative origins into range too: -1 becomes 3, the left.
  const float start = kStart[((origin % 4) + 4) % 4];
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = 360 * fill;
  // The centre has to be the first point, because FillPolygon fans its triangles out from there.
  out.push_back({0.5f, 0.5f});
  out.push_back(SquareEdge(start));
  std::vector<std::pair<float, Vector2>> corners;
  for (const auto& [angle, corner] : {std::pair{45.0f, Vector2{1, 1}},
                                      {135.0f, Vector2{0, 1}},
                                      {225.0f, Vector2{0, 0}},
                                      {315.0f, Vector2{1, 0}}}) {
    // How far round from the start this corner lies in the direction of the fill. From the top
    // (90) going clockwise, the corner at 45 is 45 along and the one at 315 is (-225 + 720) mod
    // 360 = 135 along. The 720 keeps the dividend positive.
    const float along = std::fmod((angle - start) * dir + 720.0f, 360.0f);
    // Half a fill sweeps 180 degrees and so, from the top, keeps the corners at 45 and 135 along.
    // A corner exactly at the end is left out here, as the closing edge point supplies it.
    if (along > 0 && along < sweep) corners.emplace_back(along, corner);
  }
  // The corners were listed by angle, not by distance along the sweep; unsorted, the outline would
  // cross itself.
  std::sort(corners.begin(), corners.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& corner : corners) out.push_back(corner.second);
  out.push_back(SquareEdge(start + dir * sweep));
}

// Overlaps are counted once for each box, so the sum may exceed the area really covered but never
// falls short of it.
long Pixels(const std::vector<SDL_Rect>& boxes) {
  long pixels = 0;
  for (const SDL_Rect& r : boxes) pixels += static_cast<long>(r.w) * r.h;
  return pixels;
}

// A failed query counts as not software, which leads to the general drawing paths.
bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlArt art, SdlTextCache::Files texts)
    : renderer_(renderer),
      art_(std::move(art)),
      texts_(renderer, std::move(texts)),
      inks_(renderer),
      tiles_(art_),
      scaled_(renderer),
      turned_(renderer),
      backdrop_(renderer, IsSoftware(renderer)) {
  // Has to be known before CreateAtlas, which picks the kind of texture by it.
  software_ = IsSoftware(renderer);
  CreateAtlas();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  if (atlas_) SDL_DestroyTexture(atlas_);
}

void SdlRenderer::CreateAtlas() {
  // The scaled copies may be reading texels inside the old texture, so they must let go of them
  // before it is destroyed.
  scaled_.TexelsAt(nullptr, nullptr, 0);
  if (atlas_) SDL_DestroyTexture(atlas_);
  atlas_ = nullptr;
  opaque_.clear();
  // Negative sizes count as zero, and the product is taken in size_t so that a large atlas does
  // not overflow an int.
  const size_t count = static_cast<size_t>(std::max(art_.width, 0)) * std::max(art_.height, 0);
  if (count == 0 || !art_.fill) {
    eg::Warn("Renderer: no art to draw");
    return;
  }
  // ARGB is what the software blitter copies fastest, and most GPUs hold natively. The
  // software renderer's texture is a surface the pixels can be written into where they stay;
  // elsewhere they go up from a buffer once.
  atlas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                             software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                             art_.width, art_.height);
  if (!atlas_) {
    eg::Warn(std::string("Renderer: no atlas texture: ") + SDL_GetError());
    return;
  }
  // The pixels go once uploaded; which of them are opaque is all the drawing asks later.
  opaque_.assign((count + 63) / 64, 0);
  // Turns true only when the art was written and, on the buffer's way, uploaded too; otherwise the
  // texture is thrown away below.
  bool filled = false;
  void* locked = nullptr;
  int pitch = 0;
  if (software_ && SDL_LockTexture(atlas_, nullptr, &locked, &pitch) == 0) {
    // The art is written as one unbroken run of pixels, so a surface with padding at the end of
    // its rows cannot take it.
    if (pitch == art_.width * 4)
      filled = art_.fill({static_cast<uint32_t*>(locked), count}, opaque_);
    SDL_UnlockTexture(atlas_);
  }
  // The buffer serves when the texture could not be locked or its rows were padded. Art that
  // failed to fill the locked pixels is not tried a second time.
  if (!locked || pitch != art_.width * 4) {
    const auto pixels = std::make_unique_for_overwrite<uint32_t[]>(count);  // all written
    filled = art_.fill({pixels.get(), count}, opaque_) &&
             SDL_UpdateTexture(atlas_, nullptr, pixels.get(), art_.width * 4) == 0;
  }
  // With atlas_ null, sprites, pictures on canvases and tiles draw nothing, while texts and plain
  // fills still appear.
  if (!filled) {
    eg::Warn("Renderer: no art to draw");
    SDL_DestroyTexture(atlas_);
    atlas_ = nullptr;
    opaque_.clear();
    return;
  }
  SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeNearest);
  // The software renderer's texture keeps the pixels where they were written: big pictures
  // are stretched from there, not from a copy of their texels.
  if (software_ && locked && pitch == art_.width * 4)
    scaled_.TexelsAt(atlas_, static_cast<const uint32_t*>(locked), art_.width);
}

// Drops what was made from the textures and builds the atlas anew. The flag makes the next Compose
// put the whole window together and report it as drawn, whatever the list says about changes.
void SdlRenderer::ResetTextures() {
  invalidated_ = true;
  scaled_.Clear();
  turned_.Clear();
  CreateAtlas();
  texts_.Clear();
  inks_.Clear();
  backdrop_.Drop();
  list_.Forget();
}

std::optional<SdlArt::Sprite> SdlRenderer::FindSprite(const std::string& name) {
  // Kept by name: the atlas does not change, and drawing asks for the same few every frame.
  auto found = sprites_.find(name);
  if (found != sprites_.end()) return found->second;
  std::optional<SdlArt::Sprite> sprite = art_.find ? art_.find(name) : std::nullopt;
  // The miss is kept as well, so an unknown name warns once and not on every frame.
  if (!sprite) eg::Warn("Renderer: no sprite '" + name + "'");
  return sprites_.emplace(name, sprite).first->second;
}

// Without leave to keep the window, Compose does not take its early way out, so the frame is put
// there even if nothing changed.
void SdlRenderer::Draw(eg::Scene& scene) {
  Render(scene, false);
}

// False tells the caller that the window already looks right and need not be presented.
bool SdlRenderer::DrawChanges(eg::Scene& scene) {
  return Render(scene, true);
}

bool SdlRenderer::Render(eg::Scene& scene, bool mayKeep) {
  screen_ = &scene.screen;
  // The camera and what could draw change only with the tree or what is active in it: a
  // walk of the whole tree every frame is mostly misses of the cache.
  const std::array<uint64_t, 3> tree{scene.serial(), scene.structureVersion(),
                                     scene.activationVersion()};
  // camera_ and the component pointers in drawers_ are not owned and hold only while these three
  // numbers stand. Whatever adds, removes or switches off an object has to change one of them.
  if (tree != treeOf_) {
    camera_ = scene.FindObjectOfType<eg::Camera>();
    drawers_.clear();
    for (const eg::Transform* root : scene.roots()) CollectWorld(*root);
    treeOf_ = tree;
  }
  const eg::Camera* camera = camera_;
  SDL_Color bg = ToSdl(camera ? camera->backgroundColor : eg::Color::black());
  // Nothing lies behind the window, so the camera's own alpha is ignored.
  bg.a = 255;
  list_.Begin(screen_->width, screen_->height);
  if (camera) DrawWorld(scene, *camera);
  DrawCanvases(scene);
  DrawFocus(scene);
  DrawLetterboxBars();
  const bool drew = Compose(bg, mayKeep);
  texts_.EndFrame();
  inks_.EndFrame();
  tiles_.Sweep();
  scaled_.EndFrame();
  turned_.EndFrame();
  return drew;
}

// Putting a frame together.

void SdlRenderer::DrawLetterboxBars() {
  // A screen narrower than the layout shows it between bars: what lies beyond the canvas
  // (widgets parked out of view) stays hidden there too.
  const int picture = static_cast<int>(std::lround(screen_->layoutHeight()));
  if (picture >= screen_->height) return;
  // An odd rest goes to the lower bar: a height of 1601 with a picture of 900 gives bars of 350
  // and 351.
  const int top = (screen_->height - picture) / 2;
  const SDL_Rect bars[] = {{0, 0, screen_->width, top},
                           {0, top + picture, screen_->width, screen_->height - top - picture}};
  for (size_t i = 0; i < barKeys_.size(); ++i) {
    // DrawingFor tells the list whose draws follow by an address. The bars have no component, so
    // members of the renderer lend theirs, which stay the same from frame to frame.
    list_.DrawingFor(&barKeys_[i]);
    FillRect(bars[i], {0, 0, 0, 255});
  }
}

// Chooses between three ways: leave the window alone, repair only the areas that changed, or put
// all of it together. The last is used whenever one of the conditions for the others fails.
// Returns false when there is nothing new to present.
bool SdlRenderer::Compose(SDL_Color background, bool mayKeep) {
  const bool haveBackdrop = backdrop_.Fit(screen_->width, screen_->height);
  // A tile layer can be mostly holes, so within an area it counts only if a cell lies there. Any
  // other draw counts wherever its bounds reach.
  list_.Sort(haveBackdrop, [&](const SdlDraw& op, const SDL_Rect& area) {
    return op.kind != SdlDraw::Kind::Tiles || tiles_.AnyCell(*op.layer, area);
  });
  const std::vector<SdlDraw>& draws = list_.draws();
  backdropPixels_ = 0;
  bool changesOnly = false;
  windowChanged_.clear();
  if (haveBackdrop) {
    changed_.clear();
    const bool reordered = list_.BackdropChanges(changed_);
    // Everything stands still where it stood, and the window shows the backdrop alone.
    if (mayKeep && !invalidated_ && !reordered && changed_.empty() && list_.moving().empty() &&
        backdrop_.Shows(background)) {
      if (software_) KeepScaledCopies();
      // This way out has to end the list's frame as well, like the one at the bottom.
      list_.EndFrame();
      return false;
    }
    // The callback repaints one area of the backdrop: the draws that belong to it, in their order,
    // clipped to that area.
    backdrop_.Update(changed_, reordered, background, [&](const SDL_Rect& area) {
      for (size_t i : list_.onBackdrop())
        if (SDL_HasIntersection(&draws[i].bounds, &area)) Execute(draws[i], &area);
    });
    backdropPixels_ = backdrop_.pixelsDrawn();
    // Stays empty unless software draws, in which case the backdrop is not kept out of any area.
    covered_.clear();
    if (software_) {
      KeepScaledCopies();
      CollectCovered();
      // Put together afresh below: what the backdrop has there would be drawn over.
      covered_.insert(covered_.end(), list_.rebuilds().begin(), list_.rebuilds().end());
    }
    // The software renderer's window keeps last frame, as it should look: only where its
    // pixels change need it be put together again (a tank between its steps is not).
    changesOnly = software_ && !invalidated_ && !backdrop_.redrewAll() &&
                  list_.WindowChanges(windowChanged_) &&
                  Pixels(windowChanged_) <= static_cast<long>(screen_->width) * screen_->height / 2;
    // Beyond half the window (460800 pixels at 1280 x 720) repairing areas is given up for the
    // whole. windowChanged_ means something only when changesOnly is true; otherwise it may be
    // unfilled or too large.
    if (changesOnly) {
      backdrop_.ShowIn(windowChanged_, list_.movingBounds(), covered_);
    } else {
      backdrop_.Show(list_.movingBounds(), covered_);
    }
  } else {
    // Without a backdrop nothing of the last frame is reused: the window is cleared and painted
    // from the bottom up.
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);
  }
  if (changesOnly) {
    for (const SDL_Rect& area : windowChanged_) DrawOnWindow(background, &area);
  } else {
    DrawOnWindow(background, nullptr);
  }
  // The next frame's copies from the backdrop, and whatever the caller draws, are not clipped.
  SDL_RenderSetClipRect(renderer_, nullptr);
  list_.EndFrame();
  invalidated_ = false;
  // Draws that moved and stand between their steps changed nothing to present.
  return !(mayKeep && changesOnly && windowChanged_.empty());
}

// Paints what the backdrop alone does not show, in recorded order. A draw outside the backdrop is
// executed whole; one on it is repeated only where it meets something moving that was painted
// beneath it. With `within` set, nothing outside that area is touched.
void SdlRenderer::DrawOnWindow(SDL_Color background, const SDL_Rect* within) {
  const std::vector<SdlDraw>& draws = list_.draws();
  // The part of `box` inside `within`, into `area`; false when there is none.
  const auto inside = [&](const SDL_Rect& box, SDL_Rect& area) {
    area = box;
    return !within || SDL_IntersectRect(&box, within, &area);
  };
  SDL_Rect area{0, 0, 0, 0};
  for (size_t i : list_.onWindow()) {
    const SdlDraw& op = draws[i];
    if (!op.onBackdrop) {
      if (!within) {
        Execute(op, nullptr);
      } else if (SDL_HasIntersection(&op.bounds, within)) {
        Execute(op, within);
      }
      continue;
    }
    // Only the first `covers` moving boxes concern this draw. Clipping to the shared part leaves
    // its other pixels as the backdrop put them.
    for (size_t k = 0; k < op.covers; ++k) {
      SDL_Rect both{0, 0, 0, 0};
      if (SDL_IntersectRect(&list_.movingBounds()[k], &op.bounds, &both) && inside(both, area))
        Execute(op, &area);
    }
  }
  // These areas are made from nothing after the loop above: plain background, then whatever
  // touches them, on the backdrop or not.
  for (const SDL_Rect& rebuild : list_.rebuilds()) {
    if (!inside(rebuild, area)) continue;
    SDL_RenderSetClipRect(renderer_, &area);
    // The background must replace what is there, not mix with it. The mode need not be put back,
    // since Execute sets it for each fill.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(renderer_, &area);
    for (const SdlDraw& op : draws)
      if (SDL_HasIntersection(&op.bounds, &area)) Execute(op, &area);
  }
}

void SdlRenderer::KeepScaledCopies() {
  // Scaled copies the backdrop may need again stay alive while their draws stand still.
  for (size_t i : list_.onBackdrop()) {
    // A copy at its own size uses the texture itself, so there is no scaled copy to keep.
    const SdlDraw& op = list_.draws()[i];
    if (op.kind == SdlDraw::Kind::Copy && (op.src.w != op.dst.w || op.src.h != op.dst.h))
      scaled_.Keep(op.texture, op.src.x, op.src.y, op.src.w, op.src.h, op.dst.w, op.dst.h);
  }
}

void SdlRenderer::CollectCovered() {
  // An opaque upright moving copy puts every pixel of its box on the window itself, over
  // whatever lies there: the backdrop need not go there first (the field while the camera
  // shakes). Only big ones, so the areas do not crumble.
  constexpr long kCoverPixels = 96 * 96;
  for (size_t i : list_.moving()) {
    const SdlDraw& op = list_.draws()[i];
    if (!op.Hides() || static_cast<long>(op.bounds.w) * op.bounds.h < kCoverPixels) continue;
    // A big stretched picture is drawn from its own texels: a scaled copy made only to
    // ask whether it draws would cost megabytes.
    const SDL_Rect* part = nullptr;
    // If no source can be had, Execute will skip this copy too, and its box would be left without
    // either picture or backdrop.
    if (!DrawnInBands(op) && !Source(op.texture, op.src, op.dst.w, op.dst.h, part))
      continue;  // it draws nothing
    covered_.push_back(op.bounds);
  }
}

// Execute and CollectCovered both decide by this, so they agree on which copies need no scaled
// texture.
bool SdlRenderer::DrawnInBands(const SdlDraw& op) const {
  return software_ && op.kind == SdlDraw::Kind::Copy && op.flip == 0 && op.degrees == 0 &&
         SdlScaledCopies::InBands(op.texture, op.src, op.dst.w, op.dst.h);
}

// Picks the texture to copy from and which part of it. For the original texture `part` points at
// the caller's `src`, which must therefore outlive its use; a scaled copy is used whole, so `part`
// is null. Returns null when no scaled copy can be had.
SDL_Texture* SdlRenderer::Source(SDL_Texture* texture, const SDL_Rect& src, int w, int h,
                                 const SDL_Rect*& part) {
  part = &src;
  if (!software_ || (src.w == w && src.h == h)) return texture;
  part = nullptr;
  return scaled_.Get(texture, src.x, src.y, src.w, src.h, w, h);
}

// Tells whether every pixel of a part of the atlas is opaque, scanning a part once and remembering
// the answer. Parts that are empty or reach outside the atlas count as not opaque. The map holds
// one bit a pixel: pixel 70 is bit 6 of word 1.
bool SdlRenderer::OpaqueArt(const SDL_Rect& part) {
  if (opaque_.empty() || part.x < 0 || part.y < 0 || part.w <= 0 || part.h <= 0 ||
      part.x + part.w > art_.width || part.y + part.h > art_.height)
    return false;
  // Four 16-bit fields side by side: (1, 2, 3, 4) becomes 0x0001000200030004. Keys stay distinct
  // as long as each number is below 65536.
  const uint64_t key = (static_cast<uint64_t>(part.x) << 48) |
                       (static_cast<uint64_t>(part.y) << 32) |
                       (static_cast<uint64_t>(part.w) << 16) | static_cast<uint64_t>(part.h);
  // Entered as opaque; the scan below turns the entry false at the first pixel that is not.
  auto [it, added] = opaqueArt_.try_emplace(key, true);
  if (added)
    for (int y = part.y; y < part.y + part.h && it->second; ++y)
      for (int x = part.x; x < part.x + part.w; ++x)
        if (const size_t i = static_cast<size_t>(y) * art_.width + x;
            !(opaque_[i / 64] >> (i % 64) & 1)) {
          // The outer loop tests this entry, so the remaining rows are skipped too.
          it->second = false;
          break;
        }
  return it->second;
}

void SdlRenderer::CopyUpright(SDL_Texture* texture, const SDL_Rect* part, const SDL_Rect& dst,
                              bool opaque) {
  // Blending an opaque picture gives its own pixels; a plain copy gets them there faster.
  if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, texture, part, &dst);
  // Put back at once, because the same texture serves later draws that do need blending.
  if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// Carries out one recorded draw, cut to its own clip, to `area`, or to where the two meet. A draw
// may run several times in a frame for different areas, so everything it depends on (clip, tint,
// blending) is set here and not taken over from the draw before.
void SdlRenderer::Execute(const SdlDraw& op, const SDL_Rect* area) {
  SDL_Rect clip{0, 0, 0, 0};
  bool clipped = false;
  if (op.clipped) {
    clip = op.clip;
    clipped = true;
  }
  if (area) {
    // SDL holds a single clip rectangle, so the two are merged into one; when they do not meet
    // there is nothing to draw.
    if (clipped && !SDL_IntersectRect(&clip, area, &clip)) return;
    if (!clipped) clip = *area;
    clipped = true;
  }
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  switch (op.kind) {
    case SdlDraw::Kind::Copy: {
      // Asked before Source, which would otherwise make the large scaled copy that drawing in
      // bands avoids.
      if (DrawnInBands(op)) {
        scaled_.DrawInBands(op.texture, op.src, op.dst, op.color, op.opaque);
        return;
      }
      const SDL_Rect* part = nullptr;
      SDL_Texture* texture = Source(op.texture, op.src, op.dst.w, op.dst.h, part);
      if (!texture) return;
      // Tint and alpha belong to the texture, and many draws share the atlas, so each sets its
      // own.
      SDL_SetTextureColorMod(texture, op.color.r, op.color.g, op.color.b);
      SDL_SetTextureAlphaMod(texture, op.color.a);
      if (op.flip == 0 && op.degrees == 0) {
        CopyUpright(texture, part, op.dst, op.opaque);
        return;
      }
      if (software_) {
        // The key holds all that shapes the turned pixels but not the colour. The tint goes on the
        // finished copy, so a fading picture needs no new one.
        const SdlTurnedCopies::Key key{op.texture, op.content, op.src,    op.dst.w,
                                       op.dst.h,   op.degrees, op.centre, op.flip};
        if (const auto turned = turned_.Get(key, texture, part)) {
          SDL_SetTextureColorMod(turned->texture, op.color.r, op.color.g, op.color.b);
          SDL_SetTextureAlphaMod(turned->texture, op.color.a);
          // The copy's place is relative to the top-left corner of the unturned box.
          const SDL_Rect at{op.dst.x + turned->at.x, op.dst.y + turned->at.y, turned->at.w,
                            turned->at.h};
          SDL_RenderCopy(renderer_, turned->texture, nullptr, &at);
          return;
        }
      }
      // Reached by other renderers, and by software when no turned copy was to be had: SDL then
      // turns or mirrors the picture itself.
      SDL_RenderCopyEx(renderer_, texture, part, &op.dst, op.degrees, &op.centre,
                       static_cast<SDL_RendererFlip>(op.flip));
      return;
    }
    case SdlDraw::Kind::Fill:
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
      SDL_RenderFillRect(renderer_, &op.dst);
      return;
    case SdlDraw::Kind::Geometry:
      // Draws hold offsets and not pointers, because the vertex and index lists can move in memory
      // while they grow during recording.
      SDL_RenderGeometry(renderer_, op.texture, list_.vertices().data() + op.firstVertex,
                         op.vertexCount, list_.indices().data() + op.firstIndex, op.indexCount);
      return;
    case SdlDraw::Kind::Tiles:
      if (!atlas_) return;
      SDL_SetTextureColorMod(atlas_, 255, 255, 255);
      SDL_SetTextureAlphaMod(atlas_, 255);
      // The clip is handed on so that repainting a small area need not ask for the cells of the
      // whole layer.
      tiles_.ForCells(*op.layer, clipped ? clip : op.bounds, [&](const SdlTileLayerCache::Cell& c) {
        const SDL_Rect src{c.sprite.x, c.sprite.y, c.sprite.w, c.sprite.h};
        const SDL_Rect* part = nullptr;
        SDL_Texture* texture = Source(atlas_, src, c.rect.w, c.rect.h, part);
        if (!texture) return;
        // Source may have returned a scaled copy, whose tint is its own, so white is set on that
        // one as well.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        if (op.flip == 0) {
          // Tiles are drawn untinted, so whether the art is opaque settles whether blending can be
          // left out.
          CopyUpright(texture, part, c.rect, OpaqueArt(src));
        } else {
          SDL_RenderCopyEx(renderer_, texture, part, &c.rect, 0, nullptr,
                           static_cast<SDL_RendererFlip>(op.flip));
        }
      });
      return;
  }
}

// World.

void SdlRenderer::CollectWorld(const eg::Transform& t) {
  const eg::GameObject& go = t.gameObject();
  // Returns before the children, so an inactive object hides everything below it.
  if (!go.activeSelf()) return;
  if (go.GetComponent<eg::Canvas>()) return;  // drawn with the UI
  for (const auto& owned : go.components()) {
    eg::Component* c = owned.get();
    const auto kind = worldKinds_.Of(*c, [](const eg::Component& k) -> WorldKind {
      if (dynamic_cast<const eg::SpriteRenderer*>(&k)) return WorldItem::Kind::Sprite;
      if (dynamic_cast<const eg::TextMesh*>(&k)) return WorldItem::Kind::Text;
      if (dynamic_cast<const eg::TileLayer*>(&k)) return WorldItem::Kind::Tiles;
      return std::nullopt;
    });
    // The order is only a placeholder here: DrawWorld reads the current one each frame, so
    // changing it does not need a new walk.
    if (kind) drawers_.push_back({0, *kind, c});
  }
  for (const eg::Transform* child : t.children()) CollectWorld(*child);
}

void SdlRenderer::DrawWorld(eg::Scene& scene, const eg::Camera& camera) {
  // Written as a negation so that a size that is not a number is refused too.
  if (!(camera.orthographicSize > 0)) return;
  cameraPosition_ = camera.transform().position();
  pixelsPerUnit_ = camera.PixelsPerUnit();
  world_.clear();
  // Enabled flags, contents and colours are read anew each frame, so drawers_ need not be rebuilt
  // when they change.
  for (const WorldItem& d : drawers_) {
    switch (d.kind) {
      case WorldItem::Kind::Sprite:
        if (const auto* s = static_cast<const eg::SpriteRenderer*>(d.component);
            s->enabled && !s->sprite.empty() && s->color.a > 0)
          world_.push_back({s->sortingOrder, d.kind, d.component});
        break;
      case WorldItem::Kind::Text:
        if (const auto* m = static_cast<const eg::TextMesh*>(d.component);
            m->enabled && !m->text.empty() && m->color.a > 0)
          world_.push_back({m->sortingOrder, d.kind, d.component});
        break;
      case WorldItem::Kind::Tiles:
        // A layer that has lost its last tile still passes once its version is no longer 0, so
        // tiles_.Update gets to see that it is now empty.
        if (const auto* l = static_cast<const eg::TileLayer*>(d.component);
            l->tileCount() > 0 || l->version() != 0)
          world_.push_back({l->sortingOrder, d.kind, d.component});
        break;
    }
  }
  // Stable, so that items of equal order keep the order of the tree and do not swap places from
  // one frame to the next.
  std::stable_sort(world_.begin(), world_.end(),
                   [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
  for (const WorldItem& item : world_) {
    list_.DrawingFor(item.component);
    switch (item.kind) {
      case WorldItem::Kind::Sprite:
        DrawSprite(static_cast<const eg::SpriteRenderer&>(*item.component));
        break;
      case WorldItem::Kind::Text:
        DrawTextMesh(static_cast<const eg::TextMesh&>(*item.component));
        break;
      case WorldItem::Kind::Tiles:
        DrawTileLayer(static_cast<eg::TileLayer&>(*item.component), scene.time.time);
        break;
    }
  }
}

// The allowance takes up rounding: along an axis 100 pixels long, a slant of 0.01 pixel still
// passes. Mirrored axes pass too, since only sizes are compared, while an axis shrunk to nothing
// does not.
bool SdlRenderer::Affine::upright() const {
  return ex.x != 0 && ey.y != 0 && std::abs(ex.y) <= 1e-4f * std::abs(ex.x) &&
         std::abs(ey.x) <= 1e-4f * std::abs(ey.y);
}

SdlRenderer::Placement SdlRenderer::InWorld(Vector3 anchor, Vector2 sizePx, Vector2 pivot,
                                            float degrees) const {
  // The camera's position falls on the middle of the window. With 100 pixels a unit on 1280 x 720
  // and the camera at the origin, the anchor (2, 1) lands at x 200 + 640 = 840 and y 360 - 100 =
  // 260.
  const float x =
      (anchor.x - cameraPosition_.x) * pixelsPerUnit_ + static_cast<float>(screen_->width) / 2;
  const float y =
      static_cast<float>(screen_->height) / 2 - (anchor.y - cameraPosition_.y) * pixelsPerUnit_;
  Placement p;
  p.w = sizePx.x;
  p.h = sizePx.y;
  // The pivot is counted from the picture's top-left corner, in pixels, and that point is laid on
  // the anchor. (0, 0) hangs the picture to the right of the anchor and below it.
  p.pivot = {pivot.x * sizePx.x, pivot.y * sizePx.y};
  p.x = x - p.pivot.x;
  p.y = y - p.pivot.y;
  // SDL turns clockwise on a window whose y points down; the world turns counter-clockwise.
  p.degrees = -degrees;
  return p;
}

void SdlRenderer::Copy(SDL_Texture* texture, const SDL_Rect* src, const Placement& at,
                       eg::Color color, size_t content, const SDL_Rect* ink) {
  if (!texture) return;
  const SDL_Rect dst{static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)),
                     static_cast<int>(std::lround(at.w)), static_cast<int>(std::lround(at.h))};
  // Rounding can leave nothing of a very small picture: a width of 0.4 becomes 0.
  if (dst.w <= 0 || dst.h <= 0) return;
  // Width plus height is at least the diagonal, so no turn about a pivot inside the box reaches
  // farther: a box of 30 x 40 has a diagonal of 50 and a reach of 70. This may let through a
  // picture just outside the window, but drops none that shows.
  const float reach = at.w + at.h;  // beyond every corner, turned or not
  const float px = at.x + at.pivot.x, py = at.y + at.pivot.y;
  if (px + reach < 0 || py + reach < 0 || px - reach > static_cast<float>(screen_->width) ||
      py - reach > static_cast<float>(screen_->height))
    return;
  SdlDraw op;
  op.kind = SdlDraw::Kind::Copy;
  op.texture = texture;
  if (src) {
    op.src = *src;
  } else {
    SDL_QueryTexture(texture, nullptr, nullptr, &op.src.w, &op.src.h);
  }
  op.dst = dst;
  op.color = ToSdl(color);
  op.content = content;
  // Only the atlas has a map of opaque pixels, so pictures of texts are always blended, and so is
  // anything tinted or faded.
  op.opaque = texture == atlas_ && color.r >= 1 && color.g >= 1 && color.b >= 1 && color.a >= 1 &&
              OpaqueArt(op.src);
  op.flip = (at.flipX ? SDL_FLIP_HORIZONTAL : 0) | (at.flipY ? SDL_FLIP_VERTICAL : 0);
  // Whole turns count as upright: 360 and -720 both leave 0.
  const float degrees = std::fmod(at.degrees, 360.0f);
  // A plain copy at its own size lands each pixel on a pixel, so the empty rest can go.
  if (ink && op.flip == 0 && degrees == 0 && dst.w == op.src.w && dst.h == op.src.h) {
    // A picture without ink would change no pixel, so it is not recorded at all.
    if (ink->w <= 0 || ink->h <= 0) return;
    // Source and target are cut by the same box, so each pixel stays where it was: for a picture
    // at (100, 50), ink at (5, 2) is copied to (105, 52).
    op.src = {op.src.x + ink->x, op.src.y + ink->y, ink->w, ink->h};
    op.dst = {dst.x + ink->x, dst.y + ink->y, ink->w, ink->h};
  }
  if (op.flip == 0 && degrees == 0) {
    op.bounds = op.dst;
  } else {
    op.degrees = at.degrees;
    op.centre = {static_cast<int>(std::lround(at.pivot.x)),
                 static_cast<int>(std::lround(at.pivot.y))};
    // Mirroring alone stays within the box; only a real turn needs the wider bounds.
    op.bounds = degrees == 0 ? dst : TurnedBounds(dst, op.centre, at.degrees);
  }
  list_.Record(op);
}

void SdlRenderer::FillRect(const SDL_Rect& rect, SDL_Color color) {
  SdlDraw op;
  op.kind = SdlDraw::Kind::Fill;
  op.dst = rect;
  op.bounds = rect;
  op.color = color;
  list_.Record(op);
}

void SdlRenderer::DrawSprite(const eg::SpriteRenderer& s) {
  const std::optional<SdlArt::Sprite> sprite = FindSprite(s.sprite);
  // The pixels per unit are a divisor below, so zero must not get through.
  if (!sprite || sprite->pixelsPerUnit <= 0) return;
  const eg::Transform& t = s.transform();
  const Vector3 scale = t.lossyScale();
  // Window pixels for one pixel of art: at 100 pixels a unit, a sprite made for 50 a unit is drawn
  // twice its size.
  const float k = pixelsPerUnit_ / sprite->pixelsPerUnit;
  const SDL_Rect src{sprite->x, sprite->y, sprite->w, sprite->h};
  Placement at = InWorld(t.position(),
                         {static_cast<float>(sprite->w) * std::abs(scale.x) * k,
                          static_cast<float>(sprite->h) * std::abs(scale.y) * k},
                         {0.5f, 0.5f}, t.rotation().euler.z);
  // A negative scale mirrors the sprite, and together with flipX the two cancel out. The size
  // above takes the scale without its sign for that reason.
  at.flipX = s.flipX != (scale.x < 0);
  at.flipY = s.flipY != (scale.y < 0);
  Copy(atlas_, &src, at, s.color);
}

void SdlRenderer::DrawTextMesh(const eg::TextMesh& m) {
  const eg::Transform& t = m.transform();
  const Vector3 scale = t.lossyScale();
  // scale.y is divided by below, and with either scale at zero there is nothing to see.
  if (scale.x == 0 || scale.y == 0) return;
  // The text is made at its final height in pixels, so only its width may still need stretching: a
  // scale of (2, 1) doubles it.
  const int px = static_cast<int>(std::lround(m.fontSize * std::abs(scale.y) * pixelsPerUnit_));
  const SdlTextCache::Picture pic = texts_.Get(m.text, px, 0, AlignOf(m.alignment));
  if (!pic.texture) return;
  const size_t words = TextContent(m.text, px, 0, m.alignment);
  // The anchor's column and row become a pivot in halves: the middle right (2, 1) gives (1, 0.5),
  // so the text ends at its position.
  const Vector2 pivot{0.5f * static_cast<float>(ColumnOf(m.alignment)),
                      0.5f * static_cast<float>(RowOf(m.alignment))};
  const float stretch = std::abs(scale.x / scale.y);
  Placement at = InWorld(t.position(),
                         {static_cast<float>(pic.width) * stretch, static_cast<float>(pic.height)},
                         pivot, t.rotation().euler.z);
  at.flipX = scale.x < 0;
  at.flipY = scale.y < 0;
  Copy(pic.texture, nullptr, at, m.color, words);
}

void SdlRenderer::DrawTileLayer(eg::TileLayer& layer, double time) {
  const eg::Transform& t = layer.transform();
  const Vector3 scale = t.lossyScale();
  const Vector2 size{static_cast<float>(layer.columns()) * layer.cellSize(),
                     static_cast<float>(layer.rows()) * layer.cellSize()};
  // Whole pixels, so every cell lands on the same pixels whether drawn alone or with all.
  const int w = static_cast<int>(std::lround(size.x * std::abs(scale.x) * pixelsPerUnit_));
  const int h = static_cast<int>(std::lround(size.y * std::abs(scale.y) * pixelsPerUnit_));
  if (w <= 0 || h <= 0) return;
  // Placed by its centre, because that point does not depend on which way the layer is mirrored.
  const Placement at =
      InWorld(t.TransformPoint(layer.origin() + size / 2),
              {static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, t.rotation().euler.z);
  // One flag serves the whole renderer, so only the first turned layer is named.
  if (std::fmod(at.degrees, 360.0f) != 0 && !turnedTilesReported_) {
    eg::Warn("Tiles: '" + layer.gameObject().name + "' is turned; tiles are drawn upright");
    turnedTilesReported_ = true;
  }
  SdlDraw op;
  op.kind = SdlDraw::Kind::Tiles;
  op.layer = &layer;
  op.dst = {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), w, h};
  op.bounds = op.dst;
  op.flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
  // Update adds this layer's boxes to a vector that all layers share, and the draw remembers its
  // stretch of it: with 3 boxes before and 5 after, it starts at 3 and counts 2. The draw is
  // therefore recorded last.
  op.firstDirty = static_cast<int>(list_.layerBoxes().size());
  tiles_.Update(layer, time, op.dst, scale.x < 0, scale.y < 0, list_.layerBoxes());
  op.dirtyCount = static_cast<int>(list_.layerBoxes().size()) - op.firstDirty;
  list_.Record(op);
}

// Canvases.

void SdlRenderer::DrawFocus(const eg::Scene& scene) {
  const auto sides = FocusOutline(scene);
  if (!sides) return;
  for (size_t i = 0; i < sides->size(); ++i) {
    list_.DrawingFor(&focusKeys_[i]);
    FillRect((*sides)[i], kFocusOutlineColor);
  }
}

void SdlRenderer::DrawCanvases(eg::Scene& scene) {
  for (eg::Canvas* canvas : eg::Canvas::RootCanvases(scene)) {
    canvas->Refresh();
    graphics_.clear();
    canvas->CollectGraphics(graphics_);
    // Painted as collected, so later graphics cover earlier ones.
    for (const eg::Graphic* g : graphics_) {
      list_.DrawingFor(g);
      const eg::Color color = g->DrawColor();
      if (color.a <= 0) continue;
      switch (graphicKinds_.Of(*g, [](const eg::Component& k) {
        return dynamic_cast<const eg::Image*>(&k)  ? GraphicKind::Image
               : dynamic_cast<const eg::Text*>(&k) ? GraphicKind::Text
                                                   : GraphicKind::Other;
      })) {
        case GraphicKind::Image:
          DrawImage(static_cast<const eg::Image&>(*g), color);
          break;
        case GraphicKind::Text:
          DrawText(static_cast<const eg::Text&>(*g), color);
          break;
        case GraphicKind::Other:
          break;
      }
    }
  }
}

SdlRenderer::Affine SdlRenderer::LocalToPixels(const eg::Graphic& g) const {
  const eg::RectTransform& rt = *g.rectTransform();
  const float h = static_cast<float>(screen_->height);
  // Rectangles are placed by moves, turns and scales only, so three points fix the map.
  auto toPixels = [&](Vector2 local) {
    const Vector2 s = eg::Canvas::CanvasToScreen(*screen_, rt.LocalToCanvas(local));
    return Vector2{s.x, h - s.y};
  };
  const Vector2 origin = toPixels({0, 0});
  // The origin, then the pixel steps for one local unit along x and along y. An upright element at
  // 2 pixels a unit has steps (2, 0) and (0, -2), as window rows grow downward.
  return {origin, toPixels({1, 0}) - origin, toPixels({0, 1}) - origin};
}

// Records a polygon as a fan of triangles, for shapes that an upright copy cannot give. The points
// are fractions of the rectangle with y up, and the whole outline must be visible from the first
// point or the triangles would spill over.
void SdlRenderer::FillPolygon(const std::vector<Vector2>& unit, const Affine& toPixels,
                              Vector2 rectMin, Vector2 rectSize, SDL_Texture* texture, UvRect uv,
                              eg::Color color) {
  if (unit.size() < 3) return;
  const SDL_Color c = ToSdl(color);
  SdlDraw op;
  op.kind = SdlDraw::Kind::Geometry;
  op.texture = texture;
  op.firstVertex = static_cast<int>(list_.vertices().size());
  op.vertexCount = static_cast<int>(unit.size());
  op.firstIndex = static_cast<int>(list_.indices().size());
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vector2& p : unit) {
    const Vector2 at = toPixels({rectMin.x + p.x * rectSize.x, rectMin.y + p.y * rectSize.y});
    // Texture rows run down while p.y runs up, so p.y = 1 takes v0, the picture's upper edge. A
    // partial polygon gets the matching part of the picture, which is cut and not squeezed.
    list_.vertices().push_back(
        {{at.x, at.y}, c, {uv.u0 + p.x * (uv.u1 - uv.u0), uv.v1 - p.y * (uv.v1 - uv.v0)}});
    x0 = std::min(x0, at.x);
    y0 = std::min(y0, at.y);
    x1 = std::max(x1, at.x);
    y1 = std::max(y1, at.y);
  }
  // Five points give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4).
  for (int i = 1; i + 1 < op.vertexCount; ++i)
    list_.indices().insert(list_.indices().end(), {0, i, i + 1});
  op.indexCount = static_cast<int>(list_.indices().size()) - op.firstIndex;
  // Indices count from the op's first vertex.
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  // Bounds need whole pixels with some slack, since the vertices keep their fractions.
  op.bounds = {left, top, static_cast<int>(std::ceil(x1)) + 2 - left,
               static_cast<int>(std::ceil(y1)) + 2 - top};
  list_.Record(op);
}

// Opposite corners are sorted by size, so a mirrored element still gives a positive box, and the
// mirroring is handed on as flips. Makes sense only for an upright map, which its callers check
// first.
SdlRenderer::Placement SdlRenderer::UprightBox(const Affine& toPixels, Vector2 min, Vector2 size) {
  const Vector2 a = toPixels(min), b = toPixels(min + size);
  Placement p;
  p.x = std::min(a.x, b.x);
  p.y = std::min(a.y, b.y);
  p.w = std::abs(b.x - a.x);
  p.h = std::abs(b.y - a.y);
  p.flipX = toPixels.ex.x < 0;
  p.flipY = toPixels.ey.y > 0;  // local y up runs down the window unless mirrored
  return p;
}

void SdlRenderer::DrawImage(const eg::Image& image, eg::Color color) {
  const eg::Rect r = image.rectTransform()->rect();
  SDL_Texture* texture = nullptr;
  SDL_Rect src{0, 0, 0, 0};
  UvRect uv;
  if (!image.sprite.empty()) {
    const std::optional<SdlArt::Sprite> s = FindSprite(image.sprite);
    // A name that is not found draws nothing, while an image without any name goes on as a plain
    // coloured rectangle.
    if (!s || !atlas_) return;
    src = {s->x, s->y, s->w, s->h};
    const float w = static_cast<float>(art_.width), h = static_cast<float>(art_.height);
    uv = {static_cast<float>(s->x) / w, static_cast<float>(s->y) / h,
          static_cast<float>(s->x + s->w) / w, static_cast<float>(s->y + s->h) / h};
    texture = atlas_;
  }
  const float fill = image.type == eg::Image::Type::Filled ? image.ClampedFill() : 1.0f;
  if (fill <= 0) return;
  const Affine toPixels = LocalToPixels(image);
  const bool radial = fill < 1 && image.fillMethod == eg::Image::FillMethod::Radial360;
  const bool fromFar = image.fillOrigin == 1;  // right or top

  // A radial fill that is not full needs a polygon even when upright, as a clip rectangle cannot
  // cut it.
  if (toPixels.upright() && !radial) {
    // A straight fill is the whole picture cut by a clip rectangle.
    const bool cut = fill < 1;
    SDL_Rect clip{0, 0, 0, 0};
    if (cut) {
      Vector2 lo{0, 0}, hi{1, 1};
      // References choose the axis to cut: a horizontal fill of 0.25 from the left sets hi.x to
      // 0.25, and from the right it sets lo.x to 0.75.
      float& from = image.fillMethod == eg::Image::FillMethod::Horizontal ? lo.x : lo.y;
      float& to = image.fillMethod == eg::Image::FillMethod::Horizontal ? hi.x : hi.y;
      if (fromFar) {
        from = 1 - fill;
      } else {
        to = fill;
      }
      const Placement part = UprightBox(toPixels, {r.x + lo.x * r.width, r.y + lo.y * r.height},
                                        {(hi.x - lo.x) * r.width, (hi.y - lo.y) * r.height});
      const int x0 = static_cast<int>(std::lround(part.x));
      const int y0 = static_cast<int>(std::lround(part.y));
      // Both edges are rounded and the width is their difference, so the far edge stays true: 10.4
      // to 20.6 gives 10 and 21, a width of 11, where rounding the width of 10.2 would give 10.
      clip = {x0, y0, static_cast<int>(std::lround(part.x + part.w)) - x0,
              static_cast<int>(std::lround(part.y + part.h)) - y0};
      if (clip.w <= 0 || clip.h <= 0) return;
      list_.ClipTo(&clip);
    }
    const Placement box = UprightBox(toPixels, r.min(), r.size());
    // The picture is recorded at its full size and the clip hides the rest, so a bar that empties
    // is not squeezed.
    if (texture) {
      Copy(texture, &src, box, color);
    } else {
      FillRect({static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                static_cast<int>(std::lround(box.w)), static_cast<int>(std::lround(box.h))},
               ToSdl(color));
    }
    // The clip would otherwise go on cutting whatever is recorded next. The early returns above
    // come before it is set.
    list_.ClipTo(nullptr);
    return;
  }

  polygon_.clear();
  if (fill >= 1) {
    polygon_ = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  } else if (image.fillMethod == eg::Image::FillMethod::Horizontal) {
    // The cut is the same as the clip's above, but made in the unit square, so that it turns along
    // with the element.
    const float x0 = fromFar ? 1 - fill : 0, x1 = fromFar ? 1 : fill;
    polygon_ = {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
  } else if (image.fillMethod == eg::Image::FillMethod::Vertical) {
    const float y0 = fromFar ? 1 - fill : 0, y1 = fromFar ? 1 : fill;
    polygon_ = {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
  } else {
    RadialPolygon(fill, image.fillOrigin, image.fillClockwise, polygon_);
  }
  FillPolygon(polygon_, toPixels, r.min(), r.size(), texture, uv, color);
}

void SdlRenderer::DrawText(const eg::Text& text, eg::Color color) {
  if (text.text.empty()) return;
  const eg::Rect r = text.rectTransform()->rect();
  const Affine toPixels = LocalToPixels(text);
  // Lengths of the axes, so a turned text gets the same pixel size as an upright one. Zero must
  // not pass, as both are divided by below.
  const float sx = toPixels.ex.magnitude(), sy = toPixels.ey.magnitude();  // pixels per unit
  if (sx <= 0 || sy <= 0) return;
  const int px = static_cast<int>(std::lround(text.fontSize * sy));
  const int wrap = static_cast<int>(std::lround(r.width * sx));
  const SdlTextCache::Picture pic = texts_.Get(text.text, px, wrap, AlignOf(text.alignment));
  if (!pic.texture) return;
  // Back in local units, so the block can be aligned in the element's own frame: 200 pixels at 2
  // pixels a unit are 100 units.
  const Vector2 block{static_cast<float>(pic.width) / sx, static_cast<float>(pic.height) / sy};
  const int column = ColumnOf(text.alignment), row = RowOf(text.alignment);
  // A block wider than the rectangle is not cut: centred, it sticks out equally on both sides;
  // otherwise it does so on the side away from its anchor.
  const float x0 = column == 0   ? r.xMin()
                   : column == 1 ? r.center().x - block.x / 2
                                 : r.xMax() - block.x;
  // Local y grows upward, so a block in the upper row starts its own height below yMax.
  const float y0 = row == 0 ? r.yMax() - block.y : row == 1 ? r.center().y - block.y / 2 : r.yMin();
  if (toPixels.upright()) {
    Placement box = UprightBox(toPixels, {x0, y0}, block);
    box.w = static_cast<float>(pic.width);  // its own size: glyphs stay crisp
    box.h = static_cast<float>(pic.height);
    const size_t words = TextContent(text.text, px, wrap, text.alignment);
    // Blending costs the software renderer every pixel, empty ones too.
    const SDL_Rect ink = software_ ? inks_.Get(pic.texture, words, pic.width, pic.height)
                                   : SDL_Rect{0, 0, pic.width, pic.height};
    // For other renderers the ink box is the whole picture, which makes the cut in Copy change
    // nothing.
    Copy(pic.texture, nullptr, box, color, words, &ink);
    return;
  }
  // Turned or slanted text is drawn as one quad with the whole picture on it, without an ink box.
  polygon_ = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  FillPolygon(polygon_, toPixels, {x0, y0}, block, pic.texture, {}, color);
}

}  // namespace eg::sdl
