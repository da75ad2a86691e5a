#pragma once
// What a replay carries of the player's stores: the stored settings, and the game services'
// profile and boards, read as the recorded run found them and put into the replay's own
// folder before it starts. The analytics events are left out: the run reads nothing from them
// but the last session's number, which only numbers the events the replay keeps.

#include <filesystem>

#include "app/ReplayReader.h"
#include "services/GameServicesStore.h"

namespace eg {
class SettingsTable;
}

namespace ReplayStores {

/// Fills the header's stored settings from `settings`.
void ReadSettings(const eg::SettingsTable& settings, ReplayHeader& header);
/// Fills the header's profile and boards from `services`, the game's own game-services store
/// as it opened (none when it is null or not open). Player ids become "player-1",
/// "player-2" ... in order of first sight, the profile's first.
void ReadServices(GameServicesStore* services, ReplayHeader& header);

/// Puts the header's stored values into the stores of `folder`, through their own opening.
/// False (with a message on standard error) when they cannot be written.
[[nodiscard]] bool Seed(const std::filesystem::path& folder, const ReplayHeader& header);

}  // namespace ReplayStores
