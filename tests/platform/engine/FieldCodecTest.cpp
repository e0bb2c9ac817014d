/*
 * Checks how LoadField and SaveField turn single C++ values into JSON and back. Loading reports
 * failure by returning false and filling an error text that says what was expected, such as "an
 * integer from 0 to 255". Most range checks go through LoadError, which cuts a load down to that
 * text; the list and record checks call LoadField directly because they also look at the path in
 * the error or at the value kept.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ReflectionJson.h"
#include "support/NoRefs.h"

namespace {

using testsupport::NoRefs;

// The one-byte unsigned base sets the limit for loading: 200 fits, 256 does not.
enum class SmallKind : std::uint8_t { none = 0, big = 200 };

// A record needs no base class here, only a Fields method that names its members.
struct Pair {
  int a = 1;
  std::vector<float> b;
  void Fields(FieldVisitor& v) {
    v("a", a);
    v("b", b);
  }
};

// What one field type makes of a JSON text: empty `error` when it loads.
struct Case {
  const char* name;
  const char* json;
  std::string error;  // expected error, empty when the value loads
};

// Loads into a fresh value and gives back the error, or an empty string on success, so one
// comparison covers both outcomes.
template <class T>
std::string LoadError(const char* text) {
  NoRefs refs;
  T field{};
  std::string error;
  return LoadField(Json::parse(text), field, refs, error) ? std::string() : error;
}

}  // namespace

TEST(FieldCodecTest, IntegersOfEveryWidthTakeExactlyTheirRange) {
  const std::vector<Case> u8 = {{"top", "255", ""},
                                {"past the top", "256", "an integer from 0 to 255"},
                                {"negative", "-1", "an integer from 0 to 255"},
                                {"a fraction", "1.5", "an integer"}};
  for (const Case& c : u8) EXPECT_EQ(LoadError<std::uint8_t>(c.json), c.error) << c.name;

  const std::vector<Case> i8 = {{"bottom", "-128", ""},
                                {"below", "-129", "an integer from -128 to 127"},
                                {"unsigned past the top", "200", "an integer from -128 to 127"}};
  for (const Case& c : i8) EXPECT_EQ(LoadError<std::int8_t>(c.json), c.error) << c.name;

  // The top value is 2^64 - 1, which neither a signed 64-bit integer nor a double holds exactly,
  // so it must be read as unsigned all the way.
  const std::vector<Case> u64 = {{"top", "18446744073709551615", ""}, {"negative", "-1", "an integer from 0 to 18446744073709551615"}};
  for (const Case& c : u64) EXPECT_EQ(LoadError<std::uint64_t>(c.json), c.error) << c.name;

  const std::vector<Case> kinds = {{"a value that fits", "200", ""},
                                   {"past the underlying type", "256", "an integer (enumeration value)"},
                                   {"a name", "\"big\"", "an integer (enumeration value)"}};
  for (const Case& c : kinds) EXPECT_EQ(LoadError<SmallKind>(c.json), c.error) << c.name;
}

TEST(FieldCodecTest, NumbersOutsideAFloatAreRefusedButNotForADouble) {
  // The largest float is about 3.4e38, so 1e39 would overflow it, while a double holds it easily.
  EXPECT_EQ(LoadError<float>("1e39"), "a number");
  EXPECT_EQ(LoadError<double>("1e39"), "");
  EXPECT_EQ(LoadError<float>("true"), "a number");
}

TEST(FieldCodecTest, ValuesAreWrittenWithTheirOwnJsonKinds) {
  NoRefs refs;
  EXPECT_TRUE(SaveField(std::uint32_t{7}, refs).is_number_unsigned());
  EXPECT_FALSE(SaveField(std::int32_t{-7}, refs).is_number_unsigned());
  EXPECT_EQ(SaveField(SmallKind::big, refs), Json(200));
  // An empty list must come out as [], not as the null that a default Json holds.
  EXPECT_EQ(SaveField(std::vector<int>{}, refs), Json::array());
  Pair pair;
  pair.b = {0.5f};
  EXPECT_EQ(SaveField(pair, refs), Json::parse(R"({"a": 1, "b": [0.5]})"));
}

TEST(FieldCodecTest, ListsAndRecordsNameTheBadPartAndKeepTheOldValue) {
  NoRefs refs;
  std::vector<int> list{9};
  std::string error;
  EXPECT_FALSE(LoadField(Json::parse("[1, \"x\"]"), list, refs, error));
  // Elements count from 0: the 1 passes and "x" at index 1 fails. The 1 already read must not
  // reach the list, which still holds 9.
  EXPECT_EQ(error, "element 1: an integer");
  EXPECT_EQ(list, std::vector<int>{9});
  EXPECT_TRUE(LoadField(Json::parse("[1, 2]"), list, refs, error));
  // A successful load replaces the old contents instead of adding to them.
  EXPECT_EQ(list, (std::vector<int>{1, 2}));

  Pair pair;
  EXPECT_FALSE(LoadField(Json::parse(R"({"b": [1, null]})"), pair, refs, error));
  // Each level puts its own place in front: the record adds "b: ", the list adds "element 1: ",
  // and the number says what it wanted.
  EXPECT_EQ(error, "b: element 1: a number");
  EXPECT_FALSE(LoadField(Json::parse(R"({"c": 1})"), pair, refs, error));
  EXPECT_EQ(error, "no field named \"c\"");
  EXPECT_FALSE(LoadField(Json::parse("[]"), pair, refs, error));
  EXPECT_EQ(error, "an object");
}
