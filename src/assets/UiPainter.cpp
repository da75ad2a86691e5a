/*
 * Draws the interface sprites pixel by pixel and files them in a SpriteSet under the names by
 * which other painters and screens fetch them. AddAll drives everything: it calls one helper per
 * sprite, and each helper builds a fresh canvas from rectangles, ellipses, triangles and small
 * letter maps, then returns it. Later drawing covers earlier drawing, so the order of calls inside
 * a helper is part of the picture. The helpers share only constant colours and keep no state
 * between calls. TutorialPainter reads "ui_panel", "points_500" and some of the icons from the
 * same set, so AddAll has to run before it.
 */
#include "assets/UiPainter.h"

#include <cmath>
#include <numbers>
#include <string>

#include "assets/PixelFont.h"

namespace content {

namespace {

using P = ArtPalette;
constexpr float kPi = std::numbers::pi_v<float>;

// One letter per colour for the maps passed to DrawMap. The maps write '.' for pixels outside the
// shape, and it has no entry here.
const PixelCanvas::Legend kGlyphColors = {
    {'w', P::kBone},     {'a', P::kAsh}, {'k', P::kInk},   {'o', P::kGold},   {'y', P::kGoldLight},
    {'g', P::kGoldDark}, {'r', P::kRed}, {'e', P::kSlate}, {'d', P::kShadow}, {'t', P::kSand}};

// Builds each of the five points from two triangles that share the edge from centre to tip. Tips
// sit 72 degrees apart starting at -90, which is straight up because y grows downwards; the
// notches between them lie 36 degrees to either side at the inner radius.
void FillStar(PixelCanvas& c, float cx, float cy, float outer, float inner, uint32_t color) {
  for (int i = 0; i < 5; ++i) {
    float a0 = -kPi / 2 + i * 2 * kPi / 5;
    float a1 = a0 + kPi / 5, am = a0 - kPi / 5;
    float ox = cx + std::cos(a0) * outer, oy = cy + std::sin(a0) * outer;
    c.FillTriangle(cx, cy, ox, oy, cx + std::cos(a1) * inner, cy + std::sin(a1) * inner, color);
    c.FillTriangle(cx, cy, ox, oy, cx + std::cos(am) * inner, cy + std::sin(am) * inner, color);
  }
}

// A thick straight stroke between two points.
void Stroke(PixelCanvas& c, float x0, float y0, float x1, float y1, float r, uint32_t color) {
  float len = std::hypot(x1 - x0, y1 - y0);
  // Stamps discs a quarter of a pixel apart, close enough to merge into a line with round ends.
  for (float t = 0; t <= len; t += 0.25f) {
    // With both ends equal the loop still runs once, at t = 0; the test avoids 0 / 0 and leaves a
    // single dot.
    float k = len > 0 ? t / len : 0;
    c.FillEllipse(x0 + (x1 - x0) * k, y0 + (y1 - y0) * k, r, r, color);
  }
}

void Speaker(PixelCanvas& c) {
  c.FillRect(1, 6, 3, 4, P::kBone);
  c.FillTriangle(2, 8, 8, 2, 8, 14, P::kBone);
}

// Fills columns 4 to 10 and rows 1 to 13, which leaves room on both sides for the shaking marks of
// "vibration_on".
void Phone(PixelCanvas& c) {
  c.DrawMap(4, 1,
            {"wwwwwww", "wkkkkkw", "wkkkkkw", "wkkkkkw", "wkkkkkw", "wkkkkkw", "wkkkkkw", "wkkkkkw",
             "wkkkkkw", "wkkkkkw", "wwwwwww", "wwwkwww", "wwwwwww"},
            kGlyphColors);
}

// A tank seen from above, small enough for a counter beside a number.
void MiniTank(PixelCanvas& c, const Ramp& body) {
  for (int x : {1, 11}) {
    c.FillRect(x, 3, 4, 12, P::kShadow);
    for (int y = 4; y < 15; y += 2) c.FillRect(x, y, 4, 1, P::kSlate);
  }
  // The hull spans columns 4 to 11 and overlaps each track by one column, so it comes after them.
  // The turret in turn hides the lower end of the barrel.
  c.BevelRect(4, 5, 8, 9, body);
  c.FillRect(7, 0, 2, 8, body.light);
  c.FillEllipse(8, 9.5f, 3.2f, 3.2f, P::kInk);
  c.FillEllipse(8, 9.5f, 2.2f, 2.2f, body.mid);
  c.Set(7, 8, body.light);
}

// The icon shapes in bone white; the caller rims them.
PixelCanvas IconShape(std::string_view name) {
  PixelCanvas c(16, 16);
  const uint32_t w = P::kBone;
  if (name == "play") {
    c.FillTriangle(4, 2, 4, 14, 14, 8, w);
  } else if (name == "pause") {
    c.FillRect(3, 3, 4, 10, w);
    c.FillRect(9, 3, 4, 10, w);
  } else if (name == "home") {
    c.FillTriangle(0, 8.5f, 8, 0.5f, 16, 8.5f, w);
    c.FillRect(3, 8, 10, 6, w);
    c.FillRect(7, 10, 2, 4, P::kClear);
  } else if (name == "restart") {
    c.StrokeEllipse(8, 8.5f, 6, 6, 2.2f, w);
    // Cuts the top right quarter out of the ring. The arrowhead must follow, because it reaches
    // into the cleared columns.
    c.FillRect(8, 0, 8, 8, P::kClear);
    c.FillTriangle(7, 0, 7, 6.5f, 12, 3.2f, w);
  } else if (name == "next") {
    c.FillTriangle(2, 2, 2, 14, 10, 8, w);
    c.FillRect(11, 2, 3, 12, w);
  } else if (name == "sound_on") {
    Speaker(c);
    c.StrokeEllipse(8, 8, 4, 4, 1.2f, w);
    c.StrokeEllipse(8, 8, 7, 7, 1.2f, w);
    // Clearing columns 0 to 8 leaves only the right-hand arcs of the two rings. It wipes the
    // speaker as well, so the speaker is drawn after it.
    c.FillRect(0, 0, 9, 16, P::kClear);
    Speaker(c);
  } else if (name == "sound_off") {
    Speaker(c);
    Stroke(c, 10, 5, 14.5f, 11, 1.0f, w);
    Stroke(c, 10, 11, 14.5f, 5, 1.0f, w);
  } else if (name == "vibration_on") {
    Phone(c);
    c.DrawMap(0, 4, {".w", "w.", ".w", "w.", ".w", "w."}, kGlyphColors);
    c.DrawMap(13, 4, {"w.", ".w", "w.", ".w", "w.", ".w"}, kGlyphColors);
  } else if (name == "vibration_off") {
    Phone(c);
    Stroke(c, 2, 14, 14, 2, 0.8f, P::kRed);
  } else if (name == "plus") {
    c.FillRect(6, 2, 4, 12, w);
    c.FillRect(2, 6, 12, 4, w);
  } else if (name == "minus") {
    c.FillRect(2, 6, 12, 4, w);
  } else if (name == "arrow_left" || name == "arrow_right") {
    c.FillTriangle(1, 8, 8, 1, 8, 15, w);
    c.FillRect(8, 5, 6, 6, w);
    // Both arrows share one drawing that points left; the right one is its mirror image, so they
    // always match.
    if (name == "arrow_right") c = c.FlippedX();
  } else if (name == "leaderboard") {
    c.FillRect(1, 8, 4, 7, w);
    c.FillRect(6, 3, 4, 12, w);
    c.FillRect(11, 10, 4, 5, w);
    c.DrawMap(7, 5, {".k", "kk", ".k", ".k"}, kGlyphColors);
  } else if (name == "star") {
    // The centre lies below the middle because a five-pointed star reaches less far down than up:
    // the tip is at 8.6 - 7.8 = 0.8 and the lower points end near 14.9, which balances it in 16
    // rows.
    FillStar(c, 8, 8.6f, 7.8f, 3.4f, P::kGoldLight);
  } else if (name == "close") {
    Stroke(c, 3, 3, 13, 13, 1.6f, w);
    Stroke(c, 3, 13, 13, 3, 1.6f, w);
  } else if (name == "lock") {
    c.StrokeEllipse(8, 6, 4.5f, 4.5f, 1.6f, P::kAsh);
    // The body covers the lower part of the ring, leaving just the shackle above row 7.
    c.FillRect(2, 7, 12, 8, P::kGold);
    c.FillRect(2, 7, 12, 1, P::kGoldLight);
    c.FillRect(2, 14, 12, 1, P::kGoldDark);
    c.DrawMap(7, 9, {"kk", "kk", ".k"}, kGlyphColors);
  } else if (name == "tank") {
    MiniTank(c, P::kGoldRamp);
  } else if (name == "enemy") {
    MiniTank(c, P::kGreyRamp);
  }
  // A name that matches no branch comes back as a blank canvas, with no error.
  return c;
}

// The icons AddAll creates, each stored with "icon_" in front. A new name needs a branch of the
// same spelling in IconShape.
constexpr std::string_view kIcons[] = {
    "play",         "pause",         "home", "restart", "next",       "sound_on",    "sound_off",
    "vibration_on", "vibration_off", "plus", "minus",   "arrow_left", "arrow_right", "leaderboard",
    "star",         "close",         "lock", "tank",    "enemy"};

PixelCanvas Icon(std::string_view name) {
  PixelCanvas c = IconShape(name);
  c.Outline(P::kInk);
  return c;
}

// A raised button: a face on a darker base. Pressed, the face sinks onto the base.
PixelCanvas Button(int w, int h, const Ramp& face, bool pressed) {
  constexpr int kDepth = 3;
  PixelCanvas c(w, h);
  // Sinking one row less than the depth keeps a row of the base visible. With h = 20 the face is
  // 15 rows high: raised it covers rows 1 to 15 above three rows of base, pressed it covers rows 3
  // to 17 above one.
  int sink = pressed ? kDepth - 1 : 0;
  // Two overlapping rectangles, each short by a pixel at both ends of one axis, leave the four
  // corner pixels clear and so round the button.
  c.FillRect(1, 0, w - 2, h, P::kInk);
  c.FillRect(0, 1, w, h - 2, P::kInk);
  c.FillRect(1, 1 + sink, w - 2, h - 2 - sink, face.dark);
  int faceH = h - 2 - kDepth;
  c.BevelRect(1, 1 + sink, w - 2, faceH, face);
  c.FillRect(2, 2 + sink, w - 4, 1, face.light);
  c.Set(1, 1 + sink, face.mid);
  c.Set(w - 2, 1 + sink, face.mid);
  if (pressed) c.FillRect(1, 1, w - 2, sink, P::kInk);
  return c;
}

const Ramp kButtonFace = {P::kGoldDark, P::kGold, P::kGoldLight};
const Ramp kLevelFace = {P::kSteelDark, P::kSteel, P::kSteelLight};
const Ramp kLockedFace = {P::kInk, P::kShadow, P::kSlate};

PixelCanvas LockedLevelButton() {
  PixelCanvas c = Button(24, 24, kLockedFace, false);
  // Centres the 16-pixel icon across the 24-pixel button, and places it by the raised face (rows 1
  // to 19) rather than by the full height.
  c.Blit(Icon("lock"), 4, 2);
  return c;
}

// A metal panel: gold frame, bolts in the corners, a dark inset field.
PixelCanvas Panel(int w, int h) {
  PixelCanvas c(w, h);
  c.FillRect(1, 0, w - 2, h, P::kInk);
  c.FillRect(0, 1, w, h - 2, P::kInk);
  c.BevelRect(1, 1, w - 2, h - 2, P::kGoldRamp);
  // Here the lightest gold comes first, where the ramps defined above start with their darkest, so
  // this inner edge is shaded the other way round from the frame and looks sunken.
  c.BevelRect(3, 3, w - 6, h - 6, {P::kGoldLight, P::kGoldDark, P::kGold});
  c.FillRect(5, 5, w - 10, h - 10, P::kInk);
  c.FillRect(6, 6, w - 12, h - 12, P::kNight);
  c.FillRect(6, 6, w - 12, 1, P::kInk);
  for (int y = 9; y < h - 8; y += 4) c.FillRect(8, y, w - 16, 1, P::kShadow);
  // The bolts straddle the seam between the outer and inner bevels, so they are drawn after both.
  for (auto [x, y] : {std::pair{2, 2}, {w - 4, 2}, {2, h - 4}, {w - 4, h - 4}}) {
    c.FillRect(x, y, 2, 2, P::kBone);
    c.Set(x + 1, y + 1, P::kGoldDark);
  }
  return c;
}

// The tall panel that carries the controls beside the battlefield.
PixelCanvas SidePanel() {
  constexpr int kW = 72, kH = 180;
  PixelCanvas c(kW, kH);
  c.FillRect(0, 0, kW, kH, P::kInk);
  c.FillRect(2, 2, kW - 4, kH - 4, P::kShadow);
  for (int y = 2; y < kH - 2; y += 12) {
    c.FillRect(2, y, kW - 4, 1, P::kSlate);
    c.FillRect(2, y + 11, kW - 4, 1, P::kNight);
  }
  // The inset covers the middle of the plates, so their light and dark seams stay visible only in
  // the margin around it. The studs below sit in that margin, at columns 3 and 68.
  c.FillRect(6, 6, kW - 12, kH - 12, P::kInk);
  c.FillRect(7, 7, kW - 14, kH - 14, P::kNight);
  for (int y = 12; y < kH - 10; y += 24) {
    c.Set(3, y, P::kAsh);
    c.Set(kW - 4, y, P::kAsh);
  }
  return c;
}

// One half of the curtain that closes over the battlefield: steel slats, a hazard band along
// the edge where the halves meet.
PixelCanvas Curtain(bool top) {
  constexpr int kW = 200, kH = 110, kSlat = 10, kBand = 8;
  PixelCanvas c(kW, kH);
  for (int y = 0; y < kH; y += kSlat) {
    c.BevelRect(0, y, kW, kSlat, {P::kShadow, P::kSlate, P::kAsh});
    c.FillRect(0, y + kSlat - 1, kW, 1, P::kInk);
    // Odd slats shift their rivets by 16, half the spacing of 32, so the rivets of neighbouring
    // slats are staggered.
    for (int x = 6; x < kW; x += 32) c.Set(x + (y / kSlat % 2) * 16, y + kSlat / 2, P::kShadow);
  }
  // The band lies two rows in from the meeting edge: rows 100 to 107 on the top half, rows 2 to 9
  // on the bottom half. Those two rows are inked last, which gives a dark seam when the halves
  // touch.
  int bandY = top ? kH - kBand - 2 : 2;
  c.FillRect(0, bandY - 1, kW, kBand + 2, P::kInk);
  // Adding x and y makes the stripes diagonal: six pixels wide, moving one pixel left with each
  // row down.
  for (int y = 0; y < kBand; ++y)
    for (int x = 0; x < kW; ++x) c.Set(x, bandY + y, ((x + y) / 6) % 2 ? P::kGold : P::kInk);
  c.FillRect(0, top ? kH - 2 : 0, kW, 2, P::kInk);
  return c;
}

PixelCanvas JoystickBase() {
  PixelCanvas c(64, 64);
  c.FillEllipse(32, 32, 31.5f, 31.5f, P::kInk);
  c.FillEllipse(32, 32, 30, 30, P::kSlate);
  // Centred one pixel low, this disc leaves three pixels of the lighter rim at the top and one at
  // the bottom, as if lit from above.
  c.FillEllipse(32, 33, 28, 28, P::kShadow);
  c.FillEllipse(32, 32, 26, 26, P::kNight);
  c.StrokeEllipse(32, 32, 18, 18, 1, P::kShadow);
  // Direction marks.
  for (int i = 0; i < 4; ++i) {
    float a = i * kPi / 2;
    float dx = std::cos(a), dy = std::sin(a);
    float tx = 32 + dx * 25, ty = 32 + dy * 25;
    float bx = 32 + dx * 20, by = 32 + dy * 20;
    // (-dy, dx) is the direction turned by a quarter, which gives the base its width. For i = 0
    // the tip is (57, 32) and the base corners are (52, 36) and (52, 28). Tips at radius 25 stay
    // inside the dark field of radius 26.
    c.FillTriangle(tx, ty, bx - dy * 4, by + dx * 4, bx + dy * 4, by - dx * 4, P::kAsh);
  }
  return c;
}

PixelCanvas JoystickHandle() {
  PixelCanvas c(32, 32);
  c.FillEllipse(16, 16, 15.5f, 15.5f, P::kInk);
  c.FillEllipse(16, 16, 14.5f, 14.5f, P::kGoldDark);
  c.FillEllipse(15, 15, 13, 13, P::kGold);
  c.FillEllipse(12, 11, 5, 4, P::kGoldLight);
  c.StrokeEllipse(16, 16, 8, 8, 1, P::kGoldDark);
  return c;
}

// The round fire button: a red cap with a shell on it; pressed, the cap sinks.
PixelCanvas FireButton(bool pressed) {
  PixelCanvas c(48, 48);
  float sink = pressed ? 2.0f : 0.0f;
  c.FillEllipse(24, 24, 23.5f, 23.5f, P::kInk);
  c.FillEllipse(24, 26, 22, 21.5f, P::kRedDark);
  // The red base stays put while the cap moves and flattens. Raised, the cap's rim spans 2.5 to
  // 43.5; pressed, 5.5 to 44.5, so less of the base shows below. The shell moves down by the full
  // two rows.
  c.FillEllipse(24, 23 + sink, 22, 20.5f - sink / 2, P::kInk);
  c.FillEllipse(24, 23 + sink, 21, 19.5f - sink / 2, pressed ? P::kRedDark : P::kRed);
  c.FillEllipse(18, 15 + sink, 7, 4, pressed ? P::kRed : P::kBrickLight);
  int top = 10 + static_cast<int>(sink);
  c.DrawMap(19, top,
            {"....kk....", "...kwyk...", "..kwyyok..", "..kyyyok..", ".kyooooogk", ".kyooooogk",
             ".kyooooogk", ".kyooooogk", ".kyooooogk", ".kyooooogk", ".krrrrrrrk", ".kyooooogk",
             ".kyooooogk", ".kkkkkkkkk"},
            kGlyphColors);
  return c;
}

// The title: EAGLE in gold over GUARD in steel, a starred ribbon between, one drop shadow.
PixelCanvas Logo() {
  constexpr int kRibbon = 14;
  // Both words are made without a shadow, since the silhouette of words, ribbon and star together
  // casts a single one at the end.
  PixelCanvas eagle = UiPainter::Lettering("EAGLE", 4, P::kGoldRamp, 0);
  PixelCanvas guard = UiPainter::Lettering("GUARD", 4, P::kSteelRamp, 0);
  int w = std::max(eagle.width(), guard.width());
  PixelCanvas words(w, eagle.height() + kRibbon + guard.height());
  words.Blit(eagle, (w - eagle.width()) / 2, 0);
  words.Blit(guard, (w - guard.width()) / 2, eagle.height() + kRibbon);
  int mid = eagle.height() + kRibbon / 2;
  for (int side = 0; side < 2; ++side) {
    // The bars run from 6 to w / 2 - 12 and from w / 2 + 12 to 6 short of the right edge. The
    // 18-pixel star fills the 24-pixel gap with 3 pixels to spare on each side.
    int x = side == 0 ? 6 : w / 2 + 12;
    words.FillRect(x, mid - 2, w / 2 - 18, 4, P::kInk);
    words.FillRect(x + 1, mid - 1, w / 2 - 20, 1, P::kGoldLight);
    words.FillRect(x + 1, mid, w / 2 - 20, 1, P::kGoldDark);
  }
  PixelCanvas star(18, 18);
  FillStar(star, 9, 9.6f, 8.8f, 3.8f, P::kGoldLight);
  FillStar(star, 9.5f, 10.4f, 5.0f, 2.0f, P::kGold);
  star.Outline(P::kInk);
  words.Blit(star, w / 2 - 9, mid - 10);
  // Three extra pixels each way make room for the shadow, which is offset by 2 across and 3 down
  // and drawn first so the words lie on top.
  PixelCanvas c(w + 3, words.height() + 3);
  c.Blit(words.Silhouette(P::kInk), 2, 3);
  c.Blit(words, 0, 0);
  return c;
}

// The title's backdrop: a night sky over a brick rampart with steel posts, drawn for the
// 16:9 canvas (320 x 180 pixels); other shapes stretch it a little.
PixelCanvas TitleBackdrop() {
  constexpr int kW = 320, kH = 180, kWall = 120;
  PixelCanvas c(kW, kH);
  c.FillRect(0, 0, kW, kH, P::kNight);
  for (int y = 0; y < kWall; y += 12) c.FillRect(0, y, kW, 6, P::WithAlpha(P::kInk, 28));
  // Scatters the stars by remainders, so every run gives the same sky: i = 5 lands at (45, 75). 73
  // and 320 share no factor, nor do 37 and 110, so no two stars share a column or row. Row 109 is
  // the lowest possible, clear of the wall.
  for (int i = 0; i < 40; ++i) c.Set((i * 73) % kW, (i * 37) % (kWall - 10), P::kAsh);
  for (int y = kWall; y < kH; y += 8) {
    // Shifts every other course by half a brick so the joints do not line up. The top course, y =
    // 120, gives 15, which is odd, and starts at x = -8.
    const int shift = (y / 8) % 2 ? 8 : 0;
    for (int x = -shift; x < kW; x += 16) {
      c.FillRect(x, y, 16, 8, P::kBrickDark);
      c.FillRect(x + 1, y + 1, 14, 6, P::kBrick);
      c.FillRect(x + 1, y + 1, 14, 1, P::kBrickLight);
    }
  }
  for (int x = 8; x < kW; x += 64) c.BevelRect(x, kWall - 12, 16, kH - kWall + 12, P::kSteelRamp);
  c.FillRect(0, kWall - 1, kW, 1, P::kInk);
  return c;
}

PixelCanvas Digit(char d) {
  PixelCanvas c(PixelFont::kGlyphWidth + 2, PixelFont::kGlyphHeight + 2);
  // A lone char has no terminator, so the view is given its length of 1 explicitly.
  PixelFont::Draw(c, 1, 1, std::string_view(&d, 1), 1, P::kBone);
  c.Outline(P::kInk, true);
  return c;
}

}  // namespace

// Draws the text in the middle shade, shades its edges, rims it, then lays it over its shadow. The
// canvas is larger than the text by one pixel all round for the rim, plus the shadow offset and
// the extra width of bold letters: at scale 3 with shadow 2, that is 5 columns and 4 rows.
PixelCanvas UiPainter::Lettering(std::string_view text, int scale, const Ramp& ramp, int shadow) {
  int bold = scale >= 3 ? scale / 2 : 0;
  int w = PixelFont::TextWidth(text, scale) + 2 + shadow + bold;
  int h = PixelFont::kGlyphHeight * scale + 2 + shadow;
  PixelCanvas letters(w, h);
  PixelFont::Draw(letters, 1, 1, text, scale, ramp.mid);
  // Big letters get strokes half a dot wider, so they read as bold.
  if (scale >= 3) PixelFont::Draw(letters, 1 + scale / 2, 1, text, scale, ramp.mid);
  // Light the top edge of every stroke and darken its underside.
  PixelCanvas shaded = letters;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (letters.Get(x, y) == P::kClear) continue;
      // The second test deepens the highlight for big letters: at scale 4 it lights two rows, at
      // scales 2 and 3 just one, and at scale 1 it tests the pixel itself and adds nothing. Light
      // is tested first, so a stroke one pixel high becomes light, not dark. The clear margin
      // gives the outermost strokes a neighbour to test against.
      if (letters.Get(x, y - 1) == P::kClear || letters.Get(x, y - scale / 2) == P::kClear)
        shaded.Set(x, y, ramp.light);
      else if (letters.Get(x, y + 1) == P::kClear)
        shaded.Set(x, y, ramp.dark);
    }
  }
  // The rim comes before the silhouette is taken, so the shadow has the shape of the rimmed
  // letters.
  shaded.Outline(P::kInk, true);
  PixelCanvas c(w, h);
  if (shadow > 0) c.Blit(shaded.Silhouette(P::kInk), shadow, shadow);
  c.Blit(shaded, 0, 0);
  return c;
}

void UiPainter::AddAll(SpriteSet& set) {
  set.Add("logo", Logo());
  set.Add("title_backdrop", TitleBackdrop());
  set.Add("banner_game", Lettering("GAME", 3, P::kRedRamp, 2));
  set.Add("banner_over", Lettering("OVER", 3, P::kRedRamp, 2));
  set.Add("banner_complete", Lettering("LEVEL COMPLETE", 2, P::kGoldRamp, 1));
  set.Add("banner_congrats", Lettering("CONGRATULATIONS", 2, P::kGoldRamp, 1));
  for (char d = '0'; d <= '9'; ++d) set.Add(std::string("digit_") + d, Digit(d));
  for (const char* points : {"100", "200", "300", "400", "500"})
    set.Add(std::string("points_") + points, Lettering(points, 1, P::kGoldRamp, 0));

  // Raised and pressed versions have the same size, so swapping one for the other does not move
  // the button's outline.
  set.Add("ui_button", Button(64, 20, kButtonFace, false));
  set.Add("ui_button_pressed", Button(64, 20, kButtonFace, true));
  set.Add("ui_button_square", Button(24, 24, kButtonFace, false));
  set.Add("ui_button_square_pressed", Button(24, 24, kButtonFace, true));
  set.Add("ui_button_level", Button(24, 24, kLevelFace, false));
  set.Add("ui_button_level_locked", LockedLevelButton());
  set.Add("ui_panel", Panel(128, 96));
  set.Add("ui_panel_side", SidePanel());
  for (std::string_view icon : kIcons) set.Add("icon_" + std::string(icon), Icon(icon));
  set.Add("curtain_top", Curtain(true));
  set.Add("curtain_bottom", Curtain(false));
  set.Add("joystick_base", JoystickBase());
  set.Add("joystick_handle", JoystickHandle());
  set.Add("fire_button", FireButton(false));
  set.Add("fire_button_pressed", FireButton(true));
}

}  // namespace content
