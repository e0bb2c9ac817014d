/*
 * Places children by arithmetic on their running index alone, so nothing is kept between calls.
 * Arrange counts the active children first, since centring needs the number of rows and the length
 * of the last one.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>

#include "platform/engine/Reflection.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

GLASSFUL_REGISTER_COMPONENT(GridLayout)

void GridLayout::Fields(FieldVisitor& v) {
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("columns", columns);
}

void GridLayout::Arrange() {
  // Zero or negative `columns` becomes one column, which keeps the divisions below valid.
  const int perRow = std::max(1, static_cast<int>(columns));
  int count = 0;
  for (const auto& child : gameObject()->children()) {
    if (child->activeSelf()) ++count;
  }
  if (count == 0) return;
  // Rounds up: 5 children at 2 per row give (5 + 1) / 2 = 3 rows.
  const int rows = (count + perRow - 1) / perRow;
  const float stepX = cellSize.x + spacing.x;
  const float stepY = cellSize.y + spacing.y;
  int index = 0;
  for (const auto& child : gameObject()->children()) {
    if (!child->activeSelf()) continue;
    auto* rect = dynamic_cast<RectTransform*>(child->transform());
    if (!rect) continue;
    const int row = index / perRow;
    const int column = index % perRow;
    const int inRow = std::min(perRow, count - row * perRow);
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = cellSize;
    // With a step of 100, a row of three sits at x = -100, 0, 100 and a last row of two at -50,
    // 50. Row 0 gets the largest y.
    rect->anchoredPosition = {(static_cast<float>(column) - (inRow - 1) / 2.f) * stepX,
                              ((rows - 1) / 2.f - static_cast<float>(row)) * stepY};
    ++index;
  }
}
