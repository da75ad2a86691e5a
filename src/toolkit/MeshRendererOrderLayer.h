#pragma once
// Gives a world text its drawing order. World text has no order of its own in the authoring
// tools, so a scene builder may put this beside it and call OnValidate once while building the
// scene; nothing happens while the game runs.
// Status: here for the design; the game does not use it (only its tests do).

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"

class MeshRendererOrderLayer : public eg::Component {
 public:
  /// The text to order; empty: the TextMesh on this object.
  eg::Ref<eg::TextMesh> renderer;
  /// The sortingOrder to give it.
  int layerOrder = 0;

  /// Finds the renderer when unset, then sets its sortingOrder to layerOrder. Without a
  /// renderer it does nothing.
  void OnValidate();
};
