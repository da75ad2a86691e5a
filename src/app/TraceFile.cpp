#include "app/TraceFile.h"

#include "engine/JsonText.h"
#include "engine/OutputFile.h"

TraceFile::TraceFile(const std::filesystem::path& path) : out_(eg::OpenOutputFile(path)) {}

TraceFile::~TraceFile() {
  Detach();
}

void TraceFile::Attach(eg::Trace& trace) {
  trace_ = &trace;
  // Each record reaches the file at once, so a run can be watched (or killed) mid-way.
  trace.SetSink([this](const eg::Trace::Json& record) {
    const std::string line = eg::JsonText(record) + '\n';
    if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fflush(out_) != 0)
      failed_ = true;
  });
}

bool TraceFile::Detach() {
  if (trace_) trace_->SetSink(nullptr);
  trace_ = nullptr;
  if (!out_) return false;
  if (std::fclose(out_) != 0) failed_ = true;
  out_ = nullptr;
  return !failed_;
}
