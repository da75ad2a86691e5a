#pragma once
// Writes a run as a replay (ReplayReader.h has the form): the header, then per frame what the
// input became after the platform and the script had their say, the frame's seconds where they
// change, and a state hash each second. Lines are buffered and go out once a second of the
// unscaled clock and at the end, whole lines only, so a killed run leaves a file that plays up
// to its last line.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/ReplayReader.h"
#include "engine/Input.h"

namespace eg {
class Scene;
}

class Recorder {
 public:
  /// Asked before each write with the bytes already in the file and the bytes about to go;
  /// false stops the recording there (the file stays a replay up to its last line).
  using RoomCheck = std::function<bool(uint64_t written, uint64_t adding)>;

  /// Creates (or empties) `file`; ok() tells whether it could.
  explicit Recorder(const std::filesystem::path& file, RoomCheck room = {});
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  [[nodiscard]] bool ok() const { return file_ && !failed_; }

  /// The first line; written at once, before the first frame.
  void Header(const ReplayHeader& header);
  /// Before the frame's input is gathered: keeps what the frame starts from.
  void BeforeInput(const eg::Input& input);
  /// Just before Scene::Frame(seconds): records what the frame's input and screen became.
  void BeforeFrame(const eg::Scene& scene, double seconds);
  /// After Scene::Frame: the state hash when the unscaled clock passed a whole second, then
  /// the lines buffered go out.
  void AfterFrame(const eg::Scene& scene);
  /// Writes the end line and the rest. False when some of the recording could not be written.
  bool Finish();

  /// The JSON line of a header, as Header writes it.
  [[nodiscard]] static std::string HeaderLine(const ReplayHeader& header);

 private:
  void Add(std::string line);
  void Flush();
  void RecordInput(const eg::Input& now);

  std::FILE* file_ = nullptr;
  RoomCheck room_;
  bool failed_ = false;
  bool stopped_ = false;
  uint64_t written_ = 0;
  std::string buffer_;
  long frame_ = 0;
  std::optional<double> lastSeconds_;
  /// The unscaled clock after the last frame.
  double clock_ = 0;
  /// The real clock, stalls included, after the last frame.
  double realtime_ = 0;
  eg::Screen screen_;
  /// The input the current frame started from, with the last frame's edges cleared.
  eg::Input start_;
};
