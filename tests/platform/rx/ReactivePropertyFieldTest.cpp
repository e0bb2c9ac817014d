/*
 * Checks that a reactive property is saved as its bare value, and that loading writes through the
 * property so subscribers hear of it, while JSON of the wrong type is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ReflectionJson.h"
#include "platform/rx/ReactivePropertyField.h"
#include "support/NoRefs.h"

using testsupport::NoRefs;

TEST(ReactivePropertyFieldTest, ACellIsWrittenAsItsValueAndLoadingSetsIt) {
  NoRefs refs;
  rx::ReactiveProperty<Vector2> offset(Vector2(1, 2));
  EXPECT_EQ(SaveField(offset, refs), Json::parse("[1.0, 2.0]"));

  rx::ReactiveProperty<int> state(0);
  std::vector<int> seen;
  state.Subscribe([&](const int& v) { seen.push_back(v); });
  std::string error;
  EXPECT_TRUE(LoadField(Json(3), state, refs, error));
  EXPECT_EQ(state.Value(), 3);
  // The 0 is the current value, delivered on subscribing; the 3 comes from the load.
  EXPECT_EQ(seen, (std::vector<int>{0, 3}));

  EXPECT_FALSE(LoadField(Json("three"), state, refs, error));
  EXPECT_EQ(error, "an integer");
  EXPECT_EQ(state.Value(), 3);  // a bad value changes nothing
}
