#pragma once
// The last windowed sessions, each recorded as a replay into <data folder>/replays/, so a
// player who saw something go wrong has a file to attach: at most kCount files and kBytes
// together (the current session counted), the oldest removed first. Files are named by the time
// they began, so the newest sorts last.

#include <cstdint>
#include <filesystem>
#include <optional>

class KeptSessions {
 public:
  static constexpr int kCount = 10;
  static constexpr uint64_t kBytes = 20ull * 1024 * 1024;

  /// The sessions of `dataFolder`, within `count` files and `bytes` together.
  explicit KeptSessions(std::filesystem::path dataFolder, int count = kCount,
                        uint64_t bytes = kBytes)
      : folder_(std::move(dataFolder) / "replays"), count_(count), bytes_(bytes) {}

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
  /// Makes room for one more session and names its new, empty file; nullopt (with a line on
  /// standard error) when the folder cannot be written.
  [[nodiscard]] std::optional<std::filesystem::path> Begin();
  /// Whether `current`, now `written` bytes long, may grow by `adding`: removes the oldest
  /// other sessions until it fits. False when even alone it would not.
  bool MakeRoom(const std::filesystem::path& current, uint64_t written, uint64_t adding);
  /// The newest kept session; nullopt when there is none.
  [[nodiscard]] std::optional<std::filesystem::path> Newest() const;

 private:
  /// Removes the oldest sessions other than `keep` until at most `count` others remain and
  /// they hold at most `bytes`.
  void Prune(const std::filesystem::path& keep, int count, uint64_t bytes);

  std::filesystem::path folder_;
  int count_;
  uint64_t bytes_;
};
