/*
 * Keeps a bounded set of session files with the folder itself as the only record of them: each
 * operation lists it afresh. Names carry a UTC stamp and a counter, so name order stands for age.
 * Begin prunes and then claims a new name by creating the file, MakeRoom prunes the others as that
 * file grows, and Newest takes the end of the list.
 */
#include "app/KeptSessions.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "session-";
constexpr std::string_view kSuffix = ".jsonl";

struct Kept {
  fs::path path;
  uint64_t bytes = 0;
};

// Oldest first.
std::vector<Kept> List(const fs::path& folder) {
  std::vector<Kept> kept;
  std::error_code ec;
  // With ec passed, a folder that cannot be opened gives an empty list instead of an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) continue;
    if (!entry.is_regular_file(ec)) continue;
    const uintmax_t size = entry.file_size(ec);
    // A size that cannot be read counts as 0; the file still takes up one place in the count.
    kept.push_back({entry.path(), ec ? 0 : static_cast<uint64_t>(size)});
  }
  std::sort(kept.begin(), kept.end(),
            [](const Kept& a, const Kept& b) { return a.path.filename() < b.path.filename(); });
  return kept;
}

// UTC to the millisecond, so names sort by when the sessions began.
std::string Stamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const long ms = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  char withMs[40];
  // Padded to three digits, so that "005" sorts before "040".
  std::snprintf(withMs, sizeof withMs, "%s-%03ld", text, ms);
  return withMs;
}

}  // namespace

void KeptSessions::Prune(const fs::path& keep, int count, uint64_t bytes) {
  std::vector<Kept> others = List(folder_);
  std::erase_if(others, [&](const Kept& k) { return k.path == keep; });
  uint64_t total = 0;
  for (const Kept& k : others) total += k.bytes;
  std::error_code ec;
  for (size_t i = 0; i < others.size(); ++i) {
    // others.size() - i files are left at this point. With 12 others and a count of 9, i = 0, 1
    // and 2 are removed and the loop stops at 3, provided the bytes fit too.
    if (static_cast<int>(others.size() - i) <= count && total <= bytes) break;
    fs::remove(others[i].path, ec);
    total -= others[i].bytes;
  }
}

std::optional<fs::path> KeptSessions::Begin() {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // One less than the limit leaves a place for the new file; the empty path matches no listed
  // session, so none is spared.
  Prune({}, count_ - 1, bytes_);
  const std::string stamp = std::string(kPrefix) + Stamp() + "-";
  // Numbered on from the sessions of the same millisecond, so the newest still sorts last
  // after an older one of them was removed.
  int first = 1;
  // atoi stops at the dot of the suffix: "003.jsonl" reads as 3, and numbering goes on from 4.
  for (const Kept& k : List(folder_)) {
    const std::string name = k.path.filename().string();
    if (name.starts_with(stamp))
      first = std::max(first, std::atoi(name.c_str() + stamp.size()) + 1);
  }
  for (int n = first; n < first + 100; ++n) {
    char count[8];
    std::snprintf(count, sizeof count, "%03d", n);
    const fs::path path = folder_ / (stamp + count + std::string(kSuffix));
    // Created here, never over another copy's session of the same millisecond.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    // Only a name already taken is worth another number; other errors end the search.
    if (errno != EEXIST) break;
  }
  std::cerr << "eagleguard: cannot keep this session in " << folder_.string() << '\n';
  return std::nullopt;
}

bool KeptSessions::MakeRoom(const fs::path& current, uint64_t written, uint64_t adding) {
  const uint64_t needed = written + adding;
  // Also keeps the unsigned subtraction below from wrapping. With a limit of 20 MB, 15 MB written
  // and 1 MB to add, the others may keep 4 MB.
  if (needed > bytes_) return false;
  Prune(current, count_ - 1, bytes_ - needed);
  return true;
}

std::optional<fs::path> KeptSessions::Newest() const {
  const std::vector<Kept> kept = List(folder_);
  if (kept.empty()) return std::nullopt;
  return kept.back().path;
}
