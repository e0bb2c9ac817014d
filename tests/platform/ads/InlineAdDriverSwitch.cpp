// GLASSFUL_AD_DRIVER=inline makes every ad network the tests set up run its work inline on the
// main thread, as the browser build plays it, so the same tests cover both drivers (CTest runs
// them both ways).
#include <cstdlib>
#include <string_view>

#include "platform/ads/AdWorker.h"

namespace {

[[maybe_unused]] const bool kInlineDriver = [] {
  const char* driver = std::getenv("GLASSFUL_AD_DRIVER");
  if (!driver || std::string_view(driver) != "inline") return false;
  adsdk::AdWorker::SetDefaultDriver(adsdk::AdWorker::Driver::Inline);
  return true;
}();

}  // namespace
