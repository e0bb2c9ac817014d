/*
 * Turns scene text into objects and back, and checks what happens when the text is bad. Parsing
 * yields root objects that are not live yet, with references already resolved, or an error and no
 * roots. The scene manager reads such files from a folder, at once or in the background, and only
 * a successful load replaces the active scene. The tests that load through it write their own
 * temporary folder and put the manager's shared folder setting back at the end.
 */
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ReflectionJson.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneFile.h"

namespace {

// Canvas refers to Glass, which appears later in the text, so references can only be resolved once
// the objects exist. A plain path names an object; a path with ":Probe" names that component on
// it. Glass is inactive and Keeper's probe is disabled, so both flags get tested.
const char* kGood = R"({
  "objects": [
    { "name": "Canvas", "rect": true, "transform": { "sizeDelta": [1080, 1920] },
      "components": [ { "type": "Probe", "tag": "canvas", "target": "Canvas/Glass", "buddy": "Canvas/Glass:Probe" } ],
      "children": [
        { "name": "Glass", "active": false, "components": [ { "type": "Probe", "tag": "glass", "number": 3 } ] }
      ] },
    { "name": "Keeper", "dontDestroyOnLoad": true, "components": [ { "type": "Probe", "tag": "keeper", "enabled": false } ] }
  ] })";

}  // namespace

TEST_F(EngineTest, SceneFileBuildsObjectsFieldsAndReferences) {
  auto r = SceneFile::Parse(kGood, "good.json");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.roots.size(), 2u);
  GameObject* canvas = r.roots[0].get();
  auto* rt = dynamic_cast<RectTransform*>(canvas->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->sizeDelta, (Vector2{1080, 1920}));
  auto* probe = canvas->GetComponent<Probe>();
  GameObject* glass = canvas->children()[0].get();
  EXPECT_EQ(probe->target.Get(), glass);
  EXPECT_EQ(probe->buddy.Get(), glass->GetComponent<Probe>());
  EXPECT_FALSE(glass->activeSelf());
  EXPECT_EQ(glass->GetComponent<Probe>()->number, 3);
  EXPECT_FALSE(r.roots[1]->GetComponent<Probe>()->enabled());
  // The persistent flags run parallel to the roots: index 1 is Keeper.
  EXPECT_TRUE(r.persistent[1]);
  EXPECT_TRUE(CallLog().empty());  // nothing is live yet
}

TEST_F(EngineTest, MalformedSceneFilesAreRefusedWithFilePathAndExpectation) {
  struct Case {
    const char* what;
    const char* text;
    const char* message;
  };
  // The middle part of each message is the path to the faulty value, with array positions counted
  // from 0. In the wrong type case the number belongs to B, the first child of A, hence
  // /objects/0/children/0/components/0/number.
  const Case cases[] = {
      {"bad JSON", R"({"objects": [ )", "bad.json: /: expected valid JSON"},
      {"no objects array", R"({"things": []})", "bad.json: /objects: expected an array of objects"},
      {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "bad.json: /objects/0/components/0/type: expected a known component type (no component is named \"Nope\")"},
      {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 1}]}]})",
       "bad.json: /objects/0/components/0/speed: expected a field of Probe (it has no field \"speed\")"},
      {"wrong type", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "number": "7"}]}]}]})",
       "bad.json: /objects/0/children/0/components/0/number: expected an integer"},
      {"unresolved reference", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "A/Missing"}]}]})",
       "bad.json: /objects/0/components/0/target: expected a reference to an existing object (nothing is at \"A/Missing\")"},
      {"reference without the component", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "buddy": "B"}]}, {"name": "B"}]})",
       "bad.json: /objects/0/components/0/buddy: expected a reference to an object with the wanted component"},
      {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
       "bad.json: /objects/0/colour: expected one of the object keys (name, active, rect, transform, components, children, dontDestroyOnLoad)"},
      {"transform field of the wrong shape", R"({"objects": [{"name": "A", "transform": {"localPosition": [1, 2]}}]})",
       "bad.json: /objects/0/transform/localPosition: expected an array of 3 numbers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = SceneFile::Parse(c.text, "bad.json");
    // Only the start is compared, so a message may go on with further detail. An error shorter
    // than expected is no problem for substr, which cuts the length to what is there; the
    // comparison then fails.
    EXPECT_EQ(r.error.substr(0, std::string(c.message).size()), c.message);
    // A fault deep in the file still yields no roots at all, not the objects built before it was
    // found.
    EXPECT_TRUE(r.roots.empty());
  }
  EXPECT_TRUE(CallLog().empty());
}

TEST_F(EngineTest, ABadSceneLeavesTheCurrentSceneInPlace) {
  const auto dir = std::filesystem::temp_directory_path() / "glassful_scene_test";
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before anything loads it.
  std::ofstream(dir / "Broken.json") << R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})";
  std::ofstream(dir / "Good.json") << kGood;
  SceneManager::SetSceneFolder(dir);
  std::vector<std::string> errors;
  // The sink writes into the local vector by reference, so the old sink has to be back before the
  // vector goes.
  auto old = Log::SetSink([&](LogLevel l, std::string_view m) {
    if (l == LogLevel::Error) errors.emplace_back(m);
  });
  ASSERT_TRUE(SceneManager::LoadScene("Good"));
  EXPECT_FALSE(SceneManager::LoadScene("Broken"));
  Log::SetSink(old);
  SceneManager::SetSceneFolder({});
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Good");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Broken.json: /objects/0/components/0/type"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST_F(EngineTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  const auto dir = std::filesystem::temp_directory_path() / "glassful_async_test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Good.json") << kGood;
  SceneManager::SetSceneFolder(dir);
  auto op = SceneManager::LoadSceneAsync("Good");
  // Set before the first frame runs, so the load has no chance to activate the scene before it is
  // held.
  op->allowSceneActivation = false;
  // Ten frames are more than the load needs: progress stops at 0.9 and the old scene stays active
  // however long the wait lasts.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Test");
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Good");
  // The persistent root moved to the surviving scene, the rest went live in the new one.
  auto probes = FindAllComponents<Probe>();
  // Canvas, Glass and Keeper: the search finds Glass's probe although its object is inactive, and
  // lists the persistent one last.
  ASSERT_EQ(probes.size(), 3u);
  EXPECT_EQ(probes[2]->tag, "keeper");
  EXPECT_EQ(probes[2]->gameObject()->scene(), SceneManager::PersistentScene());
  SceneManager::SetSceneFolder({});
  std::filesystem::remove_all(dir);
}

TEST_F(EngineTest, DumpWritesNamesFlagsChildrenAndFields) {
  auto r = SceneFile::Parse(kGood, "good.json");
  ASSERT_TRUE(r.ok());
  Json j = SceneFile::DumpObject(*r.roots[0]);
  EXPECT_EQ(j["name"], "Canvas");
  EXPECT_EQ(j["children"][0]["name"], "Glass");
  EXPECT_EQ(j["children"][0]["active"], false);
  // Canvas was authored with a single component, yet its Probe is at index 1, because the dump
  // lists another entry ahead of it.
  const Json& probe = j["components"][1];
  EXPECT_EQ(probe["type"], "Probe");
  EXPECT_EQ(probe["tag"], "canvas");
  // References come out in the same form as they were written in the file, so dumped text can be
  // parsed again.
  EXPECT_EQ(probe["target"], "Canvas/Glass");
  EXPECT_EQ(probe["buddy"], "Canvas/Glass:Probe");
}
