/*
 * Decides whether outputs may be written by following each name to where it leads and comparing
 * that with the store files of the data folder. StoreName compares resolved names, which also
 * covers a store file that does not exist yet; IsStoreId compares device and inode, which covers
 * hard links. Refusal uses both, and Check runs it on the output options and rewrites them to
 * their resolved paths. StreamRefusal has only open descriptors, so it relies on the inode
 * comparison.
 */
#include "app/OutputPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <system_error>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "services/StoreFiles.h"

namespace OutputPaths {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one name before it gives up.
constexpr int kMaxLinks = 40;

using FileId = std::pair<dev_t, ino_t>;

// The files of the stores in `folder`, by device and inode, so a hard link is known too.
std::vector<FileId> StoreFileIds(const fs::path& folder) {
  std::vector<FileId> ids;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // stat follows links, so a store file that is itself a link is listed by the id of its target.
    struct stat st {};
    if (StoreFiles::BelongsToStore(it->path().filename().string()) &&
        stat(it->path().c_str(), &st) == 0)
      ids.emplace_back(st.st_dev, st.st_ino);
  }
  return ids;
}

// Inode numbers are unique only within one device, so both parts of the id must match.
bool IsStoreId(const struct stat& st, const fs::path& folder) {
  for (const FileId& id : StoreFileIds(folder))
    if (id == FileId(st.st_dev, st.st_ino)) return true;
  return false;
}

// The store name `path` is or lies inside, when its folder above that name is `folder`.
std::optional<std::string> StoreName(const fs::path& path, const fs::path& folder) {
  // This works on the text alone, so both paths must already be resolved. Against /data, /data/x/f
  // gives "x/f" and /other/f gives "../other/f", which is outside.
  const fs::path inside = path.lexically_relative(folder);
  if (inside.empty() || *inside.begin() == "..") return std::nullopt;
  const std::string first = inside.begin()->string();
  if (!StoreFiles::BelongsToStore(first)) return std::nullopt;
  return first;
}

}  // namespace

eg::Result<fs::path> Resolve(const fs::path& path) {
  std::error_code ec;
  const fs::path start = fs::absolute(path, ec);
  if (ec) return eg::Error{"cannot make " + path.string() + " absolute (" + ec.message() + ")"};
  const fs::path parts = start.relative_path();
  // pending holds the components still to walk; done is the part already walked, with its links
  // followed.
  std::deque<fs::path> pending(parts.begin(), parts.end());
  fs::path done = start.root_path();
  int links = 0;
  while (!pending.empty()) {
    const fs::path part = pending.front();
    pending.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Taken from the followed path, as the kernel does: after a link to /a/b, ".." means /a and
      // not the folder that holds the link. At the root it stays at the root.
      done = done.parent_path();
      continue;
    }
    const fs::path next = done / part;
    // A component that does not exist is not a link either, so it is kept as written and the walk
    // goes on.
    if (!fs::is_symlink(fs::symlink_status(next, ec))) {
      done = next;
      continue;
    }
    // The count runs over the whole path, so two links naming each other end here instead of
    // looping for ever.
    if (++links > kMaxLinks) return eg::Error{path.string() + " goes through a loop of links"};
    const fs::path target = fs::read_symlink(next, ec);
    if (ec) return eg::Error{"cannot read the link " + next.string() + " (" + ec.message() + ")"};
    // /proc/self/fd/1 on a pipe reads "pipe:[123]", which names no file to follow.
    if (target.is_relative() && done.string().starts_with("/proc/") &&
        !fs::exists(fs::symlink_status(done / target, ec))) {
      done = next;
      continue;
    }
    // An absolute target starts again from the root; a relative one goes on from the folder
    // holding the link, which done still names.
    if (target.is_absolute()) done = target.root_path();
    const fs::path more = target.relative_path();
    // The target goes in front of what is left, as it may contain links too. For /d/link/f with
    // link naming sub/x, pending becomes sub, x, f.
    pending.insert(pending.begin(), more.begin(), more.end());
  }
  return done;
}

std::optional<std::string> Refusal(const fs::path& output, const fs::path& dataFolder) {
  if (output.empty()) return std::string("expected a file name, not an empty one");
  const eg::Result<fs::path> resolved = Resolve(output);
  if (!resolved) return resolved.error();
  const eg::Result<fs::path> folder = Resolve(dataFolder);
  if (!folder) return folder.error();
  constexpr const char* kLoss = "; writing there would destroy the player's progress";
  if (const auto store = StoreName(resolved.value(), folder.value()))
    return output.string() + " is the stored " + *store + " of " + dataFolder.string() + kLoss;
  struct stat st {};
  // An output that does not exist yet has no inode to compare, so stat fails and only the name
  // check above applies to it.
  if (stat(resolved.value().c_str(), &st) == 0 && IsStoreId(st, folder.value()))
    return output.string() + " is another name of a stored file of " + dataFolder.string() + kLoss;
  std::error_code ec;
  if (fs::is_directory(resolved.value(), ec)) return output.string() + " is a folder, not a file";
  return std::nullopt;
}

bool IsStoreFile(int fd, const fs::path& dataFolder) {
  struct stat st {};
  // A terminal or a pipe cannot be a store file, so only regular files go on to the comparison.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const eg::Result<fs::path> folder = Resolve(dataFolder);
  return folder && IsStoreId(st, folder.value());
}

std::optional<std::string> StreamRefusal(const fs::path& dataFolder) {
  constexpr const char* kStoreStream =
      " is a stored file of the game; writing there would destroy the player's progress";
  if (IsStoreFile(STDERR_FILENO, dataFolder)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      // Descriptor 2 itself is replaced, so later writes to standard error go to /dev/null. dup2
      // does not pass on O_CLOEXEC, so it stays open across an exec.
      dup2(null, STDERR_FILENO);
      close(null);
    }
    return std::string("standard error") + kStoreStream;
  }
  if (IsStoreFile(STDOUT_FILENO, dataFolder)) return std::string("standard output") + kStoreStream;
  return std::nullopt;
}

std::optional<std::string> Check(AppOptions& options, const fs::path& dataFolder) {
  for (const auto& [flag, path] : options.Outputs()) {
    // An empty path counts as an output that was not asked for, so the empty-name refusal is not
    // reached from here.
    if (path->empty()) continue;
    if (auto refusal = Refusal(*path, dataFolder)) return std::string(flag) + ": " + *refusal;
    *path = Resolve(*path).value().string();
  }
  return std::nullopt;
}

}  // namespace OutputPaths
