#pragma once
// The one palette of the game's pixel art. Every sprite of the atlas is drawn from these colours
// (some with a lowered alpha), so the screens stay cohesive. Values are RGBA8 packed as
// 0xRRGGBBAA.

#include <array>
#include <cstdint>

namespace content {

/// Three shades of one material, for bevels and light from the top left.
struct Ramp {
  uint32_t dark;
  uint32_t mid;
  uint32_t light;
};

/// Named colours of the palette; values are 0xRRGGBBAA.
struct ArtPalette {
  static constexpr uint32_t kClear = 0x00000000;
  // Neutrals, darkest first: outlines, shadows, metal, highlights.
  static constexpr uint32_t kInk = 0x1a1423ff;
  static constexpr uint32_t kShadow = 0x33324aff;
  static constexpr uint32_t kSlate = 0x5c6078ff;
  static constexpr uint32_t kAsh = 0x9ca3b6ff;
  static constexpr uint32_t kBone = 0xf4f1e4ff;
  static constexpr uint32_t kNight = 0x20284aff;
  static constexpr uint32_t kSoil = 0x2e2620ff;
  // Terrain families: dark, mid, light.
  static constexpr uint32_t kBrickDark = 0x74291dff;
  static constexpr uint32_t kBrick = 0xbb4a2bff;
  static constexpr uint32_t kBrickLight = 0xe8834eff;
  static constexpr uint32_t kSteelDark = 0x3d4b63ff;
  static constexpr uint32_t kSteel = 0x7f8eaaff;
  static constexpr uint32_t kSteelLight = 0xcad6e8ff;
  static constexpr uint32_t kWaterDeep = 0x173a7cff;
  static constexpr uint32_t kWater = 0x2b6fc6ff;
  static constexpr uint32_t kWaterLight = 0x7cc6f6ff;
  static constexpr uint32_t kLeafDark = 0x183f24ff;
  static constexpr uint32_t kLeaf = 0x2f7236ff;
  static constexpr uint32_t kLeafLight = 0x66b448ff;
  // Tank and accent families.
  static constexpr uint32_t kOliveDark = 0x3c4621ff;
  static constexpr uint32_t kOlive = 0x6c7b32ff;
  static constexpr uint32_t kOliveLight = 0xa3b04cff;
  static constexpr uint32_t kGoldDark = 0x8e5616ff;
  static constexpr uint32_t kGold = 0xe6a62eff;
  static constexpr uint32_t kGoldLight = 0xffe27aff;
  static constexpr uint32_t kRedDark = 0x7c1a2aff;
  static constexpr uint32_t kRed = 0xd63a3cff;
  static constexpr uint32_t kFlame = 0xff8a2aff;
  static constexpr uint32_t kSandDark = 0x6e5a3aff;
  static constexpr uint32_t kSand = 0xac9060ff;
  static constexpr uint32_t kSandLight = 0xdcc690ff;

  /// Every colour above except kClear, for checks that art stays on the palette.
  static constexpr std::array<uint32_t, 31> kAll = {
      kInk,        kShadow,     kSlate,      kAsh,       kBone,      kNight,      kSoil,
      kBrickDark,  kBrick,      kBrickLight, kSteelDark, kSteel,     kSteelLight, kWaterDeep,
      kWater,      kWaterLight, kLeafDark,   kLeaf,      kLeafLight, kOliveDark,  kOlive,
      kOliveLight, kGoldDark,   kGold,       kGoldLight, kRedDark,   kRed,        kFlame,
      kSandDark,   kSand,       kSandLight};

  static constexpr Ramp kGoldRamp = {kGoldDark, kGold, kGoldLight};
  static constexpr Ramp kSandRamp = {kSandDark, kSand, kSandLight};
  static constexpr Ramp kGreyRamp = {kSlate, kAsh, kBone};
  static constexpr Ramp kRedRamp = {kRedDark, kRed, kBrickLight};
  static constexpr Ramp kOliveRamp = {kOliveDark, kOlive, kOliveLight};
  static constexpr Ramp kSteelRamp = {kSteelDark, kSteel, kSteelLight};
  static constexpr Ramp kBrickRamp = {kBrickDark, kBrick, kBrickLight};
  static constexpr Ramp kLeafRamp = {kLeafDark, kLeaf, kLeafLight};
  static constexpr Ramp kWaterRamp = {kWaterDeep, kWater, kWaterLight};
  static constexpr Ramp kNightRamp = {kInk, kNight, kShadow};

  /// The colour with its alpha replaced by `alpha` (0 to 255).
  static constexpr uint32_t WithAlpha(uint32_t color, uint32_t alpha) {
    return (color & 0xffffff00u) | (alpha & 0xffu);
  }
};

}  // namespace content
