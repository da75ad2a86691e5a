#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"

using eg::Rect;
using eg::RectTransform;
using eg::Scene;
using eg::Vector2;

namespace {

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// A scene with one canvas and the pointer dispatcher; rectangles are added under it.
class UiTest : public testing::Test {
 protected:
  void SetUp() override {
    scene.Build([&](Scene& s) { canvas = &s.CreateObject("Canvas").AddComponent<eg::Canvas>(); });
    events = &scene.AddSystem<eg::UiEventSystem>(scene);
  }

  void SetScreen(int w, int h) {
    scene.screen = {w, h};
    canvas->Refresh();
  }

  RectTransform& AddRect(const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                         Vector2 position, Vector2 size, eg::Transform* parent = nullptr) {
    eg::GameObject& go = scene.CreateObject(name, parent ? parent : &canvas->transform());
    auto& r = go.AddComponent<RectTransform>();
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return r;
  }

  // A centred rectangle with an image that catches the pointer.
  eg::Image& AddPanel(const char* name, Vector2 position, Vector2 size,
                      eg::Transform* parent = nullptr) {
    RectTransform& r =
        AddRect(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, parent);
    return r.gameObject().AddComponent<eg::Image>();
  }

  eg::Button& AddButton(const char* name, Vector2 position, int& clicks) {
    eg::Image& image = AddPanel(name, position, {200, 80});
    auto& button = image.gameObject().AddComponent<eg::Button>();
    button.AddListener([&clicks] { ++clicks; });
    return button;
  }

  // The primary pointer at a canvas point, as the platform would report it for one frame.
  void PointerFrame(bool down, Vector2 canvasPoint) {
    scene.input.BeginFrame();
    const Vector2 px = eg::Canvas::CanvasToScreen(scene.screen, canvasPoint);
    if (down)
      scene.input.PointerDown(px);
    else
      scene.input.PointerUp();
    scene.input.PointerMove(px);
    scene.Frame(Scene::kHeadlessFrame);
  }

  Scene scene;
  eg::Canvas* canvas = nullptr;
  eg::UiEventSystem* events = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Layout

TEST_F(UiTest, CanvasIs720HighAndFollowsTheScreenWidthWithEdgeAnchorsAttached) {
  // Right edge, vertically centred, 200 x 100, pivot on its right edge.
  RectTransform& right = AddRect("Right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {200, 100});
  // Left edge, 40 units in.
  RectTransform& left = AddRect("Left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {100, 100});
  struct Case {
    int w, h;
    float canvasWidth, scale;
  };
  // One scene through all screens: the rects must follow each resize.
  for (Case c :
       {Case{1280, 720, 1280, 1}, Case{2340, 1080, 1560, 1.5f}, Case{1920, 1080, 1280, 1.5f}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    SetScreen(c.w, c.h);
    EXPECT_FLOAT_EQ(eg::Canvas::ScaleFactor(scene.screen), c.scale);
    ExpectNear(canvas->size(), {c.canvasWidth, 720});
    ExpectNear(right.anchoredPosition(), {0, 0});
    const Rect px = right.ScreenRect();
    EXPECT_NEAR(px.xMax(), static_cast<float>(c.w), 1e-2f);
    EXPECT_NEAR(px.width, 200 * c.scale, 1e-2f);
    EXPECT_NEAR(px.center().y, static_cast<float>(c.h) / 2, 1e-2f);
    EXPECT_NEAR(left.ScreenRect().xMin(), 40 * c.scale, 1e-2f);
    // Canvas units: origin at the centre, so the right edge is at half the width.
    EXPECT_NEAR(right.CanvasRect().xMax(), c.canvasWidth / 2, 1e-3f);
    // In the world the canvas covers the default camera's view (half-height 5).
    EXPECT_NEAR(right.transform().position().x, 5 * scene.screen.aspect(), 1e-4f);
  }
}

TEST_F(UiTest, CurtainsAtPlus650AreOffScreenAndAtPlus200OnScreen) {
  RectTransform& up =
      AddRect("upCurtain", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 450});
  RectTransform& down =
      AddRect("downCurtain", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 450});
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2340, 1080}}) {
    SetScreen(w, h);
    const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    for (float y : {650.0f, 200.0f}) {
      up.transform().SetLocalPosition({0, y});
      down.transform().SetLocalPosition({0, -y});
      const bool shown = y == 200;
      EXPECT_EQ(up.ScreenRect().Overlaps(screen), shown) << w << " y " << y;
      EXPECT_EQ(down.ScreenRect().Overlaps(screen), shown) << w << " y " << -y;
    }
    // Closed, the two halves meet in the middle of the screen.
    EXPECT_NEAR(up.ScreenRect().yMin(), static_cast<float>(h) / 2 - 25 * 1.5f, 1e-2f);
  }
}

TEST_F(UiTest, StretchedRectsFollowAnchorsAndOffsets) {
  SetScreen(1920, 1080);
  // A side area from the left screen edge to 20 % of the width, full height.
  RectTransform& area = AddRect("Area", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {});
  area.SetAnchorMax({0.2f, area.anchorMax().y});
  EXPECT_NEAR(area.ScreenRect().xMin(), 0, 1e-2f);
  EXPECT_NEAR(area.ScreenRect().xMax(), 0.2f * 1920, 1e-2f);
  EXPECT_NEAR(area.ScreenRect().height, 1080, 1e-2f);

  // Offsets inset a child of the area: 10 from the left, 20 from the bottom, 30 from the
  // right, 40 from the top.
  RectTransform& inner = AddRect("Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, &area.transform());
  inner.SetOffsetMin({10, 20});
  inner.SetOffsetMax({-30, -40});
  ExpectNear(inner.offsetMin(), {10, 20});
  ExpectNear(inner.offsetMax(), {-30, -40});
  ExpectNear(inner.rect().size(), {256 - 40, 720 - 60});
  ExpectNear(inner.sizeDelta(), {-40, -60});
  const Rect c = inner.CanvasRect();
  EXPECT_NEAR(c.xMin(), -640 + 10, 1e-3f);
  EXPECT_NEAR(c.yMax(), 360 - 40, 1e-3f);

  // The anchored position and the Transform's local position are one thing.
  inner.transform().SetLocalPosition(inner.transform().localPosition() + eg::Vector3(5, 0));
  ExpectNear(inner.offsetMin(), {15, 20});
  inner.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(inner.rect().width, 100, 1e-3f);
}

TEST_F(UiTest, ScaleAndRotationApplyToCanvasRectsAndHits) {
  eg::Image& parent = AddPanel("Parent", {100, 0}, {100, 100});
  parent.transform().SetLocalScale({2, 2, 1});
  eg::Image& child = AddPanel("Child", {10, 0}, {20, 20}, &parent.transform());
  const Rect r = child.rectTransform()->CanvasRect();
  ExpectNear(r.center(), {120, 0});
  ExpectNear(r.size(), {40, 40});
  EXPECT_TRUE(child.rectTransform()->ContainsCanvasPoint({130, -5}));
  // A quarter turn maps the child's offset onto y.
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  ExpectNear(child.rectTransform()->CanvasRect().center(), {100, 20});
  EXPECT_TRUE(child.rectTransform()->ContainsCanvasPoint({100, 38}));
  EXPECT_FALSE(child.rectTransform()->ContainsCanvasPoint({130, -5}));
  const Vector2 local{3, -4};
  ExpectNear(child.rectTransform()->CanvasToLocal(child.rectTransform()->LocalToCanvas(local)),
             local);
}

// ---------------------------------------------------------------------------------------------
// Pointer

TEST_F(UiTest, TheTopMostRaycastTargetTakesTheClick) {
  int clicks = 0;
  eg::Button& button = AddButton("btnStart", {0, -74}, clicks);
  // A full-screen, invisible blocking layer drawn after the button.
  RectTransform& blocker = AddRect("blockingLayerImg", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  blocker.gameObject().AddComponent<eg::Image>().color = eg::Color::clear();
  scene.Frame(Scene::kHeadlessFrame);

  events->ClickAt({0, -74});
  EXPECT_EQ(clicks, 0);
  blocker.gameObject().SetActive(false);
  events->ClickAt({0, -74});
  EXPECT_EQ(clicks, 1);
  events->ClickAt({0, 74});  // beside the button
  EXPECT_EQ(clicks, 1);

  // A layer that lets the pointer through does not block.
  blocker.gameObject().SetActive(true);
  auto& group = blocker.gameObject().AddComponent<eg::CanvasGroup>();
  group.blocksRaycasts = false;
  events->ClickAt({0, -74});
  EXPECT_EQ(clicks, 2);

  // A non-interactable group above the button: caught, not clicked, drawn disabled.
  auto& controls = button.gameObject().AddComponent<eg::CanvasGroup>();
  controls.interactable = false;
  events->ClickAt({0, -74});
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(button.Click());
  scene.Frame(Scene::kHeadlessFrame);
  EXPECT_EQ(button.targetGraphic->tint, button.disabledColor);
  controls.interactable = true;
  button.interactable = false;
  events->ClickAt({0, -74});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  int startClicks = 0, settingClicks = 0;
  eg::Button& start = AddButton("btnStart", {0, -74}, startClicks);
  AddButton("btnSetting", {0, -190}, settingClicks);
  SetScreen(1920, 1080);

  PointerFrame(true, {0, -74});
  EXPECT_TRUE(start.pressed());
  EXPECT_EQ(start.targetGraphic->tint, start.pressedColor);
  PointerFrame(false, {0, -190});  // slid off onto the other button
  EXPECT_FALSE(start.pressed());
  EXPECT_EQ(startClicks + settingClicks, 0);

  PointerFrame(true, {0, -74});
  PointerFrame(true, {20, -70});
  PointerFrame(false, {20, -70});
  EXPECT_EQ(startClicks, 1);
  EXPECT_EQ(start.targetGraphic->tint, start.normalColor);
  PointerFrame(false, {20, -70});  // staying up clicks nothing more
  EXPECT_EQ(startClicks, 1);
}

class JoystickTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SetScreen(1920, 1080);  // 1.5 pixels per canvas unit
    eg::Image& area = AddPanel("moveJoyStick", {-400, -150}, {200, 200});
    handle = &AddRect("handleJoyStick", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {80, 80},
                      &area.transform());
    joystick = &area.gameObject().AddComponent<eg::Joystick>();
  }

  static constexpr Vector2 kCentre{-400, -150};
  RectTransform* handle = nullptr;
  eg::Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, DragSetsValuesWithinTheRadius) {
  struct Case {
    Vector2 drag;
    float h, v;
  };
  PointerFrame(true, kCentre);
  for (Case c :
       {Case{{100, 0}, 1, 0}, Case{{50, 0}, 0.5f, 0}, Case{{-25, 75}, -0.25f, 0.75f},
        Case{{300, 0}, 1, 0}, Case{{0, -500}, 0, -1}, Case{{200, 200}, 0.70710677f, 0.70710677f}}) {
    PointerFrame(true, kCentre + c.drag);
    EXPECT_NEAR(joystick->Horizontal(), c.h, 1e-4f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(joystick->Vertical(), c.v, 1e-4f) << c.drag.x << "," << c.drag.y;
    ExpectNear(handle->anchoredPosition(), Vector2{c.h, c.v} * 100, 1e-2f);
  }
  PointerFrame(false, kCentre + Vector2{200, 200});
  EXPECT_EQ(joystick->Horizontal(), 0);
  EXPECT_EQ(joystick->Vertical(), 0);
  ExpectNear(handle->anchoredPosition(), {0, 0});

  PointerFrame(true, kCentre + Vector2{-60, 0});
  EXPECT_NEAR(joystick->Horizontal(), -0.6f, 1e-4f);
  joystick->ResetInput();
  EXPECT_EQ(joystick->Horizontal(), 0);
  ExpectNear(handle->anchoredPosition(), {0, 0});
}

TEST_F(JoystickTest, ASecondFingerTapsAButtonOnlyWithMultiTouch) {
  int shots = 0;
  AddButton("btnShoot", {400, -150}, shots);
  auto touch = [&](int id, Vector2 canvasPoint, eg::TouchPhase phase) {
    scene.input.touches.push_back(
        {id, eg::Canvas::CanvasToScreen(scene.screen, canvasPoint), phase});
  };
  for (bool multi : {true, false}) {
    scene.input.multiTouchEnabled = multi;
    scene.input.BeginFrame();
    touch(1, kCentre + Vector2{0, 100}, eg::TouchPhase::Began);
    touch(2, {400, -150}, eg::TouchPhase::Began);
    scene.Frame(Scene::kHeadlessFrame);
    scene.input.BeginFrame();
    scene.input.touches[1].phase = eg::TouchPhase::Ended;
    scene.Frame(Scene::kHeadlessFrame);
    EXPECT_EQ(joystick->Vertical(), 1);  // the first finger still steers
    EXPECT_EQ(shots, multi ? 1 : 0);
    scene.input.BeginFrame();
    scene.input.touches[0].phase = eg::TouchPhase::Ended;
    scene.Frame(Scene::kHeadlessFrame);
    EXPECT_EQ(joystick->Vertical(), 0);
    shots = 0;
  }

  // Steering with the second finger when multi-touch goes off: the stick lets go.
  scene.input.multiTouchEnabled = true;
  scene.input.BeginFrame();
  touch(1, {0, 300}, eg::TouchPhase::Began);
  touch(2, kCentre + Vector2{0, 100}, eg::TouchPhase::Began);
  scene.Frame(Scene::kHeadlessFrame);
  EXPECT_EQ(joystick->Vertical(), 1);
  scene.input.multiTouchEnabled = false;
  scene.input.BeginFrame();
  scene.Frame(Scene::kHeadlessFrame);
  EXPECT_EQ(joystick->Vertical(), 0);
}

}  // namespace
