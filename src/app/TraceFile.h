#pragma once
// Writes the scene's trace to a file, one JSON record a line.

#include <cstdio>
#include <filesystem>

#include "engine/Trace.h"

class TraceFile {
 public:
  /// Opens `path` for writing (see OpenOutputFile); ok() tells whether that worked.
  explicit TraceFile(const std::filesystem::path& path);
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  [[nodiscard]] bool ok() const { return out_ != nullptr && !failed_; }
  /// Sends the trace's records here until Detach or destruction.
  void Attach(eg::Trace& trace);
  /// Stops, flushes and closes; false when any record could not be written.
  bool Detach();

 private:
  std::FILE* out_ = nullptr;
  bool failed_ = false;
  eg::Trace* trace_ = nullptr;
};
