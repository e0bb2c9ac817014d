// The ad script commands take one word each from a fixed list; a wrong word stops the run
// before it starts, naming the file, the line and the words, as every other bad script line.
#include <gtest/gtest.h>

#include <string>

#include "platform/run/Options.h"
#include "platform/runtime/Runner.h"
#include "support/LogRecorder.h"
#include "support/ScopedLogLevel.h"
#include "support/TempDir.h"

namespace {

struct WordCase {
  const char* line;
  int exitCode;
  const char* error;  // the run's one error line after the file name; empty: none
};

TEST(AdsScriptWordsTest, AWrongWordStopsTheRunBeforeItStarts) {
  const WordCase cases[] = {
      {"at 0 ad-banner admob", 0, ""},
      {"at 0 ad-show second-rewarded", 0, ""},
      {"at 0 ad-banner sideways", 2, ":2: expected admob, second or off after \"ad-banner\""},
      {"at 0 ad-show admob-banner", 2,
       ":2: expected admob-interstitial, admob-rewarded, second-interstitial or second-rewarded after "
       "\"ad-show\""},
      {"at 0 ad-banner", 2, ":2: expected admob, second or off after \"ad-banner\""},
      {"at 0 ad-banner admob second", 2, ":2: expected admob, second or off after \"ad-banner\""},
  };
  testsupport::TempDir temp;
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.line);
    Options options;
    options.headless = true;
    options.frames = 3;
    options.script = temp.Write("ads.txt", std::string("# ads\n") + c.line + "\n");
    options.dataDir = (temp.path() / "data").string();
    options.logLevel = LogLevel::Warning;
    const testsupport::ScopedLogLevel level;
    testsupport::LogTexts errors(LogLevel::Error);
    EXPECT_EQ(Runner::Run(options), c.exitCode);
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    } else {
      ASSERT_EQ(errors.lines.size(), 1u);
      EXPECT_EQ(errors.lines[0], options.script + c.error);
    }
  }
}

}  // namespace
