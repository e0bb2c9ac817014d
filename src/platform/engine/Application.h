#pragma once
// The running program as the game sees it: asking to quit, and whether focus is held.
namespace Application {
void Quit();
bool QuitRequested();
void ResetQuit();  // tests and fresh runs
// Interrupt and terminate signals ask the game to quit, so the run ends at the next frame as
// if the player had quit (the scene closes, the store is closed, a dump is written).
void QuitOnSignals();
}  // namespace Application
