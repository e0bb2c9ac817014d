#pragma once
// What the game tells the page it runs in, and asks it (the browser build only). The functions
// are the page's own, written in JavaScript (page_bridge.js) and linked into the program.
#ifdef __EMSCRIPTEN__

extern "C" {
// A change to the player's files is complete (a committed preference, an analytics line):
// the page copies the data folder to the browser's persistent storage.
void glassful_page_storage_changed(void);
// One analytics event as its JSON line, also shown in the browser's console.
void glassful_page_analytics_event(const char* json);
// A log line at its level (0 debug, 1 info, 2 warning, 3 error) into the console.
void glassful_page_log(int level, const char* line);
// The first frame is on the canvas.
void glassful_page_first_frame(void);
// The run stopped after `frames` frames: `quit` when the game or its script asked to quit,
// else it ran out of frames. With `leave` (the player quit) the run has ended and the page
// leaves the game; otherwise the last frame stays on the canvas and the run's state with it.
void glassful_page_stopped(int frames, int quit, int leave);
// 1 when every frame should advance exactly 1/60 s, as a headless run does.
int glassful_page_fixed_step(void);
}

#endif
