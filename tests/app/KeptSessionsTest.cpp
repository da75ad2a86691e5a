#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/KeptSessions.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Held {
  int files = 0;
  uint64_t bytes = 0;
};

Held Count(const fs::path& folder) {
  Held held;
  for (const auto& entry : fs::directory_iterator(folder)) {
    ++held.files;
    held.bytes += entry.file_size();
  }
  return held;
}

// Launches that each record sessions of a few sizes, some alone bigger than the room left.
TEST(KeptSessions, NeverHoldMoreThanTheirBoundsAndDropTheOldestFirst) {
  TempDir dir;
  constexpr int kCount = 4;
  constexpr uint64_t kBytes = 1000;
  fs::path previous;
  for (int launch = 0; launch < 30; ++launch) {
    KeptSessions kept(dir.path(), kCount, kBytes);
    const auto file = kept.Begin();
    ASSERT_TRUE(file);
    EXPECT_LE(Count(kept.folder()).files, kCount);
    // Written in pieces as the recorder does, each piece asking for room first.
    const uint64_t piece = 40 + 13 * (launch % 7);
    uint64_t written = 0;
    std::ofstream out(*file, std::ios::binary);
    while (written < 600 && kept.MakeRoom(*file, written, piece)) {
      out << std::string(piece, 'x') << std::flush;
      written += piece;
      const Held held = Count(kept.folder());
      EXPECT_LE(held.files, kCount);
      EXPECT_LE(held.bytes, kBytes);
    }
    EXPECT_EQ(*kept.Newest(), *file);
    if (!previous.empty()) {
      EXPECT_LT(previous.filename(), file->filename());
    }
    previous = *file;
  }
  // The one that would not fit even alone is refused.
  KeptSessions kept(dir.path(), kCount, kBytes);
  const auto file = kept.Begin();
  EXPECT_FALSE(kept.MakeRoom(*file, 990, 20));
  EXPECT_FALSE(KeptSessions(dir.path() / "none").Newest());
}

}  // namespace
