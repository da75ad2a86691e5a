/*
 * Log and Warn feed one writer, which echoes the line to standard error as the hub's flags allow,
 * then hands it to the registered sinks. The hub holds all shared state and has no lock.
 * LogCapture is itself a sink, copying lines from construction to destruction.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace eg {
namespace {

struct Hub {
  std::map<int, LogSinks::Sink> sinks;
  int nextId = 1;
  bool echo = true;
  bool verbose = false;
};

Hub& hub() {
  static Hub h;
  return h;
}

void Write(std::string_view text, bool warning) {
  Hub& h = hub();
  if (h.echo && (warning || h.verbose)) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  // A sink may remove itself while it runs, so walk a copy of the ids.
  std::vector<int> ids;
  for (auto& [id, sink] : h.sinks) ids.push_back(id);
  for (int id : ids) {
    // An id removed by an earlier sink is not found and is skipped; a sink added meanwhile waits
    // for the next line.
    auto it = h.sinks.find(id);
    if (it != h.sinks.end()) it->second(text);
  }
}

}  // namespace

void Log(std::string_view text) {
  Write(text, false);
}

void Warn(std::string_view text) {
  Write(text, true);
}

int LogSinks::Add(Sink sink) {
  Hub& h = hub();
  h.sinks.emplace(h.nextId, std::move(sink));
  return h.nextId++;
}

void LogSinks::Remove(int id) {
  hub().sinks.erase(id);
}

void LogSinks::SetEcho(bool echo) {
  hub().echo = echo;
}

void LogSinks::SetVerbose(bool verbose) {
  hub().verbose = verbose;
}

LogCapture::LogCapture()
    : id_(LogSinks::Add([this](std::string_view t) { lines_.emplace_back(t); })) {}

LogCapture::~LogCapture() {
  LogSinks::Remove(id_);
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

// Matches whole lines equal to `text`, not lines that merely contain it.
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), text));
}

}  // namespace eg
