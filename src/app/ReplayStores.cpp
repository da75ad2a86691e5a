/*
 * Moves stored player data between live stores and a replay header: the two readers fill the
 * header, and Seed writes its contents into the stores of another folder. Player ids are replaced
 * while reading, so a header filled here already holds aliases when Seed restores it.
 */
#include "app/ReplayStores.h"

#include <iostream>
#include <map>
#include <string>

#include "engine/SettingsTable.h"

namespace ReplayStores {

void ReadSettings(const eg::SettingsTable& settings, ReplayHeader& header) {
  header.settings = settings.All();
}

void ReadServices(GameServicesStore* services, ReplayHeader& header) {
  if (!services || !services->isOpen()) return;
  std::map<std::string, std::string> aliases;
  const auto alias = [&aliases](const std::string& id) {
    auto [it, added] = aliases.try_emplace(id);
    // The new entry is already counted in size(), so numbering starts at 1. Ids A, B, A become
    // player-1, player-2, player-1, which keeps one player's profile and scores matched.
    if (added) it->second = "player-" + std::to_string(aliases.size());
    return it->second;
  };
  header.profile = services->LoadProfile();
  if (header.profile) header.profile->playerId = alias(header.profile->playerId);
  header.scores = services->AllScores();
  for (GameServicesStore::StoredScore& score : header.scores)
    score.playerId = alias(score.playerId);
}

bool Seed(const std::filesystem::path& folder, const ReplayHeader& header) {
  eg::SettingsTable table(folder);
  table.Batch([&] {
    for (const eg::SettingsTable::Entry& entry : header.settings) table.Set(entry.key, entry.value);
  });
  // With neither profile nor scores, the services store is not opened at all.
  if (!header.profile && header.scores.empty()) return true;
  GameServicesStore services;
  std::string error;
  if (services.Open(folder, error) && services.Restore(header.profile, header.scores)) return true;
  std::cerr << "eagleguard: cannot store the replay's profile and scores"
            << (error.empty() ? "" : " (" + error + ")") << '\n';
  return false;
}

}  // namespace ReplayStores
