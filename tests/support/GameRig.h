#pragma once
// The game scene for tests, built by the content's own builders: every template, layer, sound,
// screen and controller of the real game, with small overrides on top. Sounds are recorded,
// the trace is kept, and a content error (an unknown template, sound, clip, layer, element)
// fails the test that meets it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/LevelController.h"
#include "content/GameScene.h"
#include "engine/AudioSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "screens/UIController.h"
#include "support/ContentErrors.h"
#include "support/SceneRig.h"

struct GameRig : SceneRig {
  /// What a rig may change before the scene starts: templates (see Amend) and the fields of
  /// the start-up objects. Runs after every Awake, before any Start.
  using Setup = std::function<void(GameRig&)>;

  /// `templates` may replace real templates (by Register) once every object is built and
  /// before anything wakes, so even the ones the builders register themselves.
  explicit GameRig(uint32_t seed = 1, const Setup& setup = {}, const Setup& templates = {})
      : SceneRig(seed) {
    eg::LogSinks::SetEcho(false);
    scene.AddSystem<eg::AudioSystem>(std::make_unique<eg::RecordingAudioBackend>());
    scene.trace.SetSink([this](const eg::Trace::Json& r) {
      trace.push_back(r);
      if (std::string e = content_errors::InRecord(r); !e.empty())
        contentErrors.push_back(std::move(e));
    });
    content::RegisterGameTemplates(scene, EG_ASSET_DIR);
    scene.Build([this, &templates](eg::Scene& s) {
      content::GameSceneParts parts = content::AddGameObjects(s, EG_ASSET_DIR);
      gc = &parts.game;
      lc = &parts.level;
      ui = &parts.screens;
      if (templates) templates(*this);
    });
    if (setup) setup(*this);
  }
  ~GameRig() {
    scene.trace.SetSink({});  // the scene outlives this rig's members
    for (const std::string& e : contentErrors) ADD_FAILURE() << "content error: " << e;
  }

  GameController* gc = nullptr;
  LevelController* lc = nullptr;
  UIController* ui = nullptr;
  /// Every content error met so far; kept when a test clears `trace`.
  std::vector<std::string> contentErrors;

  /// Wraps template `name`: the real builder, then `tweak` on the fresh copy.
  void Amend(const std::string& name, std::function<void(eg::GameObject&)> tweak) {
    const eg::TemplateRegistry::Builder* real = scene.templates.Find(name);
    ASSERT_NE(real, nullptr) << "no template " << name << " to amend";
    scene.templates.Register(name, [real = *real, tweak = std::move(tweak)](eg::GameObject& go) {
      real(go);
      tweak(go);
    });
  }

  // ---- Running --------------------------------------------------------------------------------

  /// Frames of 1/60 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(eg::Scene::kHeadlessFrame);
  }
  /// Frames that each hold exactly one physics step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) scene.Frame(0.02);  // the double, or steps drift
  }
  void RunFor(double seconds) { scene.RunFor(seconds); }
  /// Starts level `n` as its level button does and runs until the player's tank is in control.
  void PlayLevel(int n) {
    ui->SetLevelIndex(n);
    ui->PlayLevel();
    RunFor(2.5);
  }

  // ---- What happened --------------------------------------------------------------------------

  /// A field of every trace record of `kind`, in order ("sound.play"/"name", "log"/"text").
  [[nodiscard]] std::vector<std::string> Traced(const std::string& kind,
                                                const std::string& field = "name") const {
    std::vector<std::string> out;
    for (const auto& r : trace)
      if (r["kind"] == kind)
        out.push_back(r[field].is_string() ? r[field].get<std::string>() : r[field].dump());
    return out;
  }
  [[nodiscard]] std::vector<std::string> Sounds() const { return Traced("sound.play"); }
  [[nodiscard]] std::vector<std::string> Logs() const { return Traced("log", "text"); }
  [[nodiscard]] int CountSound(const std::string& name) const { return Count(Sounds(), name); }
  [[nodiscard]] int CountLog(const std::string& line) const { return Count(Logs(), line); }
  /// Live objects of that name anywhere in the scene, active or not, in scene order.
  [[nodiscard]] std::vector<eg::GameObject*> Named(const std::string& name) const {
    std::vector<eg::GameObject*> out;
    std::vector<eg::Transform*> open(scene.roots().rbegin(), scene.roots().rend());
    while (!open.empty()) {
      eg::Transform* t = open.back();
      open.pop_back();
      if (t->gameObject().name == name && !t->gameObject().destroying())
        out.push_back(&t->gameObject());
      open.insert(open.end(), t->children().rbegin(), t->children().rend());
    }
    return out;
  }
  [[nodiscard]] int CountNamed(const std::string& name) const {
    return static_cast<int>(Named(name).size());
  }

 private:
  static int Count(const std::vector<std::string>& all, const std::string& one) {
    return static_cast<int>(std::count(all.begin(), all.end(), one));
  }
};
