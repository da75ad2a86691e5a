/*
 * Copies layerOrder to the text; a renderer already set is kept.
 */
#include "toolkit/MeshRendererOrderLayer.h"

#include "engine/GameObject.h"

void MeshRendererOrderLayer::OnValidate() {
  if (!renderer) renderer = gameObject().GetComponent<eg::TextMesh>();
  if (eg::TextMesh* text = renderer.Get()) text->sortingOrder = layerOrder;
}
