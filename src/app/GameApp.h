#pragma once
// One run of the game: opens the stored settings, builds the scene, runs it in a window or
// headless, and reports.

#include <filesystem>

#include "app/AppOptions.h"

namespace eg {
class Scene;
}

class GameApp {
 public:
  explicit GameApp(AppOptions options) : options_(std::move(options)) {}

  /// Returns the process exit code.
  int Run();

  /// Headless runs without a limit stop after this long.
  static constexpr double kDefaultHeadlessSeconds = 5.0;

 private:
  [[nodiscard]] std::filesystem::path DataFolder() const;
  [[nodiscard]] long HeadlessFrames() const;
  void RunHeadless(eg::Scene& scene, long frames);
  /// Returns false when no window could be opened.
  bool RunWindowed(eg::Scene& scene);

  AppOptions options_;
};
