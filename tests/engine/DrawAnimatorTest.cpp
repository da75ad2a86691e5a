/*
 * Runs animation clips on a small scene with a camera and an item that has two children, and
 * checks the camera's mapping between world and screen. Triggers start clips, RunFor moves scene
 * time on, and the tests read the animated values at chosen moments. Times add up across RunFor
 * calls within a test, so changing one shifts every later expectation.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

using eg::AnimationClip;
using eg::GameObject;
using eg::Scene;
using eg::Vector3;

namespace {

class DrawAnimatorTest : public testing::Test {
 protected:
  void SetUp() override {
    auto shake = std::make_shared<AnimationClip>("Shake", 0.3f);
    // Position runs linearly between keys: at 0.05 s x is 0.1, halfway up to 0.2, and at 0.2 s it
    // is 0.1 again, halfway back.
    shake->AddPosition({{0, {0, 0, -10}}, {0.1f, {0.2f, 0, -10}}, {0.3f, {0, 0, -10}}});
    // The end-of-life blink: the child's sprite blinks and the glow goes out.
    auto end = std::make_shared<AnimationClip>("Blink", 0.2f, true);
    end->AddAlpha({{0, 1}, {0.1f, 0}, {0.2f, 1}}, "Body");
    end->AddActive({{0, true}, {0.1f, false}}, "Glow");
    end->AddSprite({{0, "crate_bomb"}, {0.1f, "bonus_glow"}}, "Body");
    scene.Build([&](Scene& s) {
      camera = &s.CreateObject("Main Camera");
      camera->transform().SetPosition({0, 0, -10});
      camera->AddComponent<eg::Camera>();
      auto& cam = camera->AddComponent<eg::Animator>();
      // No trigger is mapped for this clip, so "Shake" starts it by the clip's own name, unlike
      // "End" below, which is mapped to "Blink".
      cam.AddClip(shake);
      item = &s.CreateObject("Item");
      body = &s.CreateObject("Body", &item->transform())
                  .AddComponent<eg::SpriteRenderer>("crate_bomb");
      glow = &s.CreateObject("Glow", &item->transform());
      auto& anim = item->AddComponent<eg::Animator>();
      anim.AddClip(end);
      anim.triggers["End"] = "Blink";
    });
  }

  Scene scene;
  GameObject* camera = nullptr;
  GameObject* item = nullptr;
  GameObject* glow = nullptr;
  eg::SpriteRenderer* body = nullptr;
};

TEST_F(DrawAnimatorTest, ATriggerPlaysItsClipToTheEnd) {
  auto& anim = *camera->GetComponent<eg::Animator>();
  anim.SetTrigger("Shake");
  EXPECT_TRUE(anim.isPlaying());
  scene.RunFor(0.05);
  EXPECT_NEAR(camera->transform().localPosition().x, 0.1f, 1e-4f);
  scene.RunFor(0.15);
  EXPECT_NEAR(camera->transform().localPosition().x, 0.1f, 1e-4f);  // on the way back
  scene.time.timeScale = 0;
  // With the time scale at 0 a whole second passes without moving the clip, which still stands at
  // 0.2 s of 0.3.
  scene.RunFor(1);
  EXPECT_TRUE(anim.isPlaying());
  scene.time.timeScale = 1;
  scene.RunFor(0.1);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(camera->transform().localPosition(), Vector3(0, 0, -10));

  eg::LogCapture log;
  anim.SetTrigger("Scale");
  EXPECT_TRUE(log.Contains("Animator on \"Main Camera\": no trigger \"Scale\""));
  EXPECT_FALSE(anim.isPlaying());
}

TEST_F(DrawAnimatorTest, ALoopingClipDrivesChildrenUntilStopped) {
  auto& anim = *item->GetComponent<eg::Animator>();
  anim.SetTrigger("End");
  scene.RunFor(0.05);
  EXPECT_NEAR(body->color.a, 0.5f, 1e-4f);
  EXPECT_EQ(body->sprite, "crate_bomb");
  EXPECT_TRUE(glow->activeSelf());
  // Alpha blends, while sprite and active state switch at their key: past 0.1 s the second sprite
  // shows and the glow is off.
  scene.RunFor(0.1);  // 0.15 s
  EXPECT_NEAR(body->color.a, 0.5f, 1e-4f);
  EXPECT_EQ(body->sprite, "bonus_glow");
  EXPECT_FALSE(glow->activeSelf());
  scene.RunFor(0.1);  // 0.25 s: the second round
  EXPECT_NEAR(body->color.a, 0.5f, 1e-4f);
  EXPECT_EQ(body->sprite, "crate_bomb");
  EXPECT_TRUE(anim.isPlaying());
  anim.Stop();
  // Had the clip gone on, it would now be 0.1 s into its round with alpha 0; Stop leaves the last
  // value in place.
  scene.RunFor(0.05);
  EXPECT_NEAR(body->color.a, 0.5f, 1e-4f);
}

TEST_F(DrawAnimatorTest, CameraMapsTheWorldOntoTheScreen) {
  scene.screen = {1920, 1080};
  eg::Camera* cam = scene.FindObjectOfType<eg::Camera>();
  EXPECT_EQ(eg::Camera::main(), cam);
  // The view is 10 units high, so at 16:9 it is 160/9 wide and its top right corner lies at (80/9,
  // 5).
  EXPECT_NEAR(cam->viewSize().x, 160.0f / 9, 1e-4f);
  const Vector3 corner = cam->WorldToScreenPoint({80.0f / 9, 5, 0});
  EXPECT_NEAR(corner.x, 1920, 1e-2f);
  EXPECT_NEAR(corner.y, 1080, 1e-2f);
  // Screen z is the distance from the camera, which stands at z -10.
  EXPECT_EQ(corner.z, 10);
  // 1080 pixels over 10 units make 108 per unit, so 108 right of the centre is x = 1; depth 10
  // leads back to z 0.
  const Vector3 back = cam->ScreenToWorldPoint({960 + 108, 540, 10});
  EXPECT_NEAR(back.x, 1, 1e-4f);
  EXPECT_NEAR(back.y, 0, 1e-4f);
  EXPECT_NEAR(back.z, 0, 1e-4f);
}

}  // namespace
