/*
 * Opens the descriptor with flags fopen has no portable mode for, then wraps it in a stdio stream.
 */
#include "engine/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace eg {

std::FILE* OpenOutputFile(const std::filesystem::path& file) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
  const bool kernelLink = file.string().starts_with("/proc/");
  const int fd = open(file.c_str(), kFlags | (kernelLink ? 0 : O_NOFOLLOW), 0666);
  if (fd < 0) return nullptr;
  std::FILE* out = fdopen(fd, "wb");
  // fdopen owns fd only on success.
  if (!out) close(fd);
  return out;
}

}  // namespace eg
