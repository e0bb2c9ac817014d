/*
 * Checks that events end up as JSON lines in a chosen file and as Debug lines in the log. SetFile
 * points the service at a file in the test's own temporary folder, LogEvent writes to it, and
 * Lines reads it back through a second handle. The service's file and the engine's Time are shared
 * by the whole process, so the fixture sets both before a test and resets them after it.
 */
#include "platform/analytics/Analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "support/LogRecorder.h"
#include "support/ScopedLogLevel.h"
#include "support/TempDir.h"

namespace {

// Every line logged while alive, at every level.
class LogLines : public testsupport::LogRecorder {
 private:
  // Lowers the log level to Debug for as long as the recorder lives, so that the events' Debug
  // lines are let through to it.
  testsupport::ScopedLogLevel level_{LogLevel::Debug};
};

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    // The "data" folder is not made here; the service has to create it when it writes.
    file = dir.path() / "data" / "analytics.jsonl";
    analytics::SetFile(file);
  }
  void TearDown() override {
    // Runs before the member `dir` is destroyed, so the service no longer points into the folder
    // by then.
    analytics::SetFile({});
    Time::Reset();
  }
  // The file's lines as they stand on disk, read while the service still holds it open.
  std::vector<nlohmann::json> Lines() const {
    // A missing file gives an empty list, while a line that is not complete JSON makes parse throw
    // and so fails the test.
    std::ifstream in(file);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // The raw text is needed to check the order of the keys, because nlohmann::json sorts them when
  // it parses.
  static std::string FirstLineText(const std::filesystem::path& f) {
    std::ifstream in(f);
    std::string line;
    std::getline(in, line);
    return line;
  }

  testsupport::TempDir dir;
  std::filesystem::path file;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithTimeNameAndParams) {
  Time::Advance(1.5f);
  analytics::LogEvent("click_button", "add_fruit", 1);
  Time::Advance(0.5f);
  analytics::LogEvent("reward", {{"fruit", 3}, {"coins", -20}});
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // 1.5 and 0.5 have exact binary forms, so the summed time can be compared as a double without a
  // rounding error.
  EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 1.5);
  EXPECT_EQ(lines[0]["name"], "click_button");
  EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"add_fruit", 1}}));
  EXPECT_DOUBLE_EQ(lines[1]["time"].get<double>(), 2.0);
  EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"fruit", 3}, {"coins", -20}}));
  // Written in the order the line is read: time, name, params.
  EXPECT_EQ(FirstLineText(file).rfind("{\"time\":", 0), 0u) << FirstLineText(file);
}

TEST_F(AnalyticsTest, EveryEventIsOnDiskAtOnce) {
  for (int i = 0; i < 3; ++i) {
    analytics::LogEvent("pashack", "nice", i);
    // Counting after every event, not once at the end, catches lines that linger in a buffer.
    ASSERT_EQ(Lines().size(), static_cast<size_t>(i + 1));
  }
}

TEST_F(AnalyticsTest, NamesThatNeedEscapingStayOneLine) {
  analytics::LogEvent("a \"quoted\"\nname", "key\twith tab", 7);
  const auto lines = Lines();
  // An unescaped line break in the name would split the event in two, and neither half would
  // parse.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "a \"quoted\"\nname");
}

TEST_F(AnalyticsTest, EventsAlsoGoToTheDebugLog) {
  LogLines log;
  analytics::LogEvent("click_button", "policy", 1);
  EXPECT_EQ(log.Count(LogLevel::Debug, "click_button"), 1);
}

TEST_F(AnalyticsTest, AnEmptyPathSendsEventsToTheLogOnly) {
  analytics::SetFile({});
  LogLines log;
  analytics::LogEvent("click_button", "choose", 1);
  EXPECT_EQ(log.Count(LogLevel::Debug, "click_button"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "analytics"), 0);
  // SetUp had already chosen this file, so its absence also shows that choosing a file does not
  // create it; the first event does.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenCostsOneLogLine) {
  // A folder where a file stands cannot be made, by anyone.
  const std::string blocker = dir.Write("blocker", "a file, not a folder");
  analytics::SetFile(std::filesystem::path(blocker) / "analytics.jsonl");
  LogLines log;
  for (int i = 0; i < 5; ++i) analytics::LogEvent("click_button", "more_games", i);
  // The warning comes once for five events, yet all five still reach the Debug log.
  EXPECT_EQ(log.Count(LogLevel::Warning, "analytics"), 1);
  EXPECT_EQ(log.Count(LogLevel::Debug, "more_games"), 5);
}

// A named pipe put where the events' file belongs is not written: the game would block at
// its first event until something read the pipe.
TEST_F(AnalyticsTest, ANamedPipeForTheFileIsRefusedWithOneLogLine) {
  // mkfifo does not create parent folders, and no event has been logged yet that would have made
  // this one.
  std::filesystem::create_directories(file.parent_path());
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  LogLines log;
  for (int i = 0; i < 3; ++i) analytics::LogEvent("click_button", "more_games", i);
  EXPECT_EQ(log.Count(LogLevel::Warning, "is a named pipe"), 1);
  EXPECT_EQ(log.Count(LogLevel::Debug, "more_games"), 3);
  // The pipe must be left in place, not replaced by an ordinary file.
  EXPECT_FALSE(std::filesystem::is_regular_file(file));
}

TEST_F(AnalyticsTest, ChoosingAFileAgainStartsAfreshAndAppends) {
  analytics::LogEvent("first", "n", 1);
  analytics::SetFile(file);
  analytics::LogEvent("second", "n", 2);
  const auto lines = Lines();
  // Two lines prove that choosing the same file again keeps the first event instead of emptying
  // the file.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["name"], "second");
}

}  // namespace
