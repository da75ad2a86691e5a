// The side panels on any screen shape: each fills the space between a screen edge and the
// field, so wide phones show no gap beside the field and 4:3 tablets no panel over it; the
// controls inside scale to the panel.

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "screens/HudControls.h"
#include "screens/ScreenRig.h"

namespace {

eg::Rect CanvasRectOf(const eg::Ref<eg::GameObject>& go) {
  return go->GetComponent<eg::RectTransform>()->CanvasRect();
}

}  // namespace

TEST(SidePanels, FillTheSpaceBesideTheFieldOnEveryScreenShape) {
  struct Case {
    int width, height;
    float curtain;  // narrower than 2:1, or 2:1 and wider
  };
  for (Case c : {Case{1280, 720, 800}, Case{1920, 1080, 800}, Case{2340, 1080, 760},
                 Case{2400, 1080, 760}, Case{1024, 768, 800}}) {
    ScreenRig r({}, c.width, c.height);
    r.OpenLevelSelect();
    const eg::Vector2 canvas = eg::Canvas::SizeFor(r.scene.screen);
    // World x to canvas x: the canvas covers the camera's view.
    const float unitsPerWorld = canvas.y / (2 * eg::Camera::main()->orthographicSize);
    const float fieldEdge = r.ui->debugImageRight2->transform().position().x * unitsPerWorld;
    const eg::Rect left = CanvasRectOf(r.ui->leftControll);
    const eg::Rect right = CanvasRectOf(r.ui->rightControll);
    const std::string shape = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_NEAR(left.x, -canvas.x / 2, 0.5f) << shape;
    EXPECT_NEAR(left.xMax(), -fieldEdge, 0.5f) << shape;
    EXPECT_NEAR(right.x, fieldEdge, 0.5f) << shape;
    EXPECT_NEAR(right.xMax(), canvas.x / 2, 0.5f) << shape;
    EXPECT_NEAR(left.height, canvas.y, 0.5f) << shape;
    // The controls stay inside their panel.
    const eg::Rect controls = r.ui->leftControll->transform()
                                  .GetChild(0)
                                  ->gameObject()
                                  .GetComponent<eg::RectTransform>()
                                  ->CanvasRect();
    EXPECT_LE(controls.width, left.width + 0.5f) << shape;
    EXPECT_LE(controls.height, left.height + 0.5f) << shape;
    EXPECT_FLOAT_EQ(r.ui->upCurtain->GetComponent<eg::RectTransform>()->rect().width, c.curtain)
        << shape;
  }
}

TEST(SidePanels, TheirTextsStand14PixelsHighDownTo800x600) {
  // The game's font draws capitals 0.73 of its size high: 20 px text has 14 px capitals.
  constexpr float kSmallestPixels = 20;
  for (eg::Screen shape : {eg::Screen{800, 600}, eg::Screen{800, 1200}, eg::Screen{1280, 720}}) {
    const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    ScreenRig r({}, shape.width, shape.height);
    r.OpenLevelSelect();
    r.PlayFromSelect(1);
    int texts = 0;
    for (const eg::Ref<eg::GameObject>& panel : {r.ui->leftControll, r.ui->rightControll})
      for (eg::Text* text : panel->GetComponentsInChildren<eg::Text>()) {
        const auto* rect = text->rectTransform();
        const float pixelsPerUnit = rect->ScreenRect().height / rect->rect().height;
        EXPECT_GE(text->fontSize * pixelsPerUnit, kSmallestPixels - 0.5f)
            << name << " " << text->gameObject().name;
        ++texts;
      }
    EXPECT_GE(texts, 10) << name;
  }
}

TEST(SidePanels, FollowTheScreenWhenItChangesShape) {
  ScreenRig r;
  r.OpenLevelSelect();
  r.scene.screen = {2400, 1080};
  r.Frames(1);
  const float half = eg::Canvas::SizeFor(r.scene.screen).x / 2;
  EXPECT_NEAR(CanvasRectOf(r.ui->leftControll).x, -half, 0.5f);
  EXPECT_NEAR(CanvasRectOf(r.ui->rightControll).xMax(), half, 0.5f);
}
