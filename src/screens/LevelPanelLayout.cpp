/*
 * Places a panel's active buttons in a grid, left to right and then down.
 */
#include "screens/LevelPanelLayout.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

void LevelPanelLayout::Arrange() {
  std::vector<eg::RectTransform*> cells;
  for (eg::Transform* child : transform().children())
    if (!child->gameObject().destroying() && child->gameObject().activeSelf())
      if (auto* rect = child->gameObject().GetComponent<eg::RectTransform>()) cells.push_back(rect);
  if (cells.empty() || columns < 1) return;
  const int count = static_cast<int>(cells.size());
  // Rounds up: 7 buttons in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    const int row = i / columns, column = i % columns;
    // With 3 columns and spacing 110, x is -110, 0 or 110; a short last row stays left-aligned.
    const float x = (static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * spacing.x;
    const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * spacing.y;
    cells[static_cast<size_t>(i)]->SetAnchoredPosition({x, y});
  }
}
