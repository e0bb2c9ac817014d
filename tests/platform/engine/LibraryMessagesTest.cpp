// What ALSA says goes to the log at debug level instead of the terminal, and only from the
// thread that owns the log.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/LibraryMessages.h"
#include "support/LogRecorder.h"
#include "support/ScopedLogLevel.h"

namespace {

using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);

TEST(LibraryMessagesTest, AlsasComplaintsReachTheLogAtDebugLevelFromTheMainThreadOnly) {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!alsa) alsa = dlopen("libasound.so.2", RTLD_NOW);
  if (!alsa) GTEST_SKIP() << "ALSA is not installed";
  LibraryMessages::RouteAlsaToLog();
  // The library reports through the handler it holds in this variable.
  auto* current = reinterpret_cast<AlsaHandler*>(dlsym(alsa, "snd_lib_error"));
  ASSERT_NE(current, nullptr);
  const testsupport::ScopedLogLevel debug(LogLevel::Debug);
  testsupport::LogRecorder log;
  (*current)("confmisc.c", 855, "parse_card", -2, "cannot find card '%d'", 0);
  std::thread([&] { (*current)("pcm.c", 2666, "snd_pcm_open", -2, "Unknown PCM %s", "default"); }).join();
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, LogLevel::Debug);
  EXPECT_EQ(log.lines[0].text, "ALSA: cannot find card '0'");
}

}  // namespace
