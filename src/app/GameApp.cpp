/*
 * Carries one run from parsed options to an exit code. Run checks output, finds the assets, loads
 * the script and the replay, settles whether there is a display, and hands over to RunScene, which
 * builds the scene, plays it and writes what was asked for. The steps share options_ and change it
 * on the way: a replay overwrites the start values and a missing display turns on headless, so
 * both come before the scene is built. DataFolder depends on the same state and can name another
 * folder later in the run. The headless and windowed loops call the recorder, script and replay
 * around each frame.
 */
#include "app/GameApp.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/AssetFolder.h"
#include "app/HeadlessDemo.h"
#include "app/JsonLinesFile.h"
#include "app/LevelLauncher.h"
#include "app/OutputPaths.h"
#include "app/ReplayStores.h"
#include "app/StopSignals.h"
#include "app/TraceFile.h"
#include "app/WindowedLoop.h"
#include "app/WindowedReplay.h"
#include "assets/ArtAtlas.h"
#include "bot/AutoPilot.h"
#include "bot/CampaignPilot.h"
#include "content/GameScene.h"
#include "content/GameStateDump.h"
#include "engine/AudioSystem.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "game/GameController.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlPaths.h"
#include "platform/sdl/SdlRumbleVibrator.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "services/AnalyticsSummary.h"
#include "services/LocalGameServices.h"

// The first folder set wins: the replay's, then --data-dir, then the demo's, then the platform's.
// The answer moves during a run: it is the player's folder until MakeReplayFolder sets
// replayData_, and the replay's own after that. Callers that need the player's stores must ask
// before then.
std::filesystem::path GameApp::DataFolder() const {
  if (!replayData_.empty()) return replayData_;
  if (!options_.dataDir.empty()) return options_.dataDir;
  if (!demoData_.empty()) return demoData_;
  std::filesystem::path folder = eg::sdl::UserDataFolder();
  return folder.empty() ? std::filesystem::path("eagleguard-data") : folder;
}

long GameApp::HeadlessFrames() const {
  // An explicit frame count beats everything, and a replay's own length gives way only to
  // --seconds.
  if (options_.frames) return *options_.frames;
  if (replay_ && !options_.seconds) return replay_->frames();
  // With no --seconds a script stretches the default but never shortens it: a last input at 7.5 s
  // gives 8.5 s, one at 2 s still gives 5 s.
  double seconds =
      options_.seconds.value_or(script_ ? std::max(kDefaultHeadlessSeconds, script_->lastTime() + 1)
                                        : kDefaultHeadlessSeconds);
  // Rounded, not truncated, because 1/60 has no exact binary form and a quotient just under a
  // whole number would lose a frame. 8.5 s comes to 510 frames.
  return std::lround(seconds / eg::Scene::kHeadlessFrame);
}

// No script asked for counts as success, and script_ stays empty; the frame loops test for that.
bool GameApp::LoadScript() {
  if (options_.scriptPath.empty()) return true;
  const eg::Result<std::string> text = JsonLinesFile::Read(options_.scriptPath);
  if (!text) {
    std::cerr << "eagleguard: cannot use the script: " << text.error() << '\n';
    return false;
  }
  auto inputs = ReadInputScript(text.value());
  if (!inputs) {
    std::cerr << "eagleguard: bad script " << options_.scriptPath << ": " << inputs.error() << '\n';
    return false;
  }
  script_.emplace(std::move(inputs.value()));
  return true;
}

bool GameApp::LoadReplay() {
  if (options_.replayPath.empty()) return true;
  replayFile_ = options_.replayPath;
  if (options_.replayPath == "last") {
    // replayData_ is still empty here, so this looks among the player's kept sessions and not in
    // the folder the replay gets later.
    const KeptSessions kept(DataFolder());
    const std::optional<std::filesystem::path> newest = kept.Newest();
    if (!newest) {
      std::cerr << "eagleguard: no kept session in " << kept.folder().string() << " to replay\n";
      return false;
    }
    replayFile_ = *newest;
  }
  const eg::Result<std::string> text = JsonLinesFile::Read(replayFile_);
  if (!text) {
    std::cerr << "eagleguard: cannot use the replay: " << text.error() << '\n';
    return false;
  }
  auto replay = ReadReplay(text.value());
  if (!replay) {
    std::cerr << "eagleguard: bad replay " << replayFile_.string() << ": " << replay.error()
              << '\n';
    return false;
  }
  const ReplayHeader& header = replay.value().header;
  // Any difference in the version text refuses the file, older or newer alike.
  if (header.version != AppOptions::Version()) {
    std::cerr << "eagleguard: " << replayFile_.string() << " was recorded by eagleguard "
              << header.version << "; this is eagleguard " << AppOptions::Version()
              << ", which replays only its own recordings\n";
    return false;
  }
  // A cut-short recording is a warning, not a failure: the frames it does hold are played.
  if (!replay.value().complete)
    std::cerr << "eagleguard: " << replayFile_.string()
              << " stops without its end line (the run was cut short); playing its "
              << replay.value().frames << " frames\n";
  // The recording's start replaces what the command line said, even where the header has no value:
  // an absent level clears --level, and an absent player count means 1. RunScene and BuildScene
  // then read options_ as for any other run.
  options_.seed = header.seed;
  options_.size = header.size;
  options_.level = header.level;
  options_.autoplay = header.autoplay;
  options_.campaign = header.campaign;
  options_.players = header.players.value_or(1);
  // `header` refers into the value moved from here, so nothing may read it after this line.
  replay_.emplace(std::move(replay.value()));
  return true;
}

bool GameApp::MakeReplayFolder() {
  const std::filesystem::path folder = HeadlessDemo::MakeFolder("replay");
  if (folder.empty()) {
    std::cerr << "eagleguard: cannot make a folder of the replay's own\n";
    return false;
  }
  // Set before seeding, so Run removes the folder even when Seed fails. From here on DataFolder()
  // answers with it, and the settings table opens there.
  replayData_ = folder;
  return ReplayStores::Seed(folder, replay_->header());
}

// Leaves recorder_ set for --record or a windowed session to keep, and empty otherwise. Returning
// true therefore means the run may go on, not that it is being recorded.
bool GameApp::StartRecording(const eg::SettingsTable& settings, uint32_t seed) {
  ReplayHeader header;
  header.version = AppOptions::Version();
  header.seed = seed;
  header.size = options_.size;
  header.level = options_.level;
  header.autoplay = options_.autoplay;
  header.campaign = options_.campaign;
  header.players = options_.players;
  if (!options_.recordPath.empty()) {
    recorder_.emplace(options_.recordPath);
    if (!recorder_->ok()) {
      std::cerr << "eagleguard: cannot write the recording " << options_.recordPath << '\n';
      return false;
    }
  } else if (!options_.headless && !replay_ && !demo_) {
    kept_.emplace(DataFolder());
    const std::optional<std::filesystem::path> file = kept_->Begin();
    if (!file) return true;  // the game still plays; Begin said why none is kept
    keptFile_ = *file;
    // The callback reads kept_ and keptFile_ when the recorder calls it, so both must be set by
    // then and stay in place as long as recorder_ is used.
    recorder_.emplace(keptFile_, [this](uint64_t written, uint64_t adding) {
      return kept_->MakeRoom(keptFile_, written, adding);
    });
  }
  if (!recorder_) return true;
  // Read before the scene exists, so the header holds the settings as the run found them and not
  // as play changed them.
  ReplayStores::ReadSettings(settings, header);
  recordingHeader_ = std::move(header);
  return true;
}

// Must come after BuildScene, since the services are a system of the built scene, and before the
// first frame is recorded. When the scene has no LocalGameServices, a null store is passed on.
void GameApp::WriteRecordingHeader(eg::Scene& scene) {
  if (!recorder_) return;
  // The profile and boards as the game's own store opened them: the file is not read again.
  auto* services = dynamic_cast<LocalGameServices*>(scene.GetSystem<eg::GameServicesClient>());
  ReplayStores::ReadServices(services ? &services->store() : nullptr, recordingHeader_);
  recorder_->Header(recordingHeader_);
}

void GameApp::FallBackWithoutDisplay() {
  if (options_.headless) return;
  // SDL turns a stop signal into a quit for the window's loop, and takes only signals left to
  // their default: they are given back before its video starts.
  StopSignals::Release();
  display_.emplace();
  const std::optional<std::string> missing = display_->missing();
  if (!missing) return;
  // Asked before the reset below, which destroys the object that knows.
  const bool stopAsked = display_->QuitAsked();
  display_.reset();
  // The handlers must be back before the raise: under the default action SIGTERM would end the
  // process on the spot, with no clean-up and no exit code from Run.
  StopSignals::Install();
  if (stopAsked) raise(SIGTERM);  // a stop that came while SDL had the signals
  // Asked before the lines below change options_, because the answer is about what the command
  // line said.
  const bool bare = options_.BareLaunch();
  options_.headless = true;
  if (!bare) {
    std::cerr << "eagleguard: no display (" << *missing << "): running headless instead\n";
    return;
  }
  std::cerr << "eagleguard: no display (" << *missing
            << "): playing a headless demo, the bot on level 1\n";
  demo_ = true;
  options_.level = 1;
  options_.autoplay = true;
  // Settings of its own, removed when the demo ends, so a bare launch leaves nothing behind.
  if (!options_.dataDir.empty()) return;
  demoData_ = HeadlessDemo::MakeFolder();  // empty: the demo keeps to the usual folder
}

// Exit code 2 means the run was refused or could not be set up; anything that goes wrong once it
// is playing shows up as RunScene's status.
int GameApp::Run() {
  eg::LogSinks::SetVerbose(options_.verbose);
  if (auto refusal = OutputPaths::StreamRefusal(DataFolder())) {
    std::cerr << "eagleguard: " << *refusal << '\n';
    return 2;
  }
  // Handled before the assets are looked for, so the summary can be printed without any level
  // maps.
  if (options_.analytics) return PrintAnalyticsSummary(DataFolder(), std::cout, std::cerr);
  const eg::Result<std::filesystem::path> assets = AssetFolder::Locate(options_.assetDir);
  if (!assets) {
    std::cerr << "eagleguard: " << assets.error() << '\n';
    return 2;
  }
  assets_ = assets.value();
  if (options_.atlasId) content::ArtAtlas::UseFile(AssetFolder::AtlasFile(), *options_.atlasId);
  if (!LoadScript() || !LoadReplay()) return 2;
  FallBackWithoutDisplay();
  // Stands unless RunScene runs: a refused output or a failed replay folder both leave with 2.
  int status = 2;
  // Outputs are checked against the player's own stores, which a replay never opens.
  if (auto refusal = OutputPaths::Check(options_, DataFolder()))
    std::cerr << "eagleguard: " << *refusal << '\n';
  else if (!replay_ || MakeReplayFolder())
    status = RunScene();
  // By now RunScene has returned and its settings table, which had the folder open, is gone. The
  // early returns above need no clean-up, as neither folder is made before them. A failed removal
  // does not change the exit code.
  for (const std::filesystem::path& folder : {demoData_, replayData_}) {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
  return status;
}

void GameApp::BuildScene(eg::Scene& scene, eg::SettingsTable& settings) {
  // Screen and settings go in before Build, so the objects it creates start with both in place.
  scene.screen = options_.size;
  scene.SetSettings(&settings);
  // Headless runs record what would be heard; a window plays it.
  scene.AddSystem<eg::AudioSystem>(
      options_.headless ? nullptr : eg::sdl::SdlAudioBackend::OpenAfterFirstFrame());
  if (!options_.headless) scene.AddSystem<eg::sdl::SdlRumbleVibrator>();
  if (!options_.headless) scene.AddSystem<eg::sdl::SdlUrlOpener>();
  scene.Build([this](eg::Scene& s) { content::BuildGameScene(s, assets_); });
  // Only possible after Build, which is what brings the controller to life; the instance may still
  // be null.
  if (options_.players == 2 && GameController::instance)
    GameController::instance->players.Join(false);
  if (options_.autoplay) scene.CreateObject("AutoPilot").AddComponent<AutoPilot>();
  if (options_.autoplay && options_.players == 2)
    scene.CreateObject("AutoPilot2").AddComponent<AutoPilot>().player = 2;
  if (options_.campaign) scene.CreateObject("CampaignPilot").AddComponent<CampaignPilot>();
  // Without --level the game opens on the title; a campaign goes on from where it got to.
  std::optional<int> level = options_.level;
  // An explicit level wins over campaign progress: --campaign with --level 3 starts at 3.
  if (!level && options_.campaign) level = CampaignPilot::HighestReachedLevel();
  if (level) scene.CreateObject("LevelLauncher").AddComponent<LevelLauncher>(*level);
}

int GameApp::RunScene() {
  std::optional<TraceFile> trace;
  if (!options_.tracePath.empty()) {
    trace.emplace(options_.tracePath);
    if (!trace->ok()) {
      std::cerr << "eagleguard: cannot write the trace file " << options_.tracePath << '\n';
      return 2;
    }
  }

  // Headless runs default to 1 so that they repeat, while a window varies by the clock. A replay
  // has already put its recorded seed into the options.
  uint32_t seed = options_.seed.value_or(
      options_.headless
          ? 1u
          : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  // The table outlives the scene, whose teardown still reaches it; it opens once the trace
  // listens, so what it logs on opening is traced.
  std::optional<eg::SettingsTable> table;
  eg::Scene scene(seed);
  if (trace) trace->Attach(scene.trace);
  eg::SettingsTable& settings = table.emplace(DataFolder());
  if (settings.heldByAnotherCopy()) {
    std::cerr << "eagleguard: another copy of the game is using " << DataFolder().string()
              << "; not starting a second one on it\n";
    return 2;
  }
  // The order of these three calls matters: stored settings are read, then the scene is built,
  // then the header is written with what the services opened.
  if (!StartRecording(settings, seed)) return 2;
  BuildScene(scene, settings);
  WriteRecordingHeader(scene);

  // A window takes its screenshot inside its own loop; this flag marks the runs whose last frame
  // still has to be saved below.
  bool drawnHeadless = options_.headless;
  bool shotSaved = true;
  if (demo_) {
    HeadlessDemo(scene, std::cerr).Run();
  } else if (options_.headless) {
    RunHeadless(scene, HeadlessFrames());
  } else if (const WindowedEnd end = RunWindowed(scene); end == WindowedEnd::NoWindow) {
    eg::Warn("No window: running headless for 5 seconds instead");
    RunHeadless(scene, std::lround(kDefaultHeadlessSeconds / eg::Scene::kHeadlessFrame));
    drawnHeadless = true;
  } else {
    shotSaved = end != WindowedEnd::ScreenshotFailed;
  }
  // A replay ends at the screen size the recording had last.
  const eg::Screen shotSize = replay_ ? scene.screen : options_.size;
  if (drawnHeadless && !options_.screenshotPath.empty())
    shotSaved =
        SaveSceneScreenshot(scene, options_.screenshotPath, shotSize.width, shotSize.height);
  int status = 0;
  if (!options_.screenshotPath.empty()) {
    if (!shotSaved) {
      std::cerr << "eagleguard: cannot write the screenshot " << options_.screenshotPath << '\n';
      status = 1;
    } else if (demo_) {
      std::cerr << "demo: last frame saved to " << options_.screenshotPath << '\n';
    }
  }

  if (options_.printState) {
    // Text still held by C stdio goes out ahead of the JSON.
    std::fflush(stdout);
    std::cout << eg::JsonText(content::DumpGameState(scene)) << std::endl;
    // std::endl has flushed, so a write that failed, as on a full disk, shows in the stream's
    // state here.
    if (!std::cout) {
      std::cerr << "eagleguard: cannot write the state to standard output\n";
      status = 1;
    }
  }
  if (trace && !trace->Detach()) {
    std::cerr << "eagleguard: cannot write the trace file " << options_.tracePath << '\n';
    status = 1;
  }
  // Finish comes first in the condition so that a kept session is finished too; its failure is
  // passed over, and only --record turns one into an error.
  if (recorder_ && !recorder_->Finish() && !options_.recordPath.empty()) {
    std::cerr << "eagleguard: cannot write the recording " << options_.recordPath << '\n';
    status = 1;
  }
  if (replay_ && !replay_->mismatch().empty()) {
    std::cerr << "eagleguard: replay " << replayFile_.string() << ": " << replay_->mismatch()
              << '\n';
    status = 1;
  }
  const int failures =
      (script_ ? script_->failures() : 0) + (replay_ ? replay_->script().failures() : 0);
  if (failures > 0) {
    std::cerr << "eagleguard: " << failures << " scripted input(s) found no widget (see the log)\n";
    status = 1;
  }
  // Checked last, so a stop signal replaces any status set above: SIGTERM, 15, gives 143.
  if (const int signal = StopSignals::Received()) status = 128 + signal;
  return status;
}

// `frames` is an upper limit: a stop signal, a quit request or the end of the replay leaves
// earlier.
void GameApp::RunHeadless(eg::Scene& scene, long frames) {
  for (long i = 0; i < frames && !StopSignals::Received() && !scene.quitRequested &&
                   !(replay_ && replay_->finished());
       ++i) {
    // The recorder is called on both sides of the input step: here before script or replay touches
    // the input, and again once the frame's input is complete.
    if (recorder_) recorder_->BeforeInput(scene.input);
    double seconds = eg::Scene::kHeadlessFrame;
    if (replay_) {
      // The replay supplies the recorded frame's length, which need not be 1/60 s when the
      // recording came from a window.
      seconds = replay_->BeforeFrame(scene);
    } else {
      scene.input.BeginFrame();  // the edges of the last frame's keys and pointer end
      if (script_) script_->BeforeFrame(scene);
    }
    if (recorder_) recorder_->BeforeFrame(scene, seconds);
    scene.Frame(seconds);
    if (recorder_) recorder_->AfterFrame(scene);
    if (replay_ && !replay_->AfterFrame(scene)) break;
  }
}

// Hands the loop the same steps that RunHeadless takes itself, as callbacks; those not needed stay
// unset.
WindowedEnd GameApp::RunWindowed(eg::Scene& scene) {
  WindowedLoopOptions loop;
  loop.frameLimit = options_.frames;
  loop.seconds = options_.seconds;
  loop.screenshot = options_.screenshotPath;
  loop.width = options_.size.width;
  loop.height = options_.size.height;
  if (script_) loop.beforeFrame = [this](eg::Scene& s) { script_->BeforeFrame(s); };
  if (recorder_) {
    loop.beforeInput = [this](eg::Scene& s) { recorder_->BeforeInput(s.input); };
    loop.frameStarts = [this](eg::Scene& s, double seconds) { recorder_->BeforeFrame(s, seconds); };
    loop.frameEnds = [this](eg::Scene& s) {
      recorder_->AfterFrame(s);
      return true;
    };
  }
  // Declared outside the block because the loop keeps a pointer to it until RunWindowedLoop
  // returns.
  std::optional<WindowedReplay> source;
  if (replay_) {
    loop.source = &source.emplace(*replay_);
    loop.frameEnds = [this](eg::Scene& s) { return replay_->AfterFrame(s); };
  }
  return RunWindowedLoop(scene, loop);
}
