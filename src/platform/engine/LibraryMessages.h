#pragma once
// Libraries that SDL loads for sound and windows (ALSA, Wayland's client library) print their
// complaints straight to the terminal: a start without a sound card or a display would show a
// dozen lines of theirs before the game's own one line. These calls give the libraries a
// handler that passes what they say to the log at debug level instead, where --log-level debug
// still shows it. Each loads its library (SDL would load it next anyway) and keeps it loaded,
// as the handler is held there; a library that is not installed is left alone.
namespace LibraryMessages {

void RouteAlsaToLog();     // before the audio device opens
void RouteWaylandToLog();  // before the video subsystem starts

}  // namespace LibraryMessages
