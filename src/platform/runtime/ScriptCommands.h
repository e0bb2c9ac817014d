#pragma once
// The script commands every run knows: tilt, shake, back, focus, quit. Subsystems that own
// the other commands (pointer taps, screenshots, the glass's spawn) register theirs too.
namespace ScriptCommands {
void RegisterBuiltIns();
}
