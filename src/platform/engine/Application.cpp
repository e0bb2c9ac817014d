/*
 * Quitting is a request that is polled: Quit and the signal handler each set a flag, and
 * QuitRequested reads both.
 */
#include "platform/engine/Application.h"

#include <csignal>

namespace {
bool g_quit = false;
// A type that a signal handler may write to, hence a flag apart from g_quit.
volatile std::sig_atomic_t g_signalled = 0;

extern "C" void OnQuitSignal(int) { g_signalled = 1; }
}  // namespace

namespace Application {
void Quit() { g_quit = true; }
bool QuitRequested() { return g_quit || g_signalled != 0; }
void ResetQuit() {
  g_quit = false;
  g_signalled = 0;
}
void QuitOnSignals() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}
}  // namespace Application
