// Children laid out in centred rows of cells.
#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/GridLayout.h"

namespace {

// Runs on the plain engine fixture: the grid places children by anchoredPosition and needs no
// canvas.
class GridLayoutTest : public EngineTest {};

TEST_F(GridLayoutTest, PutsActiveChildrenInCentredRowsAndCentresTheLastRow) {
  GameObject* root = GameObject::Create("grid", nullptr, true);
  auto* grid = root->AddComponent<GridLayout>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 20};
  grid->columns = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 6; ++i) {
    cells.push_back(dynamic_cast<RectTransform*>(GameObject::CreateChild("c", root->transform())->transform()));
  }
  cells[2]->gameObject()->SetActive(false);  // skipped: five cells, rows of three and two
  grid->Arrange();
  // The column step is 100 + 10 = 110, giving -110, 0 and 110 in the full row and ±55 in the row
  // of two. The row step is 50 + 20 = 70, giving ±35. The empty entry stands for the inactive
  // child and is never compared.
  const std::vector<Vector2> want = {{-110, 35}, {0, 35}, {}, {110, 35}, {-55, -35}, {55, -35}};
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i == 2) continue;
    EXPECT_EQ(cells[i]->anchoredPosition, want[i]) << i;
    EXPECT_EQ(cells[i]->sizeDelta, (Vector2{100, 50})) << i;
  }
}

TEST_F(GridLayoutTest, AChildAddedDuringTheFrameIsInPlaceAfterIt) {
  GameObject* root = GameObject::Create("grid", nullptr, true);
  auto* grid = root->AddComponent<GridLayout>();
  grid->cellSize = {80, 80};
  grid->columns = 2;
  auto* first = dynamic_cast<RectTransform*>(GameObject::CreateChild("a", root->transform())->transform());
  // Arrange() is not called here: the frame itself must lay out the grid.
  Frame();
  EXPECT_EQ(first->anchoredPosition, (Vector2{0, 0}));
  auto* second = dynamic_cast<RectTransform*>(GameObject::CreateChild("b", root->transform())->transform());
  Frame();
  // The first child moves too: two 80-wide cells centred on 0 have their middles at ±40.
  EXPECT_EQ(first->anchoredPosition, (Vector2{-40, 0}));
  EXPECT_EQ(second->anchoredPosition, (Vector2{40, 0}));
}

}  // namespace
