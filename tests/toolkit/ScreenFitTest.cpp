// Camera and canvas measures, the panel grid of the master canvas and the re-anchoring helpers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "toolkit/CameraInstance.h"
#include "toolkit/FScreen.h"
#include "toolkit/MasterCanvasInstance.h"
#include "toolkit/MeshRendererOrderLayer.h"

using eg::RectTransform;
using eg::Vector2;
using eg::Vector3;

namespace {

// Compares each component by itself, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A 1920 x 1080 screen, a camera of size 5 and a master canvas over it.
class ScreenFit : public testing::Test {
 protected:
  void SetUp() override {
    // Set before the build, so the canvas already has its 16:9 shape when it wakes.
    scene.screen = {1920, 1080};
    scene.Build([&](eg::Scene& s) {
      camera = &s.CreateObject("Main Camera").AddComponent<eg::Camera>();
      eg::GameObject& canvasObject = s.CreateObject("Canvas");
      canvasObject.AddComponent<eg::Canvas>();
      master = &canvasObject.AddComponent<MasterCanvasInstance>();
    });
    // Cannot be done inside the build function, where the canvas has not woken and its rectangle
    // does not exist yet.
    master->rect = master->gameObject().GetComponent<RectTransform>();  // made as it woke
  }

  // Positions and sizes are in canvas units. Without a parent the rectangle goes directly under
  // the master canvas.
  RectTransform& AddRect(const char* name, Vector2 position, Vector2 size,
                         RectTransform* parent = nullptr) {
    eg::Transform* p = parent ? &parent->transform() : &master->transform();
    auto& r = scene.CreateObject(name, p).AddComponent<RectTransform>();
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return r;
  }

  eg::Scene scene;
  eg::Camera* camera = nullptr;
  MasterCanvasInstance* master = nullptr;
};

// An orthographic size is half the visible height, so size 5 shows 10 units, and 10 * 16 / 9 =
// 17.78 across. The world positions add the camera's place: with the camera at y = 2 the top is 2
// + 5 = 7 and the bottom 2 - 5 = -3.
TEST_F(ScreenFit, CameraMeasuresAtSixteenByNine) {
  EXPECT_FLOAT_EQ(F::CameraWidth(), 160.0f / 9);
  EXPECT_FLOAT_EQ(F::CameraHeight(), 10);
  EXPECT_NEAR(F::LeftScreenUIPosition(), -8.8889f, 1e-4f);
  EXPECT_FLOAT_EQ(F::TopScreenUIPosition(), 5);
  EXPECT_FLOAT_EQ(F::MasterCanvasUIWidth(), 160.0f / 9);

  camera->transform().SetPosition({1, 2, -10});
  EXPECT_FLOAT_EQ(F::TopScreenWorldPosition(), 7);
  EXPECT_FLOAT_EQ(F::BotScreenWorldPosition(), -3);
  EXPECT_FLOAT_EQ(F::RightScreenWorldPosition(), 1 + 80.0f / 9);
  EXPECT_FLOAT_EQ(F::LeftScreenWorldPosition(), 1 - 80.0f / 9);

  // The canvas is 720 units high at any size, so one canvas unit is 10 / 720 world units.
  EXPECT_FLOAT_EQ(F::MasterCanvasSizeHeight(), 720);
  EXPECT_FLOAT_EQ(F::MasterCanvasSizeWidth(), 1280);
  EXPECT_FLOAT_EQ(F::HeightSizeToUIFactor(), 10.0f / 720);
  EXPECT_FLOAT_EQ(F::WidthSizeToUIFactor(), 10.0f / 720);
  EXPECT_FLOAT_EQ(F::MasterCanvasLossyScaleY(), 10.0f / 720);
}

// A CameraInstance overrides the main camera for measuring, so the height becomes 2 * 3 = 6. The
// first instance keeps its place: a second one logs a warning and its camera is ignored.
TEST_F(ScreenFit, MeasuredCameraFallsBackToTheMainCamera) {
  EXPECT_EQ(CameraInstance::camera(), camera);

  eg::Camera& close = scene.CreateObject("Close Camera").AddComponent<eg::Camera>();
  close.orthographicSize = 3;
  auto& named = scene.CreateObject("CameraInstance").AddComponent<CameraInstance>();
  named.mainCamera = &close;
  EXPECT_EQ(CameraInstance::camera(), &close);
  EXPECT_FLOAT_EQ(F::CameraHeight(), 6);

  eg::LogCapture log;
  scene.CreateObject("Second").AddComponent<CameraInstance>().mainCamera = camera;
  EXPECT_TRUE(log.Contains("Warning CameraInstance"));
  EXPECT_EQ(CameraInstance::camera(), &close);
}

// Uses a bare scene instead of the fixture. Callers get 0 rather than a crash, so a width or
// height of 0 has to be expected before dividing by it.
TEST(ScreenFitWithoutCamera, MeasuresReadZeroWithALogLine) {
  eg::Scene scene;
  eg::LogCapture log;
  EXPECT_EQ(F::CameraWidth(), 0);
  EXPECT_EQ(F::MasterCanvasSizeHeight(), 0);
  EXPECT_TRUE(log.Contains("_F: no camera to measure"));
  EXPECT_TRUE(log.Contains("_F: no master canvas"));
}

TEST_F(ScreenFit, PanelGridAndCentring) {
  std::vector<RectTransform*> panels;
  for (int i = 0; i < 7; ++i) {
    panels.push_back(&AddRect(("Panel " + std::to_string(i)).c_str(), {0, 0}, {1280, 720}));
    // The order in this list decides each panel's cell in the grid.
    master->screens.emplace_back(panels.back());
  }
  // Lays the panels out in rows of three, 25.5 apart across and 15 down. Index 4 is row 1, column
  // 1, so (25.5, -15); index 6 opens row 2 at (0, -30).
  master->Reset();
  ExpectNear(panels[4]->transform().position(), {25.5f, -15, 90});
  ExpectNear(panels[6]->transform().position(), {0, -30, 90});

  // Moves the whole grid so that the chosen panel lands at the origin. The others keep their
  // distances: panel 6 goes from (0, -30) to (0 - 25.5, -30 + 15).
  master->Center(panels[4]);
  ExpectNear(panels[4]->transform().position(), {0, 0, 90});
  ExpectNear(panels[0]->transform().position(), {-25.5f, 15, 90});
  ExpectNear(panels[6]->transform().position(), {-25.5f, -15, 90});

  master->ManualCenter(panels[2]);
  ExpectNear(panels[2]->transform().position(), {0, 0, 90});
}

TEST_F(ScreenFit, AutoCenterActsOnceAndOnlyOnItsPanels) {
  RectTransform& a = AddRect("A", {0, 0}, {1280, 720});
  RectTransform& b = AddRect("B", {0, 0}, {1280, 720});
  RectTransform& outsider = AddRect("Outsider", {10, 10}, {100, 100});
  master->screens = {&a, &b};

  // Scale and offset are disturbed first, to show that centring also puts the panel's own layout
  // right.
  b.transform().SetLocalScale({2, 2, 1});
  b.SetOffsetMin({5, 5});
  master->AutoCenter(&b);
  EXPECT_EQ(master->currentTransform.Get(), &b);
  ExpectNear(b.transform().position(), {0, 0, 90});
  ExpectNear(a.transform().position(), {-25.5f, 0, 90});
  EXPECT_EQ(b.transform().localScale(), Vector3::one());  // validated
  EXPECT_EQ(b.offsetMin(), Vector2(0, 0));

  // Moved away by hand as a probe: if either call below laid the grid out again, this panel would
  // jump back to its cell.
  a.transform().SetPosition({1, 1, 1});
  master->AutoCenter(&b);  // already current
  ExpectNear(a.transform().position(), {1, 1, 1});
  master->AutoCenter(&outsider);
  ExpectNear(a.transform().position(), {1, 1, 1});
  EXPECT_EQ(master->currentTransform.Get(), &b);

  master->SetAuto(true);  // forgets the current panel: centring b works again
  master->AutoCenter(&b);
  ExpectNear(a.transform().position(), {-25.5f, 0, 90});
}

// Only x and y keep their sign. Zero counts as positive, and z becomes 1 even from -4.
TEST_F(ScreenFit, OneScaleKeepsTheSigns) {
  const struct {
    Vector3 scale, expected;
  } cases[] = {
      {{-2, 0.5f, 3}, {-1, 1, 1}},
      {{0, -0.1f, 0}, {1, -1, 1}},
      {{4, 4, -4}, {1, 1, 1}},
  };
  RectTransform& r = AddRect("R", {0, 0}, {10, 10});
  for (const auto& c : cases) {
    r.transform().SetLocalScale(c.scale);
    F::OneScale(&r.transform());
    EXPECT_EQ(r.transform().localScale(), c.expected);
  }
}

// The size takes over the factor, 100 * 2 and 50 * 3, so the rectangle looks the same at scale
// one.
TEST_F(ScreenFit, OneScaleAndAdjustWidthHeightFoldsTheScaleIntoTheSize) {
  RectTransform& r = AddRect("R", {0, 0}, {100, 50});
  r.transform().SetLocalScale({2, 3, 1});
  F::OneScaleAndAdjustWidthHeight(&r);
  EXPECT_EQ(r.sizeDelta(), Vector2(200, 150));
  EXPECT_EQ(r.transform().localScale(), Vector3::one());
}

// On the 1280 x 720 canvas the left edge is at 640 + 320 - 160 = 800, and 800 / 1280 = 0.625; the
// right edge, 1120, gives 0.875. Vertically 270 and 450 give 0.375 and 0.625. The anchors move
// onto these edges while the rectangle on the canvas stays where it was.
TEST_F(ScreenFit, ReanchoringKeepsTheVisiblePlace) {
  // A quarter of the canvas in each direction, right of centre.
  RectTransform& r = AddRect("R", {320, 0}, {320, 180});
  const eg::Rect before = r.CanvasRect();
  EXPECT_NEAR(F::GetAnchorLeftToCurrentRealSizePosition(r), 0.625f, 1e-5f);
  EXPECT_NEAR(F::GetAnchorTopToCurrentRealSizePosition(r), 0.625f, 1e-5f);

  F::SetAnchorToCurrentRealSize(&r);
  EXPECT_NEAR(r.anchorMin().x, 0.625f, 1e-5f);
  EXPECT_NEAR(r.anchorMax().x, 0.875f, 1e-5f);
  EXPECT_NEAR(r.anchorMin().y, 0.375f, 1e-5f);
  EXPECT_NEAR(r.anchorMax().y, 0.625f, 1e-5f);
  EXPECT_NEAR(r.CanvasRect().x, before.x, 1e-2f);
  EXPECT_NEAR(r.CanvasRect().width, before.width, 1e-2f);

  RectTransform& m = AddRect("M", {-320, 90}, {160, 90});
  // A mirrored, enlarged rectangle: the factor 2 goes into the size, 160 x 90 to 320 x 180, and
  // the minus sign stays in the scale so that the picture remains mirrored.
  m.transform().SetLocalScale({-2, 2, 1});
  const eg::Rect shown = m.CanvasRect();
  F::SetAnchorToCurrentRealSizeMiddle(&m);
  EXPECT_TRUE(F::IsAnchorPoint(m));
  EXPECT_TRUE(F::IsCenterToAnchor(m));
  EXPECT_EQ(m.sizeDelta(), Vector2(320, 180));
  EXPECT_EQ(m.transform().localScale(), Vector3(-1, 1, 1));
  EXPECT_NEAR(m.CanvasRect().x, shown.x, 1e-2f);
  EXPECT_NEAR(m.CanvasRect().height, shown.height, 1e-2f);

  // Fills the parent, here the canvas, whose width is 1280 units.
  F::SetAnchorToFull(&m);
  EXPECT_NEAR(m.CanvasRect().width, 1920.0f * 720 / 1080, 1e-2f);

  // Without a parent rectangle nothing moves.
  auto& loose = scene.CreateObject("Loose").AddComponent<RectTransform>();
  loose.SetSizeDelta({10, 10});
  F::SetAnchorToCurrentRealSize(&loose);
  F::SetAnchorToFull(&loose);
  EXPECT_EQ(loose.anchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(loose.sizeDelta(), Vector2(10, 10));
}

// Texture sizes come from a function that the program installs. With none installed, or for a name
// it does not know, the size reads 0 and a line is logged.
TEST_F(ScreenFit, SpriteTextureSizeComesFromTheInstalledLookup) {
  eg::Image image("tile_steel");
  eg::LogCapture log;
  EXPECT_EQ(F::SpriteHeight(image), 0);
  EXPECT_TRUE(log.Contains("_F: no sprite textures installed"));

  F::SetSpriteTextureSizeLookup([](std::string_view name) -> std::optional<Vector2> {
    if (name == "tile_steel") return Vector2(1024, 512);
    return std::nullopt;
  });
  EXPECT_EQ(F::SpriteWidth(image), 1024);
  EXPECT_EQ(F::SpriteHeight(image), 512);
  image.sprite = "nothing";
  EXPECT_EQ(F::SpriteWidth(image), 0);
  EXPECT_TRUE(log.Contains("_F: no sprite 'nothing'"));
  // The lookup is installed through F and not in the scene, so it is taken out again to keep it
  // from reaching later tests.
  F::SetSpriteTextureSizeLookup({});
}

// OnValidate finds the text on the same object by itself, stores it in `renderer` and copies
// layerOrder to it. Setting the field alone has no effect.
TEST_F(ScreenFit, OrderLayerSetsTheTextOrderWhenValidated) {
  eg::GameObject& label = scene.CreateObject("Label");
  eg::TextMesh& text = label.AddComponent<eg::TextMesh>("500");
  auto& order = label.AddComponent<MeshRendererOrderLayer>();
  order.layerOrder = 7;
  EXPECT_EQ(text.sortingOrder, 0);  // nothing happens until the content validates it
  order.OnValidate();
  EXPECT_EQ(order.renderer.Get(), &text);
  EXPECT_EQ(text.sortingOrder, 7);
}

}  // namespace
