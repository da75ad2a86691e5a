// eg_maps: prints level maps as text with the results of the map checks; exits 1 when a map
// fails to load or a check fails. Level designers run it after editing a map in Tiled.

#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "assets/LevelMap.h"
#include "assets/LevelMapCheck.h"

namespace {

// Reserved cells show what the game puts there; a filled reserved cell shows its tile, so the
// fault stands out in the picture.
char Symbol(const content::LevelMap& map, int column, int row) {
  using content::CellKind;
  using content::LevelMap;
  if (map.IsSecondPlayerWay(column, row)) return '=';
  switch (map.At(column, row)) {
    case CellKind::Brick:
      return '#';
    case CellKind::Steel:
      return '@';
    case CellKind::Water:
      return '~';
    case CellKind::Forest:
      return '%';
    case CellKind::Empty:
      break;
  }
  if (LevelMap::kBase.Contains(column, row)) return 'E';
  if (LevelMap::IsRingCell(column, row)) return '+';
  if (LevelMap::kPlayer.Contains(column, row) || LevelMap::kPlayer2.Contains(column, row))
    return 'P';
  for (const content::CellRect& spawn : LevelMap::kSpawns) {
    if (spawn.Contains(column, row)) return 'S';
  }
  return '.';
}

using Faults = std::vector<std::string>;

// Prints a check's faults; true when there are none.
bool PrintFaults(std::string_view check, const Faults& faults) {
  std::cout << check << ": " << (faults.empty() ? "ok" : "FAILED") << "\n";
  for (const std::string& fault : faults) std::cout << "  " << fault << "\n";
  return faults.empty();
}

struct Check {
  const char* name;
  Faults (*faults)(const content::LevelMap&);
};

constexpr Check kChecks[] = {{"clear areas", &content::LevelMapCheck::ClearAreaFaults},
                             {"paths", &content::LevelMapCheck::PathFaults},
                             {"base cover", &content::LevelMapCheck::CoverFaults},
                             {"open eagle", &content::LevelMapCheck::OpenLineFaults}};

// Prints one map and its checks; true when it loads and passes them.
bool Report(const std::string& assets, int number) {
  std::cout << "map " << number << " (" << content::LevelMap::PathOf(assets, number).string()
            << ")\n";
  const eg::Result<content::LevelMap> loaded = content::LevelMap::Load(assets, number);
  if (!loaded) {
    std::cout << "load: FAILED\n  " << loaded.error() << "\n";
    return false;
  }
  const content::LevelMap& map = loaded.value();
  for (int row = content::LevelMap::kRows - 1; row >= 0; --row) {
    std::string line;
    for (int column = 0; column < content::LevelMap::kColumns; ++column) {
      line += Symbol(map, column, row);
    }
    std::cout << line << "\n";
  }
  // A map with a second player's way is two maps: every rule holds for both.
  const content::LevelMap two = map.WithSecondPlayer();
  bool passed = true;
  for (const Check& check : kChecks) {
    Faults faults = check.faults(map);
    if (map.HasSecondPlayerWay()) {
      for (const std::string& fault : check.faults(two))
        faults.push_back("with two players: " + fault);
    }
    passed = PrintFaults(check.name, faults) && passed;
  }
  return PrintFaults("player 2 way out", content::LevelMapCheck::SecondPlayerWayFaults(two)) &&
         passed;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "Prints level maps as text and checks them (# brick, @ steel, ~ water, % forest, "
      "E base, + base ring, P player, S spawn point, = water that is ground with a second "
      "player)."};
  std::string assets = EG_ASSET_DIR;
  std::vector<int> numbers;
  cli.add_option("--assets", assets, "Asset folder holding levels/N.tmj")
      ->check(CLI::ExistingDirectory);
  cli.add_option("numbers", numbers, "Map numbers to print (default: all)");
  CLI11_PARSE(cli, argc, argv);
  if (numbers.empty()) {
    for (int number = 1; number <= content::LevelMap::kMapCount; ++number)
      numbers.push_back(number);
  }
  int failed = 0;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) std::cout << "\n";
    if (!Report(assets, numbers[i])) ++failed;
  }
  std::cout << "\n" << numbers.size() << " maps, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}
