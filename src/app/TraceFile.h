#pragma once
// Writes the scene's trace to a file, one JSON record a line.

#include <filesystem>
#include <fstream>

#include "engine/Trace.h"

class TraceFile {
 public:
  /// Opens `path` for writing; ok() tells whether that worked.
  explicit TraceFile(const std::filesystem::path& path);
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  [[nodiscard]] bool ok() const { return out_.good(); }
  /// Sends the trace's records here until Detach or destruction.
  void Attach(eg::Trace& trace);
  /// Stops and flushes; false when any record could not be written.
  bool Detach();

 private:
  std::ofstream out_;
  eg::Trace* trace_ = nullptr;
};
