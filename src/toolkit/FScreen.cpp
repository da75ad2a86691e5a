#include "toolkit/FScreen.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "toolkit/CameraInstance.h"
#include "toolkit/MasterCanvasInstance.h"

namespace {

/// What the measures read of the camera; all zero (logged) without one.
struct View {
  float size = 0;    // S
  float aspect = 0;  // A
  eg::Vector3 position;
};

View MeasuredView() {
  const eg::Camera* camera = CameraInstance::camera();
  if (!camera) {
    eg::Warn("_F: no camera to measure");
    return {};
  }
  return {camera->orthographicSize, camera->aspect(), camera->transform().position()};
}

/// The master canvas rectangle, or null (logged).
const eg::RectTransform* MasterRect() {
  const eg::RectTransform* rect = MasterCanvasInstance::Rect();
  if (!rect) eg::Warn("_F: no master canvas");
  return rect;
}

/// a / b, or 0 where b is 0 (a degenerate canvas or a zero scale).
float Ratio(float a, float b) {
  return b != 0 ? a / b : 0.0f;
}

F::SpriteTextureSizeLookup& SpriteLookup() {
  static F::SpriteTextureSizeLookup lookup;
  return lookup;
}

/// The texture size of the image's sprite, or nullopt (logged).
std::optional<eg::Vector2> SpriteTextureSize(const eg::Image& image) {
  const F::SpriteTextureSizeLookup& lookup = SpriteLookup();
  if (!lookup) {
    eg::Warn("_F: no sprite textures installed");
    return std::nullopt;
  }
  std::optional<eg::Vector2> size = lookup(image.sprite);
  if (!size) eg::Warn("_F: no sprite '" + image.sprite + "'");
  return size;
}

/// The parent rectangle of r, or null (logged) for the anchor fractions.
const eg::RectTransform* ParentForFraction(const eg::RectTransform& r) {
  const eg::RectTransform* parent = r.parentRect();
  if (!parent) eg::Warn("_F: '" + r.gameObject().name + "' has no parent rectangle");
  return parent;
}

/// The four anchor fractions of r's visible place in its parent.
struct Fractions {
  float left, right, bottom, top;
};

Fractions CurrentFractions(const eg::RectTransform& r) {
  return {
      F::GetAnchorLeftToCurrentRealSizePosition(r), F::GetAnchorRightToCurrentRealSizePosition(r),
      F::GetAnchorBottomToCurrentRealSizePosition(r), F::GetAnchorTopToCurrentRealSizePosition(r)};
}

}  // namespace

namespace F {

float CameraHeight() {
  return 2 * MeasuredView().size;
}

float CameraWidth() {
  const View v = MeasuredView();
  return 2 * v.size * v.aspect;
}

float TopScreenUIPosition() {
  return MeasuredView().size;
}

float BotScreenUIPosition() {
  return -MeasuredView().size;
}

float RightScreenUIPosition() {
  const View v = MeasuredView();
  return v.size * v.aspect;
}

float LeftScreenUIPosition() {
  return -RightScreenUIPosition();
}

float ScreenUIHeight() {
  return CameraHeight();
}

float MasterCanvasUIHeight() {
  return CameraHeight();
}

float ScreenUIWidth() {
  return CameraWidth();
}

float MasterCanvasUIWidth() {
  return CameraWidth();
}

float TopScreenWorldPosition() {
  const View v = MeasuredView();
  return v.position.y + v.size;
}

float BotScreenWorldPosition() {
  const View v = MeasuredView();
  return v.position.y - v.size;
}

float RightScreenWorldPosition() {
  const View v = MeasuredView();
  return v.position.x + v.size * v.aspect;
}

float LeftScreenWorldPosition() {
  const View v = MeasuredView();
  return v.position.x - v.size * v.aspect;
}

float MasterCanvasSizeHeight() {
  const eg::RectTransform* master = MasterRect();
  return master ? master->sizeDelta().y : 0.0f;
}

float MasterCanvasSizeWidth() {
  const eg::RectTransform* master = MasterRect();
  return master ? master->sizeDelta().x : 0.0f;
}

float MasterCanvasLossyScaleX() {
  const eg::RectTransform* master = MasterRect();
  return master ? master->transform().lossyScale().x : 0.0f;
}

float MasterCanvasLossyScaleY() {
  const eg::RectTransform* master = MasterRect();
  return master ? master->transform().lossyScale().y : 0.0f;
}

float HeightSizeToUIFactor() {
  return Ratio(CameraHeight(), MasterCanvasSizeHeight());
}

float WidthSizeToUIFactor() {
  return Ratio(CameraWidth(), MasterCanvasSizeWidth());
}

void SetSpriteTextureSizeLookup(SpriteTextureSizeLookup lookup) {
  SpriteLookup() = std::move(lookup);
}

float SpriteHeight(const eg::Image& image) {
  const std::optional<eg::Vector2> size = SpriteTextureSize(image);
  return size ? size->y : 0.0f;
}

float SpriteWidth(const eg::Image& image) {
  const std::optional<eg::Vector2> size = SpriteTextureSize(image);
  return size ? size->x : 0.0f;
}

eg::RectTransform* Rect(const eg::Transform& transform) {
  return transform.gameObject().GetComponent<eg::RectTransform>();
}

float AnchorSizeHeight(const eg::RectTransform& r) {
  const float span = r.anchorMax().y - r.anchorMin().y;
  const eg::RectTransform* parent = r.parentRect();
  if (!parent) return span;
  if (parent == MasterCanvasInstance::Rect()) return MasterCanvasSizeHeight() * span;
  return RectSizeHeight(*parent) * span;
}

float AnchorSizeWidth(const eg::RectTransform& r) {
  const float span = r.anchorMax().x - r.anchorMin().x;
  const eg::RectTransform* parent = r.parentRect();
  if (!parent) return span;
  if (parent == MasterCanvasInstance::Rect()) return MasterCanvasSizeWidth() * span;
  return RectSizeWidth(*parent) * span;
}

float RectSizeHeight(const eg::RectTransform& r) {
  return r.sizeDelta().y + AnchorSizeHeight(r);
}

float RectSizeWidth(const eg::RectTransform& r) {
  return r.sizeDelta().x + AnchorSizeWidth(r);
}

float RectLossyScaleY(const eg::RectTransform& r) {
  return Ratio(r.transform().lossyScale().y, MasterCanvasLossyScaleY());
}

float RectLossyScaleX(const eg::RectTransform& r) {
  return Ratio(r.transform().lossyScale().x, MasterCanvasLossyScaleX());
}

float RectUIHeight(const eg::RectTransform& r) {
  return std::abs(RectLossyScaleY(r) * RectSizeHeight(r) * HeightSizeToUIFactor());
}

float RectUIWidth(const eg::RectTransform& r) {
  return std::abs(RectLossyScaleX(r) * RectSizeWidth(r) * WidthSizeToUIFactor());
}

float RectTopUIPosition(const eg::RectTransform& r) {
  return r.transform().position().y + RectUIHeight(r) / 2;
}

float RectBottomUIPosition(const eg::RectTransform& r) {
  return r.transform().position().y - RectUIHeight(r) / 2;
}

float RectRightUIPosition(const eg::RectTransform& r) {
  return r.transform().position().x + RectUIWidth(r) / 2;
}

float RectLeftUIPosition(const eg::RectTransform& r) {
  return r.transform().position().x - RectUIWidth(r) / 2;
}

float AnchorUIHeight(const eg::RectTransform& r) {
  return CameraHeight() * (r.anchorMax().y - r.anchorMin().y);
}

float AnchorUIWidth(const eg::RectTransform& r) {
  return CameraWidth() * (r.anchorMax().x - r.anchorMin().x);
}

float GetAnchorLeftToCurrentRealSizePosition(const eg::RectTransform& r) {
  const eg::RectTransform* p = ParentForFraction(r);
  if (!p) return 0;
  const float left = RectLeftUIPosition(*p);
  return Ratio(RectLeftUIPosition(r) - left, RectRightUIPosition(*p) - left);
}

float GetAnchorRightToCurrentRealSizePosition(const eg::RectTransform& r) {
  const eg::RectTransform* p = ParentForFraction(r);
  if (!p) return 0;
  const float left = RectLeftUIPosition(*p);
  return Ratio(RectRightUIPosition(r) - left, RectRightUIPosition(*p) - left);
}

float GetAnchorBottomToCurrentRealSizePosition(const eg::RectTransform& r) {
  const eg::RectTransform* p = ParentForFraction(r);
  if (!p) return 0;
  const float bottom = RectBottomUIPosition(*p);
  return Ratio(RectBottomUIPosition(r) - bottom, RectTopUIPosition(*p) - bottom);
}

float GetAnchorTopToCurrentRealSizePosition(const eg::RectTransform& r) {
  const eg::RectTransform* p = ParentForFraction(r);
  if (!p) return 0;
  const float bottom = RectBottomUIPosition(*p);
  return Ratio(RectTopUIPosition(r) - bottom, RectTopUIPosition(*p) - bottom);
}

bool IsAnchorPoint(const eg::RectTransform& r) {
  return r.anchorMax() == r.anchorMin();
}

bool IsCenterToAnchor(const eg::RectTransform& r) {
  return r.anchoredPosition() == eg::Vector2(0, 0);
}

void SetLeft(eg::RectTransform* r, float left) {
  if (r) r->SetOffsetMin({left, r->offsetMin().y});
}

void SetRight(eg::RectTransform* r, float right) {
  if (r) r->SetOffsetMax({-right, r->offsetMax().y});
}

void SetTop(eg::RectTransform* r, float top) {
  if (r) r->SetOffsetMax({r->offsetMax().x, -top});
}

void SetBottom(eg::RectTransform* r, float bottom) {
  if (r) r->SetOffsetMin({r->offsetMin().x, bottom});
}

void Zero(eg::RectTransform* r) {
  SetLeft(r, 0);
  SetRight(r, 0);
  SetTop(r, 0);
  SetBottom(r, 0);
}

void SetPositionToAnchorPoint(eg::RectTransform* r) {
  if (r) r->SetAnchoredPosition({0, 0});
}

void OneScale(eg::Transform* transform) {
  if (!transform) return;
  const eg::Vector3 s = transform->localScale();
  transform->SetLocalScale({s.x < 0 ? -1.0f : 1.0f, s.y < 0 ? -1.0f : 1.0f, 1});
}

void OneScaleAndAdjustWidthHeight(eg::RectTransform* r) {
  if (!r) return;
  const float width = RectSizeWidth(*r);
  const float height = RectSizeHeight(*r);
  const eg::Vector3 s = r->transform().localScale();
  r->transform().SetLocalScale(eg::Vector3::one());
  r->SetSizeDelta({width * s.x, height * s.y});
}

void SetAnchorToCurrentRealSize(eg::RectTransform* r) {
  if (!r || !r->parentRect()) return;
  const Fractions f = CurrentFractions(*r);
  r->SetAnchors({f.left, f.bottom}, {f.right, f.top});
  OneScale(&r->transform());
  Zero(r);
}

void SetAnchorToCurrentRealSizeMiddle(eg::RectTransform* r) {
  if (!r || !r->parentRect()) return;
  const Fractions f = CurrentFractions(*r);
  const float width = RectSizeWidth(*r);
  const float height = RectSizeHeight(*r);
  const eg::Vector3 s = r->transform().localScale();
  const eg::Vector2 middle{(f.left + f.right) / 2, (f.bottom + f.top) / 2};
  r->SetAnchors(middle, middle);
  r->SetAnchoredPosition({0, 0});
  OneScale(&r->transform());
  r->SetSizeDelta({width * std::abs(s.x), height * std::abs(s.y)});
}

void SetAnchorToFull(eg::RectTransform* r) {
  if (!r || !r->parentRect()) return;
  r->SetAnchors({0, 0}, {1, 1});
  r->transform().SetLocalScale(eg::Vector3::one());
  Zero(r);
}

}  // namespace F
