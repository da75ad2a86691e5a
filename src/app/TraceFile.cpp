#include "app/TraceFile.h"

TraceFile::TraceFile(const std::filesystem::path& path) : out_(path, std::ios::trunc) {}

TraceFile::~TraceFile() {
  Detach();
}

void TraceFile::Attach(eg::Trace& trace) {
  trace_ = &trace;
  // Each record reaches the file at once, so a run can be watched (or killed) mid-way.
  trace.SetSink([this](const eg::Trace::Json& record) { out_ << record.dump() << std::endl; });
}

bool TraceFile::Detach() {
  if (trace_) trace_->SetSink(nullptr);
  trace_ = nullptr;
  out_.flush();
  return out_.good();
}
