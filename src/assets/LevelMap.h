#pragma once
// One level's battlefield as authored: which cells hold brick, steel, water or forest, and which
// of them are ground once a second player is in (the second player's way). The maps live in
// <assets>/levels/1.tmj … 50.tmj; the runtime tile layers are built from this grid.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/Result.h"
#include "engine/TiledMap.h"

namespace content {

/// What one cell of a level holds. A cell holds at most one kind.
enum class CellKind : std::uint8_t { Empty, Brick, Steel, Water, Forest };

/// The lower-left cell and size, in cells, of a rectangle of the battlefield.
struct CellRect {
  int column = 0;
  int row = 0;
  int columns = 0;
  int rows = 0;
  [[nodiscard]] constexpr bool Contains(int c, int r) const {
    return c >= column && c < column + columns && r >= row && r < row + rows;
  }
};

/// A 24 x 24 grid of cells of 0.4 world units covering x, y in [-4.8, 4.8]. Cells are addressed by
/// column (0 at the left) and row (0 at the BOTTOM), unlike the map files, whose row 0 is the top.
class LevelMap {
 public:
  static constexpr int kColumns = 24;
  static constexpr int kRows = 24;
  /// Maps are numbered 1 to kMapCount.
  static constexpr int kMapCount = 50;

  /// Where the game puts things; a map leaves all of these cells empty.
  static constexpr CellRect kBase{11, 0, 2, 2};
  /// The base and its ring of brick pieces (the ring is the frame around kBase).
  static constexpr CellRect kBaseAndRing{10, 0, 4, 3};
  /// Where the player tank is placed (a tank covers 2 x 2 cells).
  static constexpr CellRect kPlayer{7, 0, 2, 2};
  /// Where the second player's tank is placed: the mirror of kPlayer about the base.
  static constexpr CellRect kPlayer2{15, 0, 2, 2};
  /// The three enemy spawn points, left to right.
  static constexpr std::array<CellRect, 3> kSpawns{{{0, 22, 2, 2}, {11, 22, 2, 2}, {22, 22, 2, 2}}};

  /// An all-empty battlefield.
  LevelMap() { cells_.fill(CellKind::Empty); }

  /// The cell at (column, row); cells outside the grid read as Steel, as the side walls stop
  /// tanks there.
  [[nodiscard]] CellKind At(int column, int row) const;
  /// Sets a cell; cells outside the grid are ignored.
  void Set(int column, int row, CellKind kind);
  /// Whether the cell is part of the second player's way: filled with one player, ground with
  /// two. False outside the grid.
  [[nodiscard]] bool IsSecondPlayerWay(int column, int row) const;
  /// Marks or unmarks a cell of the second player's way; cells outside the grid are ignored.
  void SetSecondPlayerWay(int column, int row, bool way);
  /// Whether any cell is part of the second player's way.
  [[nodiscard]] bool HasSecondPlayerWay() const;
  /// The battlefield as two players find it: the second player's way is ground.
  [[nodiscard]] LevelMap WithSecondPlayer() const;

  /// Whether (column, row) is one of the ring's eight cells.
  [[nodiscard]] static bool IsRingCell(int column, int row);

  /// `assetDir`/levels/`number`.tmj.
  [[nodiscard]] static std::filesystem::path PathOf(const std::filesystem::path& assetDir,
                                                    int number);
  /// Loads map `number` (1 to kMapCount) from `assetDir`. Errors name the file and the fault.
  [[nodiscard]] static eg::Result<LevelMap> Load(const std::filesystem::path& assetDir, int number);
  /// Reads a map file's text; errors begin with `sourceName`.
  [[nodiscard]] static eg::Result<LevelMap> Parse(std::string_view text,
                                                  std::string_view sourceName);

 private:
  static eg::Result<LevelMap> FromTiled(eg::Result<eg::TiledMap> loaded,
                                        std::string_view sourceName);
  std::array<CellKind, kColumns * kRows> cells_;
  std::array<bool, kColumns * kRows> secondPlayerWay_{};
};

}  // namespace content
