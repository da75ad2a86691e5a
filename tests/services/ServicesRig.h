#pragma once
// The real game scene with its services for the service tests: settings and the local
// backends' files in a temporary folder, the UI event system so presses go through the real
// hit test, and what happened kept from the trace and the log.

#include <functional>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/UiEventSystem.h"
#include "support/SceneRig.h"

struct ServicesRig : SceneRig {
  /// `before` runs before the scene is built (it may install service clients of its own),
  /// `extra` inside the build, after the game's own objects.
  explicit ServicesRig(const std::function<void(eg::Scene&)>& before = {},
                       const std::function<void(eg::Scene&)>& extra = {}) {
    ui = &scene.AddSystem<eg::UiEventSystem>(scene);
    if (before) before(scene);
    scene.Build([&extra](eg::Scene& s) {
      content::BuildGameScene(s, EG_ASSET_DIR);
      if (extra) extra(s);
    });
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(eg::Scene::kHeadlessFrame);
  }
  void Seconds(double s) { scene.RunFor(s); }

  /// The centre of a widget in canvas units; fails the test when it is not there.
  eg::Vector2 Centre(const std::string& widget) {
    eg::GameObject* go = FindAny(widget);
    auto* rect = go ? go->GetComponent<eg::RectTransform>() : nullptr;
    if (!rect) {
      ADD_FAILURE() << "no widget " << widget;
      return {};
    }
    const eg::Rect r = rect->CanvasRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  /// A tap where the widget is, through the hit test: whatever lies on top takes it.
  void Tap(const std::string& widget) {
    ui->ClickAt(Centre(widget));
    Frames(1);
  }
  /// An object by name, active or not, anywhere in the scene.
  [[nodiscard]] eg::GameObject* FindAny(const std::string& name) const {
    std::function<eg::GameObject*(const eg::Transform&)> walk = [&](const eg::Transform& t) {
      if (t.gameObject().name == name) return &t.gameObject();
      for (const eg::Transform* child : t.children())
        if (eg::GameObject* found = walk(*child)) return found;
      return static_cast<eg::GameObject*>(nullptr);
    };
    for (const eg::Transform* root : scene.roots())
      if (eg::GameObject* found = walk(*root)) return found;
    return nullptr;
  }
  [[nodiscard]] bool Shown(const std::string& name) const {
    eg::GameObject* go = FindAny(name);
    return go && go->activeInHierarchy();
  }
  [[nodiscard]] std::vector<std::string> Analytics() const {
    std::vector<std::string> events;
    for (const auto& r : trace)
      if (r["kind"] == "analytics") events.push_back(r["event"]);
    return events;
  }
  void Type(const std::string& text) {
    scene.input.text = text;
    Frames(1);
    scene.input.BeginFrame();
  }
  void PressKey(eg::Key key) {
    scene.input.SetKey(key, true);
    Frames(1);
    scene.input.BeginFrame();
    scene.input.SetKey(key, false);
    Frames(1);
    scene.input.BeginFrame();
  }

  eg::LogCapture log;
  eg::UiEventSystem* ui = nullptr;
};
