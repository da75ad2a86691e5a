/*
 * Prints the stored events as one block per day followed by totals over all days, from a single
 * pass over the store's day counts.
 */
#include "services/AnalyticsSummary.h"

#include <map>
#include <ostream>
#include <string>

#include "engine/Utf8.h"
#include "services/AnalyticsStore.h"

int PrintAnalyticsSummary(const std::filesystem::path& folder, std::ostream& out,
                          std::ostream& err) {
  const std::filesystem::path file = folder / AnalyticsStore::kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    out << "No analytics events are stored in " << folder.string() << "\n";
    return 0;
  }
  AnalyticsStore store;
  std::string error;
  if (!store.OpenForReading(folder, error)) {
    err << "eagleguard: " << error << "\n";
    return 1;
  }
  out << "Analytics events stored in " << file.string() << " (kept on this machine only)\n";
  std::map<std::string, int64_t> totals;
  std::string day;
  int64_t all = 0;
  // Rows arrive ordered by day, so a heading is due whenever the day differs from the previous
  // row's; unsorted rows would repeat headings.
  for (const auto& c : store.CountsByDay()) {
    // Names and days come from the file as stored: shown as text, whatever bytes they hold.
    if (c.day != day) out << eg::ValidUtf8(day = c.day) << "\n";
    out << "  " << eg::ValidUtf8(c.name) << " " << c.count << "\n";
    // An event counted 2 on one day and 3 on another totals 5; the map lists the totals by name.
    totals[c.name] += c.count;
    all += c.count;
  }
  out << "All days\n";
  for (const auto& [name, count] : totals)
    out << "  " << eg::ValidUtf8(name) << " " << count << "\n";
  out << "  (" << all << " events)\n";
  return 0;
}
