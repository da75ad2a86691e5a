#pragma once
// The screen and UI-rectangle members of F: where the screen edges lie in world units, how
// large a UI rectangle is in world units, and re-anchoring a rectangle to the place it shows.
//
// S is the measured camera's orthographic size (half its height, world units) and A its
// aspect (width / height); the camera is CameraInstance::camera() and the master canvas
// rectangle MasterCanvasInstance::Rect(). Without a camera or a master canvas the measures
// that need one log a line and read 0. A rectangle's edges are measured around its world
// position, as if its pivot were at its centre.
//
// Status: here for the design. The game uses CameraWidth (the HUD's side panels) and
// installs the sprite-size lookup; the other measures are used by their tests only. The game
// registers no CameraInstance or MasterCanvasInstance, so the camera measured is the scene's
// main camera, and the canvas measures log and read 0 in it.

#include <functional>
#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace eg {
class Image;
class RectTransform;
class Transform;
}  // namespace eg

namespace F {

// Camera and screen, in world units.

/// 2 × S.
float CameraHeight();
/// 2 × S × A.
float CameraWidth();
/// S and −S: the top and bottom edges relative to the camera centre.
float TopScreenUIPosition();
float BotScreenUIPosition();
/// S × A and −S × A: the right and left edges relative to the camera centre.
float RightScreenUIPosition();
float LeftScreenUIPosition();
/// 2 × S.
float ScreenUIHeight();
float MasterCanvasUIHeight();
/// 2 × S × A.
float ScreenUIWidth();
float MasterCanvasUIWidth();
/// The screen edges in the world: camera y ± S, camera x ± S × A.
float TopScreenWorldPosition();
float BotScreenWorldPosition();
float RightScreenWorldPosition();
float LeftScreenWorldPosition();

// The master canvas.

/// Size delta y and x of the master canvas rectangle, in canvas units.
float MasterCanvasSizeHeight();
float MasterCanvasSizeWidth();
/// World scale x and y of the master canvas rectangle.
float MasterCanvasLossyScaleX();
float MasterCanvasLossyScaleY();
/// World units per canvas unit: 2 × S / MasterCanvasSizeHeight() (0 for a zero-height canvas).
float HeightSizeToUIFactor();
/// 2 × S × A / MasterCanvasSizeWidth() (0 for a zero-width canvas).
float WidthSizeToUIFactor();

/// Pixel size of the texture that holds a named sprite, or nullopt for an unknown name.
using SpriteTextureSizeLookup = std::function<std::optional<eg::Vector2>(std::string_view)>;
/// Installs the lookup SpriteHeight and SpriteWidth use; the toolkit knows no art. The game
/// scene installs its art atlas as it is built (InstallAtlasSpriteSizes in the content).
/// An empty function uninstalls it.
void SetSpriteTextureSizeLookup(SpriteTextureSizeLookup lookup);
/// Pixel height and width of the texture of the image's sprite; 0 with a log line when no
/// lookup is installed or the sprite is unknown.
float SpriteHeight(const eg::Image& image);
float SpriteWidth(const eg::Image& image);

// UI rectangles: sizes in canvas units, positions and UI sizes in world units.

/// The transform's UI rectangle, or null.
eg::RectTransform* Rect(const eg::Transform& transform);
/// P × (anchor max y − anchor min y): P is 1 without a parent rectangle,
/// MasterCanvasSizeHeight() under the master canvas, else RectSizeHeight(parent).
float AnchorSizeHeight(const eg::RectTransform& r);
/// The same along x.
float AnchorSizeWidth(const eg::RectTransform& r);
/// Size delta + the anchored span: the full size in canvas units.
float RectSizeHeight(const eg::RectTransform& r);
float RectSizeWidth(const eg::RectTransform& r);
/// r's world scale over the master canvas's, along y and x.
float RectLossyScaleY(const eg::RectTransform& r);
float RectLossyScaleX(const eg::RectTransform& r);
/// |RectLossyScaleY(r) × RectSizeHeight(r) × HeightSizeToUIFactor()|.
float RectUIHeight(const eg::RectTransform& r);
/// |RectLossyScaleX(r) × RectSizeWidth(r) × WidthSizeToUIFactor()|.
float RectUIWidth(const eg::RectTransform& r);
/// r's world y ± RectUIHeight(r) / 2.
float RectTopUIPosition(const eg::RectTransform& r);
float RectBottomUIPosition(const eg::RectTransform& r);
/// r's world x ± RectUIWidth(r) / 2.
float RectRightUIPosition(const eg::RectTransform& r);
float RectLeftUIPosition(const eg::RectTransform& r);
/// CameraHeight() × (anchor max y − min y), CameraWidth() × (anchor max x − min x).
float AnchorUIHeight(const eg::RectTransform& r);
float AnchorUIWidth(const eg::RectTransform& r);
/// Where r's left / right edge lies across its parent, as a fraction of the parent's width
/// from its left edge; 0 with a log line without a parent rectangle.
float GetAnchorLeftToCurrentRealSizePosition(const eg::RectTransform& r);
float GetAnchorRightToCurrentRealSizePosition(const eg::RectTransform& r);
/// Where r's bottom / top edge lies up its parent, as a fraction of the parent's height.
float GetAnchorBottomToCurrentRealSizePosition(const eg::RectTransform& r);
float GetAnchorTopToCurrentRealSizePosition(const eg::RectTransform& r);
/// Anchor min equals anchor max on both axes.
bool IsAnchorPoint(const eg::RectTransform& r);
/// The anchored position is (0, 0).
bool IsCenterToAnchor(const eg::RectTransform& r);

// UI rectangle changes. A null rectangle changes nothing.

/// Offset min x = left.
void SetLeft(eg::RectTransform* r, float left);
/// Offset max x = −right.
void SetRight(eg::RectTransform* r, float right);
/// Offset max y = −top.
void SetTop(eg::RectTransform* r, float top);
/// Offset min y = bottom.
void SetBottom(eg::RectTransform* r, float bottom);
/// All four offsets 0.
void Zero(eg::RectTransform* r);
/// Anchored position (0, 0).
void SetPositionToAnchorPoint(eg::RectTransform* r);
/// Local scale (±1, ±1, 1), keeping the signs of x and y (0 counts as positive).
void OneScale(eg::Transform* transform);
/// Folds the local scale into the size: size delta (W × sx, H × sy) with W, H the full size
/// and (sx, sy) the scale, then scale (1, 1, 1).
void OneScaleAndAdjustWidthHeight(eg::RectTransform* r);
/// Anchors r to the part of its parent it covers now and zeroes scale signs and offsets, so
/// it keeps its place but stretches with the parent. Nothing without a parent rectangle.
void SetAnchorToCurrentRealSize(eg::RectTransform* r);
/// Anchors r at the centre of the part of its parent it covers now, with its full size as a
/// fixed size delta. Nothing without a parent rectangle.
void SetAnchorToCurrentRealSizeMiddle(eg::RectTransform* r);
/// Stretches r over its whole parent with scale 1. Nothing without a parent rectangle.
void SetAnchorToFull(eg::RectTransform* r);

}  // namespace F
