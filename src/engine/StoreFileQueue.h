#pragma once
// The writes of a store that wait while another program holds its file's write lock: in order,
// a group as one transaction. Each kept group is also appended to "<file>.pending" before the
// call returns, so a lock held past the game's exit (or a kill) loses nothing the game counted:
// the next opening puts them in before anything new. The database's user_version marks which
// pending file is in, in the same transaction, so none goes in twice.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace eg {

class StoreFile;

class StoreFileQueue {
 public:
  using Param = std::variant<int64_t, double, std::string>;
  /// One write: a statement the store names (never SQL read back from a file) and what is
  /// bound to its parameters, from ?1 on.
  struct Write {
    std::string statement;
    std::vector<Param> params;
  };
  using Group = std::vector<Write>;
  /// Whether the store can run a write read back from the pending file.
  using Accepts = std::function<bool(const Write&)>;

  StoreFileQueue(StoreFile& file, Accepts accepts);

  /// After the file opened or was read into memory: the groups an earlier run left pending and
  /// the database does not hold yet go to the front, each write shown to `seen`. A pending
  /// file the database holds already is removed (only when the file is written).
  void Load(const std::function<void(const Write&)>& seen = {});
  /// Keeps `group` behind the others, in memory and in the pending file.
  void Keep(Group group);
  [[nodiscard]] bool empty() const { return groups_.empty(); }
  /// Groups kept.
  [[nodiscard]] size_t size() const { return groups_.size(); }

  /// Inside the caller's open transaction: runs every kept write in order through `run`, then
  /// marks the pending file as in. False at the first write that fails.
  bool Apply(const std::function<bool(const Write&)>& run);
  /// After Apply's transaction committed: the groups are done, and the pending file too when
  /// they reached the file itself (not a memory copy).
  void Applied();
  /// Forgets the groups after a failure; the pending file keeps them for the next opening.
  void Drop();
  /// The last word at closing, with groups still kept: whether they wait for the next launch
  /// in the pending file or are lost.
  void Leave();

  /// Where the writes of `file` wait between runs.
  [[nodiscard]] static std::filesystem::path PendingPath(const std::filesystem::path& file);

 private:
  [[nodiscard]] int64_t StoredMark() const;
  /// Appends `group` to the pending file as one checked line, synced before it returns.
  bool Append(const Group& group);
  /// Writes the pending file anew with the groups kept (after an unreadable line).
  void Rewrite();

  StoreFile& file_;
  Accepts accepts_;
  std::deque<Group> groups_;
  /// The user_version the database holds once the pending file's groups are in.
  int64_t mark_ = 0;
  /// The user_version the database held at opening or reached since, for when it cannot be
  /// asked (another connection in the middle of its recovery).
  int64_t stored_ = 0;
  /// The pending file holds the kept groups under mark_.
  bool pending_ = false;
  /// A group could not be written to the pending file this session.
  bool unsaved_ = false;
};

}  // namespace eg
