/*
 * Runs tweens on a scene object and compares the driven values with the easing curve at chosen
 * moments. Each Tween call registers work with the scene's TweenSystem and returns a handle that
 * can delay, ease, watch or kill it. The tests advance the scene, then check the value, the handle
 * and the completion count, including cases where the target or the whole scene is gone first.
 */
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/TweenSystem.h"

using eg::GameObject;
using eg::Scene;
using eg::Tween;
using eg::Vector3;

namespace {

class TweenTest : public testing::Test {
 protected:
  void SetUp() override {
    scene.Build([&](Scene& s) { object = &s.CreateObject("Plane"); });
  }
  [[nodiscard]] float X() const { return object->transform().position().x; }

  Scene scene;
  GameObject* object = nullptr;
};

TEST_F(TweenTest, OutQuadraticTimingEndsExactlyAtTheTarget) {
  int completed = 0;
  // No ease is set, so the default applies: 1 - (1 - p)^2. At 0.1 of 0.5 seconds p is 0.2, which
  // gives 0.36 of the way to 4.
  Tween t = Tween::Move(object->transform(), {4, 0, 0}, 0.5f).OnComplete([&] { ++completed; });
  struct Step {
    double seconds;  // since the start
    float x;
  };
  double at = 0;
  for (Step s : {Step{0.1, 4 * 0.36f}, Step{0.25, 3}, Step{0.45, 4 * 0.99f}}) {
    // The table counts from the start while RunFor takes a span, so only the difference is run.
    scene.RunFor(s.seconds - at);
    at = s.seconds;
    EXPECT_NEAR(X(), s.x, 1e-4f) << "at " << s.seconds;
    EXPECT_TRUE(t.IsActive());
  }
  scene.RunFor(0.5 - at);  // the 30th frame ends it
  // Compared exactly: the end must be the target itself, not a rounded curve value.
  EXPECT_EQ(X(), 4.0f);
  EXPECT_FALSE(t.IsActive());
  scene.RunFor(0.5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(scene.GetSystem<eg::TweenSystem>()->activeCount(), 0u);
}

TEST_F(TweenTest, ScaledTimeFreezesAndDelaysTheStart) {
  Tween::MoveLocalX(object->transform(), 4, 0.5f).SetDelay(0.5f);
  scene.RunFor(0.25);
  // Moved during the delay: the tween starts from where the object is when it starts.
  object->transform().SetLocalPosition({2, 1, 0});
  scene.RunFor(0.25);
  EXPECT_EQ(X(), 2);
  scene.RunFor(0.25);
  // Half of the duration after the delay gives 0.75 of the way from 2 to 4, so 3.5.
  EXPECT_NEAR(X(), 2 + 2 * 0.75f, 1e-4f);
  EXPECT_EQ(object->transform().localPosition().y, 1);  // only x is driven

  scene.time.timeScale = 0;
  scene.RunFor(2);
  EXPECT_NEAR(X(), 3.5f, 1e-4f);
  scene.time.timeScale = 1;
  scene.RunFor(0.25);
  EXPECT_EQ(X(), 4.0f);
}

TEST_F(TweenTest, ADestroyedTargetEndsTheTweenSilently) {
  int completed = 0;
  Tween t = Tween::Scale(object->transform(), 3, 1).OnComplete([&] { ++completed; });
  auto& sprite = object->AddComponent<eg::SpriteRenderer>("airplane");
  // Targets a component where the first tween targets the transform; both must end when their
  // object goes.
  Tween fade = Tween::Fade(sprite, 0, 1).OnComplete([&] { ++completed; });
  scene.RunFor(0.5);
  scene.Destroy(object);
  scene.RunFor(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(scene.GetSystem<eg::TweenSystem>()->activeCount(), 0u);
  t.Kill(true);  // a handle to a finished tween is harmless
}

TEST_F(TweenTest, KillStopsOrCompletesAndHandlesOutliveTheScene) {
  int completed = 0;
  auto& image = object->AddComponent<eg::Image>();
  Tween tint = Tween::Tint(image, {0.4f, 0.4f, 0.4f, 1}, 0.3f).OnComplete([&] { ++completed; });
  // Shares the alpha channel with the tint, so killing it must leave alpha free for the tint's end
  // value.
  Tween fade = Tween::Fade(image, 0, 0.5f);
  scene.RunFor(0.1);
  EXPECT_LT(image.color.a, 1);
  fade.Kill();
  tint.Kill(true);  // all four channels, alpha included, land on the tint
  EXPECT_EQ(image.color, (eg::Color{0.4f, 0.4f, 0.4f, 1}));
  EXPECT_EQ(completed, 1);
  scene.RunFor(0.5);
  EXPECT_EQ(image.color.a, 1);  // the killed fade stays stopped

  Tween dangling;
  {
    Scene other;
    GameObject* go = nullptr;
    other.Build([&](Scene& s) { go = &s.CreateObject("X"); });
    // The handle is kept past the closing brace, where the scene that runs the tween is destroyed.
    dangling = Tween::MoveLocalY(go->transform(), 1, 1);
    EXPECT_TRUE(dangling.IsActive());
  }
  EXPECT_FALSE(dangling.IsActive());
  dangling.SetDelay(1).Kill();
}

TEST_F(TweenTest, SeveralTweensOnOneObjectDriveTheirOwnChannels) {
  auto& rect = object->AddComponent<eg::RectTransform>();
  object->transform().SetLocalScale({0, 0, 1});
  Tween::MoveAnchoredY(rect, -74, 0.5f);
  Tween::ScaleX(object->transform(), 1, 0.8f);
  // A linear ease on y only. At half time y is 0.5 while x, on the default curve, is already at
  // 0.75.
  Tween::ScaleY(object->transform(), 1, 0.8f).SetEase([](float p) { return p; });
  scene.RunFor(0.4);
  EXPECT_NEAR(object->transform().localScale().y, 0.5f, 1e-4f);
  EXPECT_NEAR(object->transform().localScale().x, 0.75f, 1e-4f);
  scene.RunFor(0.4);
  EXPECT_EQ(rect.anchoredPosition(), eg::Vector2(0, -74));
  EXPECT_EQ(object->transform().localScale(), Vector3(1, 1, 1));
}

// A panel slide and a wait of the same length started together: when the wait ends and stops
// time, the slide has arrived.
TEST_F(TweenTest, ATweenStartedInAFrameEndsWithAWaitOfTheSameLength) {
  struct Pauser : eg::Behaviour {
    bool clicked = false;
    void Update() override {
      // Only the first Update starts the slide and the wait; later frames must not restart them.
      if (clicked) return;
      clicked = true;
      Tween::MoveLocalY(transform(), 21, 0.5f);
      StartCoroutine(WaitForPause());
    }
    eg::Routine WaitForPause() {
      co_await eg::Wait{0.5f};
      scene().time.timeScale = 0;
    }
  };
  object->transform().SetLocalPosition({0, 601, 0});
  object->AddComponent<Pauser>();
  scene.Frame(Scene::kHeadlessFrame);  // the click
  // The frame that starts the slide does not move it yet, so the full 30 frames still lie ahead:
  // 29 in the loop and the one that ends it.
  EXPECT_EQ(object->transform().localPosition().y, 601);
  for (int frame = 0; frame < 29; ++frame) scene.Frame(Scene::kHeadlessFrame);
  EXPECT_GT(object->transform().localPosition().y, 21);
  EXPECT_EQ(scene.time.timeScale, 1);
  scene.Frame(Scene::kHeadlessFrame);
  EXPECT_EQ(scene.time.timeScale, 0);
  // The wait sets the time scale to 0 in this same frame, and the slide must still land exactly.
  EXPECT_EQ(object->transform().localPosition().y, 21);
}

}  // namespace
