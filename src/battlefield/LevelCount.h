#pragma once
// How many levels there are and how many maps they are built on. The levels after the last
// map go round the maps again: level kMapCount + 1 is built on map 1.

/// Levels are numbered 1 to kLevelCount.
inline constexpr int kLevelCount = 99;
/// Maps are numbered 1 to kMapCount, one map file each.
inline constexpr int kMapCount = 50;
