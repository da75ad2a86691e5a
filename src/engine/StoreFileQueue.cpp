/*
 * Keeps groups of writes in memory and, while the store saves to its file, also as lines of a
 * pending file beside it. Load brings back what an earlier run left, Keep adds behind it, Apply
 * runs everything inside the caller's transaction and Applied clears up after the commit. One mark
 * ties the two files together: the lines carry it, Apply stores it as user_version, and Load
 * discards lines whose mark the database has reached, so a kill between commit and removal repeats
 * nothing.
 */
#include "engine/StoreFileQueue.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/Log.h"
#include "engine/StoreFile.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each pending line ends in a check of its text, so a line cut short by a kill, or changed by
// hand, is never taken for a write.
std::string Check(std::string_view text) {
  // FNV-1a in 64 bits, where unsigned overflow wraps. Changing it makes Parse refuse the lines
  // already on disk.
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

std::string Line(int64_t mark, const StoreFileQueue::Group& group) {
  json writes = json::array();
  for (const StoreFileQueue::Write& write : group) {
    json entry = json::array({write.statement});
    for (const StoreFileQueue::Param& param : write.params)
      std::visit([&](const auto& value) { entry.push_back(value); }, param);
    writes.push_back(std::move(entry));
  }
  // dump() escapes tabs and newlines inside strings, so the tab before the check and the closing
  // newline are the only raw ones. Mark 5 with one write gives [5,[["add",1,"x"]]], a tab, sixteen
  // hex digits and a newline.
  const std::string text = json::array({mark, std::move(writes)}).dump();
  return text + "\t" + Check(text) + "\n";
}

// One line back into its mark and group; nothing for a line that fails its check or does not
// hold writes the store accepts.
std::optional<std::pair<int64_t, StoreFileQueue::Group>> Parse(
    std::string_view line, const StoreFileQueue::Accepts& accepts) {
  const size_t tab = line.rfind('\t');
  if (tab == line.npos || Check(line.substr(0, tab)) != line.substr(tab + 1)) return std::nullopt;
  const json parsed = json::parse(line.substr(0, tab), nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_array() || parsed.size() != 2 || !parsed[0].is_number_integer() ||
      !parsed[1].is_array())
    return std::nullopt;
  StoreFileQueue::Group group;
  for (const json& entry : parsed[1]) {
    if (!entry.is_array() || entry.empty() || !entry[0].is_string()) return std::nullopt;
    StoreFileQueue::Write write{entry[0].get<std::string>(), {}};
    for (size_t i = 1; i < entry.size(); ++i) {
      const json& value = entry[i];
      // The JSON type picks the variant's type: dump() writes the double 2.0 as 2.0, so it does
      // not come back as an integer. Null, booleans and nested values refuse the whole line.
      if (value.is_number_integer()) {
        write.params.emplace_back(value.get<int64_t>());
      } else if (value.is_number_float()) {
        write.params.emplace_back(value.get<double>());
      } else if (value.is_string()) {
        write.params.emplace_back(value.get<std::string>());
      } else {
        return std::nullopt;
      }
    }
    if (!accepts(write)) return std::nullopt;
    group.push_back(std::move(write));
  }
  return std::make_pair(parsed[0].get<int64_t>(), std::move(group));
}

bool WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal before any byte went out is no failure; after a short write the loop sends the
    // rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A new name in a folder lasts only once the folder itself is synced.
void SyncFolder(const fs::path& file) {
  const int fd = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

StoreFileQueue::StoreFileQueue(StoreFile& file, Accepts accepts)
    : file_(file), accepts_(std::move(accepts)) {}

fs::path StoreFileQueue::PendingPath(const fs::path& file) {
  fs::path pending = file;
  pending += ".pending";
  return pending;
}

int64_t StoreFileQueue::StoredMark() const {
  sqlite3_stmt* statement = nullptr;
  int64_t mark = -1;
  if (file_.db() &&
      sqlite3_prepare_v2(file_.db(), "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    mark = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return mark;
}

void StoreFileQueue::Load(const std::function<void(const Write&)>& seen) {
  groups_.clear();
  pending_ = unsaved_ = false;
  const int64_t stored = StoredMark();
  stored_ = std::max<int64_t>(stored, 0);
  if (file_.path().empty()) return;
  const fs::path pending = PendingPath(file_.path());
  std::ifstream in(pending, std::ios::binary);
  if (!in) return;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();

  std::optional<int64_t> mark;
  size_t unreadable = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    const std::string_view line =
        std::string_view(text).substr(at, end == text.npos ? text.npos : end - at);
    at = end == text.npos ? text.size() : end + 1;
    // Text after the last newline is a line cut short, so it counts as unreadable without being
    // parsed.
    auto parsed = end == text.npos ? std::nullopt : Parse(line, accepts_);
    // The first readable line sets the mark; lines with another are left out, since one
    // user_version can vouch for one mark only.
    if (!parsed || (mark && parsed->first != *mark)) {
      ++unreadable;
      continue;
    }
    mark = parsed->first;
    groups_.push_back(std::move(parsed->second));
  }
  // A mark the database reached already: the groups went in before the file could go.
  if (!mark || (stored >= 0 && *mark <= stored)) {
    // With 5 in the database, a pending mark of 5 is dropped and 6 is kept; a database mark that
    // cannot be read (-1) keeps the groups.
    groups_.clear();
    std::error_code ec;
    if (file_.saving()) fs::remove(pending, ec);
    return;
  }
  mark_ = *mark;
  pending_ = true;
  size_t writes = 0;
  for (const Group& group : groups_) {
    writes += group.size();
    if (seen)
      for (const Write& write : group) seen(write);
  }
  Log(file_.label() + ": " + pending.string() + " holds " + std::to_string(writes) +
      " write(s) an earlier run could not store; they come before anything new" +
      (unreadable ? " (" + std::to_string(unreadable) + " unreadable line(s) left out)" : ""));
  // Keep appends to this file, so a cut last line without its newline would run into the next
  // group's line and spoil that too.
  if (unreadable && file_.saving()) Rewrite();
}

bool StoreFileQueue::Append(const Group& group) {
  const fs::path pending = PendingPath(file_.path());
  // The first group of a new file truncates what an earlier one left, so lines of two marks do not
  // mix.
  const bool fresh = !pending_;
  const int fd = open(pending.c_str(),
                      O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (fresh ? O_TRUNC : 0), 0644);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, Line(mark_, group)) && fdatasync(fd) == 0;
  // close() and SyncFolder() may change errno, which Keep puts in its warning.
  const int error = errno;
  close(fd);
  if (fresh) SyncFolder(pending);
  errno = error;
  return written;
}

// The lines go to a second file, which is synced and then renamed over the old one, so a kill
// leaves either the old file or the complete new one. When writing fails, the old file stays.
void StoreFileQueue::Rewrite() {
  const fs::path pending = PendingPath(file_.path());
  fs::path fresh = pending;
  fresh += "-new";
  std::string text;
  for (const Group& group : groups_) text += Line(mark_, group);
  const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const bool written = WriteAll(fd, text) && fdatasync(fd) == 0;
  close(fd);
  std::error_code ec;
  if (written) fs::rename(fresh, pending, ec);
  if (!written || ec) fs::remove(fresh, ec);
  SyncFolder(pending);
}

void StoreFileQueue::Keep(Group group) {
  // After a failed append nothing more is appended until unsaved_ is reset, so the file does not
  // hold a later group without the earlier one. The group still joins the others in memory.
  if (file_.saving() && !unsaved_) {
    // Never a mark the database holds already: the next opening would take the file as in.
    if (!pending_) mark_ = std::max(stored_, StoredMark()) + 1;
    if (Append(group)) {
      pending_ = true;
    } else {
      unsaved_ = true;
      Warn(file_.label() + ": cannot keep the waiting writes in " +
           PendingPath(file_.path()).string() + " (" + std::strerror(errno) +
           "); they are lost if the game ends before the lock is free");
    }
  }
  groups_.push_back(std::move(group));
}

bool StoreFileQueue::Apply(const std::function<bool(const Write&)>& run) {
  for (const Group& group : groups_)
    for (const Write& write : group)
      if (!run(write)) return false;
  if (!file_.saving() || !pending_) return true;
  const std::string mark = "PRAGMA user_version = " + std::to_string(mark_);
  return sqlite3_exec(file_.db(), mark.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void StoreFileQueue::Applied() {
  groups_.clear();
  // Writes that went into a memory copy have not reached the file, so the pending file and its
  // mark stay for a later run.
  if (!file_.saving()) return;
  std::error_code ec;
  if (pending_) {
    // Set even if the removal below fails: the next group then gets a higher mark, and Load
    // discards a leftover file.
    stored_ = mark_;
    fs::remove(PendingPath(file_.path()), ec);
  }
  pending_ = unsaved_ = false;
}

void StoreFileQueue::Drop() {
  groups_.clear();
}

void StoreFileQueue::Leave() {
  if (groups_.empty()) return;
  const std::string count = std::to_string(groups_.size());
  // One group missing from the pending file is enough to rule out the promise of the next launch.
  if (pending_ && !unsaved_ && file_.saving()) {
    Warn(file_.label() + ": " + count + " write(s) to " + file_.path().string() + " wait in " +
         PendingPath(file_.path()).string() +
         ": another program kept the file locked; they go in at the next launch");
  } else {
    Warn(file_.label() + ": " + count + " write(s) to " + file_.path().string() +
         " are lost: another program kept the file locked");
  }
  groups_.clear();
}

}  // namespace eg
