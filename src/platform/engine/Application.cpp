#include "platform/engine/Application.h"

namespace {
bool g_quit = false;
}

namespace Application {
void Quit() { g_quit = true; }
bool QuitRequested() { return g_quit; }
void ResetQuit() { g_quit = false; }
}  // namespace Application
