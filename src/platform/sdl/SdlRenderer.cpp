#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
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
  return static_cast<int>(a) % 3;
}
int RowOf(eg::TextAnchor a) {
  return static_cast<int>(a) / 3;
}

SdlTextCache::Align AlignOf(eg::TextAnchor a) {
  constexpr SdlTextCache::Align kAligns[] = {SdlTextCache::Align::Left, SdlTextCache::Align::Center,
                                             SdlTextCache::Align::Right};
  return kAligns[ColumnOf(a)];
}

/// Where a ray from the centre of the unit square at `degrees` leaves it.
Vector2 SquareEdge(float degrees) {
  const float r = degrees * 0.017453292f;
  const float c = std::cos(r), s = std::sin(r);
  const float t = 0.5f / std::max(std::abs(c), std::abs(s));
  return {0.5f + c * t, 0.5f + s * t};
}

/// The part of the unit square a radial fill shows: the centre, then its outline from the
/// start edge round to the end edge (a fan around the centre draws it).
void RadialPolygon(float fill, int origin, bool clockwise, std::vector<Vector2>& out) {
  constexpr float kStart[] = {90, 0, 270, 180};  // top, right, bottom, left
  const float start = kStart[((origin % 4) + 4) % 4];
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = 360 * fill;
  out.push_back({0.5f, 0.5f});
  out.push_back(SquareEdge(start));
  std::vector<std::pair<float, Vector2>> corners;
  for (const auto& [angle, corner] : {std::pair{45.0f, Vector2{1, 1}},
                                      {135.0f, Vector2{0, 1}},
                                      {225.0f, Vector2{0, 0}},
                                      {315.0f, Vector2{1, 0}}}) {
    const float along = std::fmod((angle - start) * dir + 720.0f, 360.0f);
    if (along > 0 && along < sweep) corners.emplace_back(along, corner);
  }
  std::sort(corners.begin(), corners.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& corner : corners) out.push_back(corner.second);
  out.push_back(SquareEdge(start + dir * sweep));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlArt art, std::string fontPath)
    : renderer_(renderer),
      art_(std::move(art)),
      texts_(renderer, std::move(fontPath)),
      tiles_(renderer, art_, nullptr),
      scaled_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  CreateAtlas();
  tiles_.Reset(atlas_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  if (atlas_) SDL_DestroyTexture(atlas_);
}

void SdlRenderer::CreateAtlas() {
  if (atlas_) SDL_DestroyTexture(atlas_);
  atlas_ = nullptr;
  if (!art_.pixels || art_.width <= 0 || art_.height <= 0) {
    eg::Log("Renderer: no art to draw");
    return;
  }
  // ARGB is what the software blitter copies fastest, and most GPUs hold natively.
  atlas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                             art_.width, art_.height);
  if (!atlas_) {
    eg::Log(std::string("Renderer: no atlas texture: ") + SDL_GetError());
    return;
  }
  std::vector<uint32_t> argb(static_cast<size_t>(art_.width) * art_.height);
  for (size_t i = 0; i < argb.size(); ++i)
    argb[i] = (art_.pixels[i] >> 8) | (art_.pixels[i] << 24);  // RRGGBBAA -> AARRGGBB
  SDL_UpdateTexture(atlas_, nullptr, argb.data(), art_.width * 4);
  SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeNearest);
}

void SdlRenderer::ResetTextures() {
  scaled_.Clear();
  CreateAtlas();
  texts_.Clear();
  tiles_.Reset(atlas_);
}

std::optional<SdlArt::Sprite> SdlRenderer::FindSprite(const std::string& name) {
  std::optional<SdlArt::Sprite> sprite = art_.find ? art_.find(name) : std::nullopt;
  if (!sprite && reportedMissing_.insert(name).second)
    eg::Log("Renderer: no sprite '" + name + "'");
  return sprite;
}

void SdlRenderer::Draw(eg::Scene& scene) {
  screen_ = &scene.screen;
  const eg::Camera* camera = scene.FindObjectOfType<eg::Camera>();
  const SDL_Color bg = ToSdl(camera ? camera->backgroundColor : eg::Color::black());
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  if (camera) DrawWorld(scene, *camera);
  DrawCanvases(scene);
  texts_.EndFrame();
  tiles_.Sweep();
  scaled_.EndFrame();
}

// World.

void SdlRenderer::CollectWorld(const eg::Transform& t) {
  const eg::GameObject& go = t.gameObject();
  if (!go.activeSelf()) return;
  if (go.GetComponent<eg::Canvas>()) return;  // drawn with the UI
  for (const auto& owned : go.components()) {
    eg::Component* c = owned.get();
    if (auto* s = dynamic_cast<eg::SpriteRenderer*>(c)) {
      if (s->enabled && !s->sprite.empty() && s->color.a > 0)
        world_.push_back({s->sortingOrder, WorldItem::Kind::Sprite, c});
    } else if (auto* m = dynamic_cast<eg::TextMesh*>(c)) {
      if (m->enabled && !m->text.empty() && m->color.a > 0)
        world_.push_back({m->sortingOrder, WorldItem::Kind::Text, c});
    } else if (auto* l = dynamic_cast<eg::TileLayer*>(c)) {
      if (l->tileCount() > 0 || l->version() != 0)
        world_.push_back({l->sortingOrder, WorldItem::Kind::Tiles, c});
    }
  }
  for (const eg::Transform* child : t.children()) CollectWorld(*child);
}

void SdlRenderer::DrawWorld(eg::Scene& scene, const eg::Camera& camera) {
  if (!(camera.orthographicSize > 0)) return;
  cameraPosition_ = camera.transform().position();
  pixelsPerUnit_ = static_cast<float>(screen_->height) / (2 * camera.orthographicSize);
  world_.clear();
  for (const eg::Transform* root : scene.roots()) CollectWorld(*root);
  std::stable_sort(world_.begin(), world_.end(),
                   [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
  for (const WorldItem& item : world_) {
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

bool SdlRenderer::Affine::upright() const {
  return ex.x != 0 && ey.y != 0 && std::abs(ex.y) <= 1e-4f * std::abs(ex.x) &&
         std::abs(ey.x) <= 1e-4f * std::abs(ey.y);
}

SdlRenderer::Placement SdlRenderer::InWorld(Vector3 anchor, Vector2 sizePx, Vector2 pivot,
                                            float degrees) const {
  const float x =
      (anchor.x - cameraPosition_.x) * pixelsPerUnit_ + static_cast<float>(screen_->width) / 2;
  const float y =
      static_cast<float>(screen_->height) / 2 - (anchor.y - cameraPosition_.y) * pixelsPerUnit_;
  Placement p;
  p.w = sizePx.x;
  p.h = sizePx.y;
  p.pivot = {pivot.x * sizePx.x, pivot.y * sizePx.y};
  p.x = x - p.pivot.x;
  p.y = y - p.pivot.y;
  // SDL turns clockwise on a window whose y points down; the world turns counter-clockwise.
  p.degrees = -degrees;
  return p;
}

void SdlRenderer::Copy(SDL_Texture* texture, const SDL_Rect* src, const Placement& at,
                       eg::Color color) {
  if (!texture) return;
  const SDL_Rect dst{static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)),
                     static_cast<int>(std::lround(at.w)), static_cast<int>(std::lround(at.h))};
  if (dst.w <= 0 || dst.h <= 0) return;
  const float reach = at.w + at.h;  // beyond every corner, turned or not
  const float px = at.x + at.pivot.x, py = at.y + at.pivot.y;
  if (px + reach < 0 || py + reach < 0 || px - reach > static_cast<float>(screen_->width) ||
      py - reach > static_cast<float>(screen_->height))
    return;
  SDL_Rect part{0, 0, 0, 0};
  if (src) {
    part = *src;
  } else {
    SDL_QueryTexture(texture, nullptr, nullptr, &part.w, &part.h);
  }
  const SDL_Rect* from = &part;
  if (software_ && (part.w != dst.w || part.h != dst.h)) {
    texture = scaled_.Get(texture, part.x, part.y, part.w, part.h, dst.w, dst.h);
    if (!texture) return;
    from = nullptr;
  }
  const SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  const int flip = (at.flipX ? SDL_FLIP_HORIZONTAL : 0) | (at.flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0 && std::fmod(at.degrees, 360.0f) == 0) {
    SDL_RenderCopy(renderer_, texture, from, &dst);
    return;
  }
  const SDL_Point centre{static_cast<int>(std::lround(at.pivot.x)),
                         static_cast<int>(std::lround(at.pivot.y))};
  SDL_RenderCopyEx(renderer_, texture, from, &dst, at.degrees, &centre,
                   static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawSprite(const eg::SpriteRenderer& s) {
  const std::optional<SdlArt::Sprite> sprite = FindSprite(s.sprite);
  if (!sprite || sprite->pixelsPerUnit <= 0) return;
  const eg::Transform& t = s.transform();
  const Vector3 scale = t.lossyScale();
  const float k = pixelsPerUnit_ / sprite->pixelsPerUnit;
  const SDL_Rect src{sprite->x, sprite->y, sprite->w, sprite->h};
  Placement at = InWorld(t.position(),
                         {static_cast<float>(sprite->w) * std::abs(scale.x) * k,
                          static_cast<float>(sprite->h) * std::abs(scale.y) * k},
                         {0.5f, 0.5f}, t.rotation().euler.z);
  at.flipX = s.flipX != (scale.x < 0);
  at.flipY = s.flipY != (scale.y < 0);
  Copy(atlas_, &src, at, s.color);
}

void SdlRenderer::DrawTextMesh(const eg::TextMesh& m) {
  const eg::Transform& t = m.transform();
  const Vector3 scale = t.lossyScale();
  if (scale.x == 0 || scale.y == 0) return;
  const int px = static_cast<int>(std::lround(m.fontSize * std::abs(scale.y) * pixelsPerUnit_));
  const SdlTextCache::Picture pic = texts_.Get(m.text, px, 0, AlignOf(m.alignment));
  if (!pic.texture) return;
  const Vector2 pivot{0.5f * static_cast<float>(ColumnOf(m.alignment)),
                      0.5f * static_cast<float>(RowOf(m.alignment))};
  const float stretch = std::abs(scale.x / scale.y);
  Placement at = InWorld(t.position(),
                         {static_cast<float>(pic.width) * stretch, static_cast<float>(pic.height)},
                         pivot, t.rotation().euler.z);
  at.flipX = scale.x < 0;
  at.flipY = scale.y < 0;
  Copy(pic.texture, nullptr, at, m.color);
}

void SdlRenderer::DrawTileLayer(eg::TileLayer& layer, double time) {
  const eg::Transform& t = layer.transform();
  const Vector3 scale = t.lossyScale();
  const Vector2 size{static_cast<float>(layer.columns()) * layer.cellSize(),
                     static_cast<float>(layer.rows()) * layer.cellSize()};
  // Whole pixels, so the picture is copied at its own size.
  const int w = static_cast<int>(std::lround(size.x * std::abs(scale.x) * pixelsPerUnit_));
  const int h = static_cast<int>(std::lround(size.y * std::abs(scale.y) * pixelsPerUnit_));
  SDL_Texture* picture = tiles_.Picture(layer, time, w, h);
  Placement at =
      InWorld(t.TransformPoint(layer.origin() + size / 2),
              {static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, t.rotation().euler.z);
  at.flipX = scale.x < 0;
  at.flipY = scale.y < 0;
  Copy(picture, nullptr, at, eg::Color::white());
}

// Canvases.

void SdlRenderer::DrawCanvases(eg::Scene& scene) {
  for (eg::Canvas* canvas : eg::Canvas::RootCanvases(scene)) {
    canvas->Refresh();
    graphics_.clear();
    canvas->CollectGraphics(graphics_);
    for (const eg::Graphic* g : graphics_) {
      const eg::Color color = g->DrawColor();
      if (color.a <= 0) continue;
      if (const auto* image = dynamic_cast<const eg::Image*>(g)) {
        DrawImage(*image, color);
      } else if (const auto* text = dynamic_cast<const eg::Text*>(g)) {
        DrawText(*text, color);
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
  return {origin, toPixels({1, 0}) - origin, toPixels({0, 1}) - origin};
}

void SdlRenderer::FillPolygon(const std::vector<Vector2>& unit, const Affine& toPixels,
                              Vector2 rectMin, Vector2 rectSize, SDL_Texture* texture, UvRect uv,
                              eg::Color color) {
  if (unit.size() < 3) return;
  const SDL_Color c = ToSdl(color);
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(unit.size());
  for (const Vector2& p : unit) {
    const Vector2 at = toPixels({rectMin.x + p.x * rectSize.x, rectMin.y + p.y * rectSize.y});
    vertices.push_back(
        {{at.x, at.y}, c, {uv.u0 + p.x * (uv.u1 - uv.u0), uv.v1 - p.y * (uv.v1 - uv.v0)}});
  }
  std::vector<int> indices;
  indices.reserve((unit.size() - 2) * 3);
  for (int i = 1; i + 1 < static_cast<int>(unit.size()); ++i)
    indices.insert(indices.end(), {0, i, i + 1});
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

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

  if (toPixels.upright() && !radial) {
    // A straight fill is the whole picture cut by a clip rectangle.
    const bool cut = fill < 1;
    if (cut) {
      Vector2 lo{0, 0}, hi{1, 1};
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
      const SDL_Rect clip{x0, y0, static_cast<int>(std::lround(part.x + part.w)) - x0,
                          static_cast<int>(std::lround(part.y + part.h)) - y0};
      if (clip.w <= 0 || clip.h <= 0) return;
      SDL_RenderSetClipRect(renderer_, &clip);
    }
    const Placement box = UprightBox(toPixels, r.min(), r.size());
    if (texture) {
      Copy(texture, &src, box, color);
    } else {
      const SDL_Rect d{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                       static_cast<int>(std::lround(box.w)), static_cast<int>(std::lround(box.h))};
      const SDL_Color c = ToSdl(color);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(renderer_, &d);
    }
    if (cut) SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }

  polygon_.clear();
  if (fill >= 1) {
    polygon_ = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  } else if (image.fillMethod == eg::Image::FillMethod::Horizontal) {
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
  const float sx = toPixels.ex.magnitude(), sy = toPixels.ey.magnitude();  // pixels per unit
  if (sx <= 0 || sy <= 0) return;
  const int px = static_cast<int>(std::lround(text.fontSize * sy));
  const int wrap = static_cast<int>(std::lround(r.width * sx));
  const SdlTextCache::Picture pic = texts_.Get(text.text, px, wrap, AlignOf(text.alignment));
  if (!pic.texture) return;
  const Vector2 block{static_cast<float>(pic.width) / sx, static_cast<float>(pic.height) / sy};
  const int column = ColumnOf(text.alignment), row = RowOf(text.alignment);
  const float x0 = column == 0   ? r.xMin()
                   : column == 1 ? r.center().x - block.x / 2
                                 : r.xMax() - block.x;
  const float y0 = row == 0 ? r.yMax() - block.y : row == 1 ? r.center().y - block.y / 2 : r.yMin();
  if (toPixels.upright()) {
    Placement box = UprightBox(toPixels, {x0, y0}, block);
    box.w = static_cast<float>(pic.width);  // its own size: glyphs stay crisp
    box.h = static_cast<float>(pic.height);
    Copy(pic.texture, nullptr, box, color);
    return;
  }
  polygon_ = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  FillPolygon(polygon_, toPixels, {x0, y0}, block, pic.texture, {}, color);
}
