#pragma once
// Sits on the root canvas: names its rectangle for the canvas measures of F (FScreen.h) and
// lays the full-screen panels out on a grid in the world, bringing one of them into view.
// Status: here for the design; the game does not use it (only its tests do).

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

class MasterCanvasInstance : public eg::Behaviour {
 public:
  /// The canvas's rectangle (content).
  eg::Ref<eg::RectTransform> rect;
  /// Set to the component when it is created; Instance() does not read it.
  static MasterCanvasInstance* _instance;
  /// Spacing of the panel grid in world units: across (columns) and down (rows).
  float distanceWidth = 25.5f;
  float distanceHeight = 15;
  /// The full-screen panels (content).
  std::vector<eg::Ref<eg::RectTransform>> screens;
  /// The panel AutoCenter last brought into view, or empty.
  eg::Ref<eg::RectTransform> currentTransform;
  /// Stored by SetAuto; nothing reads it. (`auto` itself is a C++ keyword.)
  bool auto_ = false;

  /// The first active MasterCanvasInstance of the current scene, searched on every call; null
  /// when there is none.
  [[nodiscard]] static MasterCanvasInstance* Instance();
  /// That component's rect; null without one.
  [[nodiscard]] static eg::RectTransform* Rect();

  /// Puts panel i at world (distanceWidth × (i mod 3), −distanceHeight × (i div 3), 90): three
  /// panels to a row, rows going down. Gone panels keep their slot empty.
  void Reset();
  /// Reset(), then TranslateAllScreens(panel).
  void Center(eg::RectTransform* panel);
  /// Moves every panel by minus the panel's world x and y, so it lands on x = 0, y = 0 and
  /// the others keep their places around it.
  void TranslateAllScreens(eg::RectTransform* panel);
  /// When `panel` is one of `screens` and not already current: makes it current, lays the
  /// grid out around it and validates it (SmallValidate_Screen).
  void AutoCenter(eg::RectTransform* panel);
  /// Gives the current panel scale (1, 1, 1) and all four offsets 0.
  void SmallValidate_Screen();
  /// Stores the flag and forgets the current panel.
  void SetAuto(bool value);
  /// Moves the panel to world (0, 0, 90).
  void ManualCenter(eg::RectTransform* panel);

  void Awake() override { _instance = this; }
  /// Clears _instance when it names this component, so nothing dangles.
  void OnDestroy() override;
};
