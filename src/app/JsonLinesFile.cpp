/*
 * Loads a size-bounded text file and walks it line by line, reporting the first problem as a
 * message. Read opens the file first and measures the open descriptor, so the file that was
 * checked is the one that is read. ForEachLine does the numbering and puts the number in front of
 * the fault, whether it found the fault itself or the reader gave it.
 */
#include "app/JsonLinesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

namespace JsonLinesFile {

eg::Result<std::string> Read(const std::filesystem::path& file) {
  const std::string name = file.string();
  // Non-blocking, so a pipe with no writer does not hold the launch; only the check reads it.
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return eg::Error{"cannot read " + name + " (" + std::strerror(errno) + ")"};
  struct stat st {};
  std::string text;
  // Faults are gathered here instead of returned at once, so every path after the open reaches the
  // one close below.
  std::optional<std::string> fault;
  if (fstat(fd, &st) != 0) {
    fault = "cannot read " + name + " (" + std::strerror(errno) + ")";
  } else if (!S_ISREG(st.st_mode)) {
    fault = name + " is not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > kMaxBytes) {
    fault = name + " is longer than " + std::to_string(kMaxBytes >> 20) + " MB";
  } else {
    // One byte more than the bound, in case the file grew since it was measured.
    text.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    // read may deliver less than was asked, so this goes on until the buffer is full or n is 0 at
    // the end of the file.
    while (got < text.size()) {
      const ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fault = "cannot read " + name + " (" + std::strerror(errno) + ")";
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got);
    // A file measured at exactly 64 MB gets a buffer one byte larger, and only growth since then
    // can fill that byte.
    if (got > kMaxBytes)
      fault = name + " is longer than " + std::to_string(kMaxBytes >> 20) + " MB";
  }
  close(fd);
  if (fault) return eg::Error{*fault};
  return text;
}

std::optional<std::string> ForEachLine(std::string_view text, const LineReader& read) {
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // After a last line without a newline this is text.size() + 1, which ends the loop.
    start = end + 1;
    // Blank lines are counted too, so the numbers match the file as written.
    ++number;
    std::optional<std::string> fault;
    if (line.size() > kMaxLineBytes)
      fault = "longer than " + std::to_string(kMaxLineBytes >> 10) + " KB";
    else if (line.find('\0') != std::string_view::npos)
      fault = "holds a NUL byte";
    else if (line.find_first_not_of(" \t\r") != std::string_view::npos)
      fault = read(line, number);
    if (fault) return "line " + std::to_string(number) + ": " + *fault;
  }
  return std::nullopt;
}

bool IsFiniteNumber(const nlohmann::json& j) {
  // The type is tested first because get<double> throws on a string or an object.
  return j.is_number() && std::isfinite(j.get<double>());
}

bool FitsFloat(const nlohmann::json& j) {
  // 1e39 is a finite double but above the largest float, about 3.4e38, so it is refused.
  return IsFiniteNumber(j) && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

}  // namespace JsonLinesFile
