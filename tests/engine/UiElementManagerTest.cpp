/*
 * Shows and hides UI elements by name through the manager and checks the object's active state,
 * its look and the trace records. The fixture builds two inactive elements under a canvas: one
 * with no settings of its own, which scales in and out, and one whose UIElement component asks for
 * a fade. Tests call the manager, run the scene for part or all of the animation and look again.
 */
#include <gtest/gtest.h>

#include "engine/CanvasGroup.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UIElement.h"
#include "engine/UIElementManager.h"

using eg::GameObject;
using eg::Scene;
using eg::Trace;
using eg::Vector3;

namespace {

class UiElementManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    scene.trace.SetSink([this](const Trace::Json& r) {
      // Log records are left out, so the record counts in the tests do not depend on logged
      // messages.
      if (r["kind"] != "log") records.push_back(r);
    });
    scene.Build([&](Scene& s) {
      GameObject& canvas = s.CreateObject("Canvas");
      // The manager is asked for "Total" and finds the object with the "UIE - " prefix.
      total = &s.CreateObject("UIE - Total", &canvas.transform());
      // Not 1, so a show that ends at unit scale instead of the authored one is noticed.
      total->transform().SetLocalScale({1.5f, 1.5f, 1});
      total->SetActive(false);
      pause = &s.CreateObject("UIE - Pause", &canvas.transform());
      auto& look = pause->AddComponent<eg::UIElement>();
      look.show = look.hide = eg::UIElement::Animation::Fade;
      look.showDuration = look.hideDuration = 0.3f;
      pause->SetActive(false);
    });
    manager = &eg::UIElementManager::Of(scene);
  }

  Scene scene;
  std::vector<Trace::Json> records;
  GameObject* total = nullptr;
  GameObject* pause = nullptr;
  eg::UIElementManager* manager = nullptr;
};

TEST_F(UiElementManagerTest, ShowScalesInAndHideScalesOutThenDeactivates) {
  // Find does not return inactive objects, so it doubles as a check of the active state.
  EXPECT_EQ(scene.Find("UIE - Total"), nullptr);
  manager->ShowUIElement("Total", "Uncategorized");
  EXPECT_EQ(scene.Find("UIE - Total"), total);
  EXPECT_EQ(total->transform().localScale(), Vector3(0, 0, 0));
  scene.RunFor(0.25);
  EXPECT_EQ(total->transform().localScale(), Vector3(1.5f, 1.5f, 1));
  EXPECT_TRUE(manager->IsVisible("Total"));

  manager->HideUIElement("Total");
  // Visibility flips with the call, while the object stays active until the animation ends.
  EXPECT_FALSE(manager->IsVisible("Total"));
  scene.RunFor(0.1);
  EXPECT_EQ(scene.Find("UIE - Total"), total);  // still on its way out
  EXPECT_LT(total->transform().localScale().x, 1.5f);
  scene.RunFor(0.15);
  EXPECT_EQ(scene.Find("UIE - Total"), nullptr);
  // Back to its authored scale, ready for the next show.
  EXPECT_EQ(total->transform().localScale(), Vector3(1.5f, 1.5f, 1));

  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["kind"], "ui.show");
  EXPECT_EQ(records[0]["name"], "Total");
  EXPECT_EQ(records[0]["category"], "Uncategorized");
  EXPECT_EQ(records[1]["kind"], "ui.hide");
  EXPECT_EQ(records[1]["name"], "Total");
  EXPECT_FALSE(records[1].contains("category"));
}

TEST_F(UiElementManagerTest, AFadeElementTurnsBackWhenShownWhileHiding) {
  manager->ShowUIElement("Pause", "Uncategorized");
  auto* group = pause->GetComponent<eg::CanvasGroup>();
  // The fixture adds no CanvasGroup; the fade needs one, so it must exist after the show.
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 0);
  scene.RunFor(0.3);
  EXPECT_EQ(group->alpha, 1);

  manager->HideUIElement("Pause");
  scene.RunFor(0.15);
  const float halfway = group->alpha;
  EXPECT_LT(halfway, 1);
  manager->ShowUIElement("Pause", "Uncategorized");
  // Longer than the 0.15 seconds the old hide had left and the 0.3 of the new show, so either
  // would have finished.
  scene.RunFor(0.5);  // the old hide must not deactivate it
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_EQ(group->alpha, 1);
  EXPECT_TRUE(manager->IsVisible("Pause"));
}

TEST_F(UiElementManagerTest, HidingAHiddenOrUnknownElementIsHarmless) {
  eg::LogCapture log;
  manager->HideUIElement("Total");  // never shown
  EXPECT_FALSE(total->activeSelf());
  manager->ShowUIElement("Nope", "Uncategorized");
  EXPECT_TRUE(log.Contains("UIElementManager: no element \"Nope\" to show"));
  EXPECT_EQ(records.size(), 2u);  // both calls are still recorded
}

}  // namespace
