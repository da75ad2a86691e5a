#pragma once
// The console log. Every line of the game goes through Log() or Warn(); sinks (the headless
// trace, tests) see each line as it is written. Standard error carries only the warnings, unless
// the run asks for every line (--verbose).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eg {

/// Writes one console line: what the game tells as it goes. Sinks see it; standard error only
/// when verbose.
void Log(std::string_view text);
/// Writes one line about something that went wrong: a refusal, a failure, a fallback. Sinks see
/// it as they see Log lines; standard error always, unless echo is off.
void Warn(std::string_view text);

/// Receivers of log lines. Main thread only.
class LogSinks {
 public:
  using Sink = std::function<void(std::string_view)>;
  /// Adds a receiver; returns an id for Remove.
  static int Add(Sink sink);
  static void Remove(int id);
  /// Whether lines are also printed to standard error (on by default); standard output is
  /// left to what a caller reads, such as the state.
  static void SetEcho(bool echo);
  /// Whether the echo covers every line rather than the warnings alone (off by default).
  static void SetVerbose(bool verbose);
};

/// Collects log lines while it lives; for tests and tools.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
  [[nodiscard]] bool Contains(std::string_view text) const;
  [[nodiscard]] int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace eg
