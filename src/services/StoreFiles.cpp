/*
 * Decides by name alone, without touching the disk, whether a file is one of the three stores' own
 * or goes with one.
 */
#include "services/StoreFiles.h"

#include "engine/SettingsTable.h"
#include "services/AnalyticsStore.h"
#include "services/GameServicesStore.h"

namespace StoreFiles {

const std::array<std::string_view, 3>& Names() {
  static const std::array<std::string_view, 3> names = {
      eg::SettingsTable::kFileName, AnalyticsStore::kFileName, GameServicesStore::kFileName};
  return names;
}

// What follows the store's name must match a known ending exactly; only ".damaged-" may have more
// behind it. A store name plus ".bak" is therefore not claimed.
bool BelongsToStore(std::string_view name) {
  for (std::string_view store : Names()) {
    if (!name.starts_with(store)) continue;
    const std::string_view rest = name.substr(store.size());
    // A damaged copy keeps its own -wal and -shm beside it.
    if (rest.empty() || rest == "-wal" || rest == "-shm" || rest == "-journal" || rest == ".lock" ||
        rest == ".pending" || rest == ".pending-new" || rest.starts_with(".damaged-"))
      return true;
  }
  return false;
}

}  // namespace StoreFiles
