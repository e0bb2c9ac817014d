// The page's side of PageBridge.h: the game calls these; they hand over to the page's script
// (web/page.js), which keeps what they need in Module.glassfulPage.
mergeInto(LibraryManager.library, {
  // SDL's audio resumes the page's sound on the first gesture and calls back through dynCall;
  // this emscripten leaves both out unless something names them.
  glassful_page_first_frame__deps: ['$autoResumeAudioContext', '$dynCall'],
  glassful_page_storage_changed: function () {
    if (Module.glassfulPage) Module.glassfulPage.storageChanged();
  },
  glassful_page_analytics_event: function (json) {
    console.log('Glassful analytics: ' + UTF8ToString(json));
  },
  glassful_page_log: function (level, line) {
    var text = UTF8ToString(line);
    if (level >= 3) console.error(text);
    else if (level == 2) console.warn(text);
    else console.log(text);
  },
  glassful_page_first_frame: function () {
    if (Module.glassfulPage) Module.glassfulPage.firstFrame();
  },
  glassful_page_stopped: function (frames, quit, leave) {
    if (Module.glassfulPage) Module.glassfulPage.stopped(frames, !!quit, !!leave);
  },
  glassful_page_fixed_step: function () {
    return Module.glassfulPage && Module.glassfulPage.fixedStep ? 1 : 0;
  },
});
