#include "bot/WayOut.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/TankReach.h"
#include "battlefield/LevelController.h"
#include "engine/GameObject.h"
#include "engine/TileLayer.h"
#include "game/SecondPlayerWay.h"

namespace {

using content::CellKind;
using content::LevelMap;
using content::TankReach;

// The field as it stands now: brick shot away is gone, an open way is ground.
LevelMap LiveMap(const eg::GameObject& level) {
  LevelMap map;
  for (const eg::TileLayer* layer : level.GetComponentsInChildren<eg::TileLayer>()) {
    const std::string& name = layer->gameObject().name;
    const CellKind kind = name == "Brick"   ? CellKind::Brick
                          : name == "Steel" ? CellKind::Steel
                          : name == "Water" ? CellKind::Water
                                            : CellKind::Empty;
    if (kind == CellKind::Empty) continue;
    for (int row = 0; row < LevelMap::kRows; ++row)
      for (int col = 0; col < LevelMap::kColumns; ++col)
        if (layer->HasTile(col, row)) map.Set(col, row, kind);
  }
  return map;
}

// A tank's place by the grid lines its centre is nearest to (-4.4 to 4.4, 0.4 apart).
TankReach::Position PositionOf(eg::Vector2 at) {
  const auto line = [](float v) {
    return std::clamp(static_cast<int>(std::lround((v + 4.4f) / 0.4f)), 0,
                      TankReach::kPositions - 1);
  };
  return {line(at.x), line(at.y)};
}

}  // namespace

std::optional<eg::Vector2> WayOut::Step(eg::Vector2 me) {
  const LevelController* lc = LevelController::instance;
  const eg::GameObject* level = lc ? lc->placedLevel() : nullptr;
  const SecondPlayerWay* way = level ? level->GetComponent<SecondPlayerWay>() : nullptr;
  if (!way) return std::nullopt;
  const LevelMap now = LiveMap(*level);
  // A way still water leaves no pocket to get out of.
  LevelMap shut = now;
  for (const eg::TileCell& cell : way->cells) {
    if (now.At(cell.col, cell.row) == CellKind::Water) return std::nullopt;
    shut.Set(cell.col, cell.row, CellKind::Water);
  }
  // The pocket: where player 2's tank drives from its place with the way still water. Ground
  // that joins player 1's or the enemies' is no pocket.
  const TankReach::Positions pocket = TankReach::Reach(
      shut, {{LevelMap::kPlayer2.column, LevelMap::kPlayer2.row}}, TankReach::Brick::Blocks);
  if (pocket[TankReach::Index({LevelMap::kPlayer.column, LevelMap::kPlayer.row})])
    return std::nullopt;
  for (const content::CellRect& spawn : LevelMap::kSpawns)
    if (pocket[TankReach::Index({spawn.column, spawn.row})]) return std::nullopt;
  const auto onTheWay = [way](TankReach::Position p) {
    return std::any_of(way->cells.begin(), way->cells.end(), [p](const eg::TileCell& cell) {
      return cell.col >= p.column && cell.col < p.column + TankReach::kTankCells &&
             cell.row >= p.row && cell.row < p.row + TankReach::kTankCells;
    });
  };
  const TankReach::Position at = PositionOf(me);
  if (!pocket[TankReach::Index(at)] && !onTheWay(at)) return std::nullopt;
  // Out is ground a tank stands on clear of the pocket and the way; driving there if it can,
  // else through brick it shoots.
  const auto out = [&](TankReach::Position p) {
    return !pocket[TankReach::Index(p)] && !onTheWay(p) &&
           TankReach::CanStand(now, p, TankReach::Brick::Blocks);
  };
  std::vector<TankReach::Position> steps = TankReach::WayTo(now, at, out, TankReach::Brick::Blocks);
  if (steps.empty()) steps = TankReach::WayTo(now, at, out, TankReach::Brick::Passes);
  if (steps.size() < 2) return std::nullopt;
  return eg::Vector2{static_cast<float>(steps[1].column - at.column),
                     static_cast<float>(steps[1].row - at.row)};
}
