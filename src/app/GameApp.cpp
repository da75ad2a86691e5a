#include "app/GameApp.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>

#include "app/AssetFolder.h"
#include "app/LevelLauncher.h"
#include "app/OutputPaths.h"
#include "app/TraceFile.h"
#include "app/WindowedLoop.h"
#include "combat/AutoPilot.h"
#include "combat/CampaignPilot.h"
#include "content/GameScene.h"
#include "content/GameStateDump.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlPaths.h"
#include "platform/sdl/SdlRumbleVibrator.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "services/AnalyticsSummary.h"

std::filesystem::path GameApp::DataFolder() const {
  if (!options_.dataDir.empty()) return options_.dataDir;
  std::filesystem::path folder = UserDataFolder();
  return folder.empty() ? std::filesystem::path("eagleguard-data") : folder;
}

long GameApp::HeadlessFrames() const {
  if (options_.frames) return *options_.frames;
  double seconds = options_.seconds.value_or(kDefaultHeadlessSeconds);
  return std::lround(seconds / eg::Scene::kHeadlessFrame);
}

int GameApp::Run() {
  if (options_.analytics) return PrintAnalyticsSummary(DataFolder(), std::cout, std::cerr);
  const eg::Result<std::filesystem::path> assets = AssetFolder::Locate(options_.assetDir);
  if (!assets) {
    std::cerr << "eagleguard: " << assets.error() << '\n';
    return 2;
  }
  if (auto refusal = OutputPaths::Check(options_, DataFolder() / "settings.db")) {
    std::cerr << "eagleguard: " << *refusal << '\n';
    return 2;
  }
  std::optional<TraceFile> trace;
  if (!options_.tracePath.empty()) {
    trace.emplace(options_.tracePath);
    if (!trace->ok()) {
      std::cerr << "eagleguard: cannot write the trace file " << options_.tracePath << '\n';
      return 2;
    }
  }

  uint32_t seed = options_.seed.value_or(
      options_.headless
          ? 1u
          : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  eg::Scene scene(seed);
  if (trace) trace->Attach(scene.trace);
  eg::SettingsTable settings(DataFolder());
  if (settings.heldByAnotherCopy()) {
    std::cerr << "eagleguard: another copy of the game is using " << DataFolder().string()
              << "; not starting a second one on it\n";
    return 2;
  }
  scene.SetSettings(&settings);
  // Headless runs record what would be heard; a window plays it.
  scene.AddSystem<eg::AudioSystem>(options_.headless ? nullptr : SdlAudioBackend::Open());
  if (!options_.headless) scene.AddSystem<SdlRumbleVibrator>();
  if (!options_.headless) scene.AddSystem<SdlUrlOpener>();
  scene.Build([&](eg::Scene& s) { BuildGameScene(s, assets.value()); });
  if (options_.autoplay) scene.CreateObject("AutoPilot").AddComponent<AutoPilot>();
  if (options_.campaign) scene.CreateObject("CampaignPilot").AddComponent<CampaignPilot>();
  // Without --level the game opens on the title; a campaign goes on from where it got to.
  std::optional<int> level = options_.level;
  if (!level && options_.campaign) level = CampaignPilot::HighestReachedLevel();
  if (level) scene.CreateObject("LevelLauncher").AddComponent<LevelLauncher>(*level);

  bool drawnHeadless = options_.headless;
  if (options_.headless) {
    RunHeadless(scene, HeadlessFrames());
  } else if (!RunWindowed(scene)) {
    eg::Log("No display: running headless for 5 seconds instead");
    RunHeadless(scene, std::lround(kDefaultHeadlessSeconds / eg::Scene::kHeadlessFrame));
    drawnHeadless = true;
  }
  int status = 0;
  if (drawnHeadless && !options_.screenshotPath.empty() &&
      !SaveSceneScreenshot(scene, options_.screenshotPath, 1280, 720)) {
    std::cerr << "eagleguard: cannot write the screenshot " << options_.screenshotPath << '\n';
    status = 1;
  }

  if (options_.printState) {
    std::fflush(stdout);
    std::cout << DumpGameState(scene).dump() << std::endl;
    if (!std::cout) {
      std::cerr << "eagleguard: cannot write the state to standard output\n";
      status = 1;
    }
  }
  if (trace && !trace->Detach()) {
    std::cerr << "eagleguard: cannot write the trace file " << options_.tracePath << '\n';
    status = 1;
  }
  return status;
}

void GameApp::RunHeadless(eg::Scene& scene, long frames) {
  for (long i = 0; i < frames; ++i) scene.Frame(eg::Scene::kHeadlessFrame);
}

bool GameApp::RunWindowed(eg::Scene& scene) {
  WindowedLoopOptions loop;
  loop.frameLimit = options_.frames;
  if (options_.seconds) loop.frameLimit = HeadlessFrames();
  loop.screenshot = options_.screenshotPath;
  return RunWindowedLoop(scene, loop);
}
