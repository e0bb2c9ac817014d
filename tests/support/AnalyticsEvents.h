#pragma once
// The analytics events of one test, written to a file of its own and read back as
// "name {params}" lines in the order they were sent.
#include <fstream>
#include <string>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/engine/ReflectionJson.h"
#include "support/TempDir.h"

namespace testsupport {

class AnalyticsEvents {
 public:
  AnalyticsEvents() { analytics::SetFile(dir_.path() / "analytics.jsonl"); }
  ~AnalyticsEvents() { analytics::SetFile({}); }
  AnalyticsEvents(const AnalyticsEvents&) = delete;
  AnalyticsEvents& operator=(const AnalyticsEvents&) = delete;

  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    std::ifstream in(dir_.path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const Json j = Json::parse(line);
      out.push_back(j["name"].get<std::string>() + " " + j["params"].dump());
    }
    return out;
  }

 private:
  TempDir dir_;
};

}  // namespace testsupport
