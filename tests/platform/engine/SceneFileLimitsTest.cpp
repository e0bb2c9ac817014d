// Scene and template files that would take the game down if they were believed: numbers no
// library can hold, values the physics or the particles cannot take, templates that refer to
// themselves, objects nested deeper than any screen. Each is refused with the file and place.
#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "platform/engine/Assets.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/Templates.h"
#include "support/TempDir.h"

namespace {

struct RefusedCase {
  // Doubles as the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* component;  // one component of the only object
  const char* where;      // the JSON path the message names
  const char* expected;   // part of what the message says was expected
};

// Pastes the text unchecked into the components array of one object. A string with several
// components separated by commas therefore works too, and the first one sits at
// /objects/0/components/0.
std::string SceneWith(const std::string& component) {
  return R"({ "objects": [ { "name": "a", "components": [ )" + component + " ] } ] }";
}

// Takes its parameter through WithParamInterface because EngineTest is already a test fixture;
// TestWithParam would bring in a second Test base.
class RefusedValueTest : public EngineTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedValueTest, FileIsRefusedNamingThePlace) {
  const RefusedCase& c = GetParam();
  SceneFile::LoadResult r;
  // The result is declared outside the macro, whose braces would otherwise end its life before the
  // checks. A throw counts as a failure: refusal has to arrive as a result.
  ASSERT_NO_THROW(r = SceneFile::Parse(SceneWith(c.component), "odd.json"));
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.roots.empty());
  // Matches file, place and the word "expected" as one piece, so a right message at a wrong path
  // fails.
  EXPECT_NE(r.error.find(std::string("odd.json: ") + c.where + ": expected"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
}

// The cases fail at different stages. 1e400 fits no double, so reading the JSON itself fails and
// the place is just "/". 1e39 is a fine double but lies above the largest float, about 3.4e38, so
// the field refuses it. 18446744073709551615 is 2^64 - 1, which fits an unsigned 64-bit integer
// but would wrap to -1 if narrowed carelessly.
const RefusedCase kRefused[] = {
    {"NumberBeyondDouble", R"({ "type": "Probe", "number": 1e400 })", "/", "number overflow"},
    {"NegativeBeyondDouble", R"({ "type": "Probe", "number": -1e999 })", "/", "number overflow"},
    {"IntegerBeyondInt", R"({ "type": "Probe", "number": 2000000000000 })", "/objects/0/components/0/number",
     "an integer from -2147483648 to 2147483647"},
    {"IntegerBeyond64Bits", R"({ "type": "Probe", "number": 18446744073709551615 })",
     "/objects/0/components/0/number", "an integer from"},
    {"FloatBeyondFloat", R"({ "type": "ParticleEmitter", "speedMin": 1e39 })", "/objects/0/components/0/speedMin",
     "a number"},
    {"VectorBeyondFloat", R"({ "type": "ParticleEmitter", "gravity": [0, -1e300] })",
     "/objects/0/components/0/gravity", "an array of 2 numbers"},
    {"HugeParticleStore", R"({ "type": "ParticleEmitter", "maxParticles": 2000000000 })",
     "/objects/0/components/0/maxParticles", "a value from 0 to 100000"},
    {"NegativeBurst", R"({ "type": "ParticleEmitter", "burstCount": -5 })", "/objects/0/components/0/burstCount",
     "a value from 0 to 100000"},
    {"HugeBox", R"({ "type": "BoxCollider2D", "size": [1e30, 1] })", "/objects/0/components/0/size",
     "a value from [-100000, -100000] to [100000, 100000]"},
    {"NegativeDensity", R"({ "type": "BoxCollider2D", "density": -1 })", "/objects/0/components/0/density",
     "a value from 0 to"},
    {"NegativeDrag", R"({ "type": "Rigidbody2D", "drag": -3 })", "/objects/0/components/0/drag", "a value from 0 to"},
    {"HugeCircle", R"({ "type": "CircleCollider2D", "radius": 1e20 })", "/objects/0/components/0/radius",
     "a value from"},
};

INSTANTIATE_TEST_SUITE_P(Values, RefusedValueTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// The limits are inclusive: 100000 and 0 are taken as they stand, and -2147483648 is the smallest
// 32-bit int.
TEST_F(EngineTest, ValuesAtTheEdgeOfTheirRangeStillLoad) {
  auto r = SceneFile::Parse(SceneWith(R"({ "type": "ParticleEmitter", "maxParticles": 100000, "burstCount": 0 },
                                          { "type": "BoxCollider2D", "size": [100000, 0.5], "density": 0 },
                                          { "type": "Probe", "number": -2147483648 })"),
                            "edge.json");
  EXPECT_TRUE(r.ok()) << r.error;
}

// Opens the given number of objects, each inside the children of the one before, then closes them
// all. Nested(2) gives a root with one child whose children array is empty.
std::string Nested(int levels) {
  std::string text = R"({ "objects": [ )";
  for (int i = 0; i < levels; ++i) text += R"({ "name": "n", "children": [ )";
  for (int i = 0; i < levels; ++i) text += " ] }";
  return text + " ] }";
}

TEST_F(EngineTest, ObjectsNestedTooDeeplyAreRefused) {
  EXPECT_TRUE(SceneFile::Parse(Nested(SceneFile::kMaxDepth), "deep.json").ok());
  // The first depth past the limit catches an off-by-one; 30000 shows that the check stops the
  // descent early rather than after walking the whole file.
  for (int levels : {SceneFile::kMaxDepth + 1, 30000}) {
    const auto r = SceneFile::Parse(Nested(levels), "deep.json");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("expected at most 128 levels of objects"), std::string::npos) << r.error.substr(0, 300);
    // rfind with position 0 tests whether the message starts with this text. The message is cut on
    // failure because a path this deep runs very long.
    EXPECT_EQ(r.error.rfind("deep.json: /objects/0/children/0/children/0", 0), 0u) << r.error.substr(0, 300);
  }
}

// Points the asset root at a temporary folder for each test. The root and the loaded templates are
// shared by the whole process, so both have to be put back or later tests would see this folder's
// templates.
class TemplateCycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedRoot_ = Assets::Root();
    Assets::SetRoot(dir.path());
    // Drops templates loaded under the former root, which could otherwise be returned in place of
    // the files written here.
    Templates::Clear();
  }
  void TearDown() override {
    // Undoes SetUp in reverse, clearing the templates while the engine fixture is still up.
    Templates::Clear();
    Assets::SetRoot(savedRoot_);
    EngineTest::TearDown();
  }
  // A template whose only object points at the template `target`.
  void WriteTemplate(const std::string& name, const std::string& target) {
    dir.Write("templates/" + name + ".json",
              R"({ "objects": [ { "name": "x", "components": [ { "type": "Probe", "target": "template:)" + target +
                  R"(" } ] } ] })");
  }
  // Destroyed with the fixture, after TearDown has turned the asset root away from it.
  testsupport::TempDir dir;

 private:
  std::filesystem::path savedRoot_;
};

TEST_F(TemplateCycleTest, TemplatesThatReferToThemselvesAreRefusedByName) {
  struct Case {
    // The first entry is the template the test asks for.
    std::vector<std::pair<std::string, std::string>> files;  // template -> the template it refers to
    std::string chain;
  };
  // In the last case the template asked for is not part of the loop: a leads into b -> c -> b. A
  // check that merely watched for a return to the start would never stop there.
  const Case cases[] = {
      {{{"self", "self"}}, R"("self" -> "self")"},
      {{{"ping", "pong"}, {"pong", "ping"}}, R"("ping" -> "pong" -> "ping")"},
      {{{"a", "b"}, {"b", "c"}, {"c", "b"}}, R"("a" -> "b" -> "c" -> "b")"},
  };
  for (const Case& c : cases) {
    Templates::Clear();
    for (const auto& [name, target] : c.files) WriteTemplate(name, target);
    std::string error;
    EXPECT_EQ(Templates::Get(c.files.front().first, &error), nullptr);
    EXPECT_NE(error.find(c.chain), std::string::npos) << error;
    // The place named is the reference in the template asked for, even when the loop closes
    // further down the chain.
    EXPECT_NE(error.find("templates/" + c.files.front().first + ".json: /objects/0/components/0/target"),
              std::string::npos)
        << error;
  }
}

// Here leaf is reached twice, through left and through right, but never from itself. Cycle
// detection must therefore go by the chain being loaded at the moment, not by all templates met so
// far.
TEST_F(TemplateCycleTest, TemplatesThatShareATargetAreNoCycle) {
  WriteTemplate("left", "leaf");
  WriteTemplate("right", "leaf");
  dir.Write("templates/leaf.json", R"({ "objects": [ { "name": "leaf" } ] })");
  dir.Write("templates/both.json", R"({ "objects": [ { "name": "x", "children": [
      { "name": "l", "components": [ { "type": "Probe", "target": "template:left" } ] },
      { "name": "r", "components": [ { "type": "Probe", "target": "template:right" } ] } ] } ] })");
  std::string error;
  EXPECT_NE(Templates::Get("both", &error), nullptr) << error;
}

}  // namespace
