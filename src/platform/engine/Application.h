#pragma once
// The running program as the game sees it: asking to quit, and whether focus is held.
namespace Application {
void Quit();
bool QuitRequested();
void ResetQuit();  // tests and fresh runs
}  // namespace Application
