/*
 * Builds CLI11 validators whose functions return an empty string to accept a value, or a message
 * quoting the text to refuse it. The number checks share one strict parser, then apply their own
 * range.
 */
#include "app/OptionChecks.h"

#include <charconv>
#include <cmath>
#include <string>

namespace OptionChecks {
namespace {

template <typename T>
bool ParseWhole(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Text left over after the number refuses it: "1.5" read as a whole number stops at the dot.
  // Empty text fails with an error.
  return error == std::errc() && stop == end;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

CLI::Validator Seconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double seconds = 0;
        // The parser reads "inf" and "nan" as doubles, so a successful parse alone is not enough.
        if (ParseWhole(text, seconds) && std::isfinite(seconds) && seconds >= 0 &&
            seconds <= kMaxSeconds)
          return "";
        return "expected a number of seconds from 0 to " +
               std::to_string(static_cast<long>(kMaxSeconds)) + ", not " + Quoted(text);
      },
      "SECONDS");
}

CLI::Validator WholeNumber(long first, long last) {
  return CLI::Validator(
      [first, last](std::string& text) -> std::string {
        long value = 0;
        if (ParseWhole(text, value) && value >= first && value <= last) return "";
        return "expected a whole number from " + std::to_string(first) + " to " +
               std::to_string(last) + ", not " + Quoted(text);
      },
      "N");
}

CLI::Validator Folder() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        return text.empty() ? "expected a folder, not an empty name" : "";
      },
      "DIR");
}

}  // namespace OptionChecks
