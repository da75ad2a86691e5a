/*
 * Plays an already built scene at the fixed headless step, polling the game's shared controllers
 * after each frame until the level is decided, time runs out or a stop signal arrives.
 */
#include "app/HeadlessDemo.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/StopSignals.h"
#include "battlefield/LevelController.h"
#include "engine/Scene.h"
#include "engine/UIElementManager.h"
#include "game/GameController.h"

std::filesystem::path HeadlessDemo::MakeFolder(const std::string& purpose) {
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) return {};
  // mkdtemp replaces the six X's in place, so the pattern must be a writable string; afterwards it
  // holds the real folder name.
  std::string pattern = (temp / ("eagleguard-" + purpose + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Defeat is tested first, so it wins if the "Total" element is visible as well.
std::string HeadlessDemo::Outcome() const {
  const GameController* gc = GameController::instance;
  if (gc && gc->stateGame == GameController::state::GAMEOVER) return "lost";
  auto* elements = scene_.GetSystem<eg::UIElementManager>();
  if (elements && elements->IsVisible("Total")) return "won";
  return "unfinished";
}

void HeadlessDemo::Progress() const {
  const GameController* gc = GameController::instance;
  const LevelController* lc = LevelController::instance;
  char line[160];
  std::snprintf(line, sizeof line, "demo %5.0f s  score %5d  lives %d  enemies left %2d",
                scene_.time.unscaledTime, gc ? gc->score : 0, gc ? gc->playerLifeCount : 0,
                lc ? lc->allEnemyInLevel : 0);
  out_ << line << std::endl;
}

std::string HeadlessDemo::Run() {
  const long perLine = std::lround(kProgressSeconds / eg::Scene::kHeadlessFrame);
  const long maxFrames = std::lround(kMaxSeconds / eg::Scene::kHeadlessFrame);
  long frame = 0;
  for (; frame < maxFrames && Outcome() == "unfinished" && !StopSignals::Received(); ++frame) {
    scene_.Frame(eg::Scene::kHeadlessFrame);
    // One line per 600 frames, 10 s at 1/60 s; the +1 puts the first after frame 599 rather than
    // at the start.
    if ((frame + 1) % perLine == 0) Progress();
  }
  const std::string outcome = Outcome();
  // These extra seconds are not added to `frame`, so the time reported below is that of the battle
  // alone.
  if (outcome != "unfinished" && !StopSignals::Received()) scene_.RunFor(kTallySeconds);
  const GameController* gc = GameController::instance;
  out_ << "demo: level 1 " << outcome << " after " << std::lround(frame * eg::Scene::kHeadlessFrame)
       << " s, score " << (gc ? gc->score : 0) << std::endl;
  return outcome;
}
