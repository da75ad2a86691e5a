#pragma once
// One run of the game: opens the stored settings, builds the scene, runs it in a window or
// headless (or, with no display, the headless demo), and reports.

#include <filesystem>
#include <optional>

#include "app/AppOptions.h"
#include "app/KeptSessions.h"
#include "app/Recorder.h"
#include "app/ReplayPlayer.h"
#include "app/ScriptPlayer.h"
#include "app/WindowedLoop.h"

namespace eg {
class Scene;
class SettingsTable;
}  // namespace eg

class GameApp {
 public:
  explicit GameApp(AppOptions options) : options_(std::move(options)) {}

  /// Returns the process exit code.
  int Run();

  /// Headless runs without a limit stop after this long (a script's runs, a second after its
  /// last input when that is later).
  static constexpr double kDefaultHeadlessSeconds = 5.0;

 private:
  /// Reads the script; false (with a message) when it cannot be used.
  bool LoadScript();
  /// Reads the replay and takes its start for the options'; false (with a message) when it
  /// cannot be played.
  bool LoadReplay();
  /// A replay's own data folder, holding the recorded run's stored values at start.
  bool MakeReplayFolder();
  /// Starts the recording (--record, or a windowed session kept for later) from the stored
  /// values the run reads at start; false (with a message) when --record cannot be written.
  bool StartRecording(const eg::SettingsTable& settings, uint32_t seed);
  /// Writes the recording's header once the scene is built, with the game services' profile
  /// and boards as its store opened them.
  void WriteRecordingHeader(eg::Scene& scene);
  /// Without a display a window cannot open: says so, and turns a bare launch into the demo.
  void FallBackWithoutDisplay();
  /// Builds the scene and runs it; returns the exit code.
  int RunScene();
  /// The game scene on `settings`, with the bot and the level launcher the options ask for.
  void BuildScene(eg::Scene& scene, eg::SettingsTable& settings);
  [[nodiscard]] std::filesystem::path DataFolder() const;
  [[nodiscard]] long HeadlessFrames() const;
  void RunHeadless(eg::Scene& scene, long frames);
  [[nodiscard]] WindowedEnd RunWindowed(eg::Scene& scene);

  AppOptions options_;
  /// SDL's video while a window is to open.
  std::optional<DisplayCheck> display_;
  /// The folder of the level maps.
  std::filesystem::path assets_;
  std::optional<ScriptPlayer> script_;
  std::optional<ReplayPlayer> replay_;
  std::filesystem::path replayFile_;
  std::optional<Recorder> recorder_;
  /// The header StartRecording began, written by WriteRecordingHeader.
  ReplayHeader recordingHeader_;
  /// Where a windowed session without --record keeps itself.
  std::optional<KeptSessions> kept_;
  std::filesystem::path keptFile_;
  /// A replay's settings folder, removed when the run ends.
  std::filesystem::path replayData_;
  bool demo_ = false;
  /// The demo's own settings folder, removed when the run ends.
  std::filesystem::path demoData_;
};
