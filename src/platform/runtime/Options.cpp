/*
 * Turns the command line into an Options value, driven by one table of flags. Parse calls
 * ParseFlags, which looks each argument up in the table, takes as many values as the flag's
 * argument text implies, and lets the flag's own function check and store them. HelpText prints
 * the same table, so a new entry is both parsed and listed. The first bad argument ends the parse
 * with a message, and what earlier flags stored stays in the Options.
 */
#include "platform/runtime/Options.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <map>

#include "platform/engine/Utf8.h"

#include "platform/ads/AdsConfig.h"
#include "platform/camera/CameraOptions.h"
#include "platform/render/WindowRenderer.h"

namespace {

// The whole text must be the number: "12x" stops at the x and fails, as do an empty text, a
// leading space or plus sign, and a value too big for T. `out` may be written even on failure,
// since "12x" leaves 12 there.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// One row of the table. `argument` serves twice: it is shown in the help and in the message for a
// missing value, and ArgumentCount reads the number of values from it.
struct Flag {
  const char* name;
  const char* argument;  // null: takes none
  const char* help;
  // Gets the options, the first and second value (empty where the flag takes fewer) and the error
  // text. False refuses the flag, and the function must then have set the error. Switches that set
  // a member to true return the assignment itself; one that sets false needs its own `return
  // true`, or it would count as refused.
  std::function<bool(Options&, const std::string&, const std::string&, std::string&)> apply;
};

// Built on the first call and not changed afterwards, so pointers to its rows stay valid. The
// order here is the order of the help text.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--headless", nullptr, "no window: software drawing, silent or disk audio, fixed 60 Hz steps",
       [](Options& o, auto&, auto&, auto&) { return o.headless = true; }},
      {"--frames", "N", "run N frames, then quit",
       [](Options& o, const std::string& v, auto&, std::string& e) {
         // The sign is checked apart because -1 parses well but means "until quit" in Options; 0
         // is accepted and runs no frame.
         if (ParseNumber(v, o.frames) && o.frames >= 0) return true;
         e = "--frames: expected a whole number of frames, got \"" + v + "\"";
         return false;
       }},
      {"--scene", "NAME", "start in scene NAME (assets/scenes/NAME.json; default Menu, or Main with --drink)",
       [](Options& o, const std::string& v, auto&, auto&) { o.scene = v; return true; }},
      {"--dump-scene", "PATH", "write every loaded scene's tree as JSON when the run ends",
       [](Options& o, const std::string& v, auto&, auto&) { o.dumpScene = v; return true; }},
      {"--seed", "N", "seed the engine's random generator",
       [](Options& o, const std::string& v, auto&, std::string& e) {
         // Parsing into 32 unsigned bits is the range check: 4294967296 overflows and -1 has a
         // sign from_chars does not take here, so both fail. The local keeps `seed` unset unless
         // the parse succeeds.
         std::uint32_t s = 0;
         if (ParseNumber(v, s)) {
           o.seed = s;
           return true;
         }
         e = "--seed: expected a whole number from 0 to 4294967295, got \"" + v + "\"";
         return false;
       }},
      {"--script", "FILE", "play timed input from FILE (see the README)",
       [](Options& o, const std::string& v, auto&, auto&) { o.script = v; return true; }},
      {"--screenshot", "PATH", "save the last frame as PNG",
       [](Options& o, const std::string& v, auto&, auto&) { o.screenshot = v; return true; }},
      {"--screenshot-every", "K DIR", "save every K-th frame as PNG into DIR",
       [](Options& o, const std::string& v, const std::string& v2, std::string& e) {
         // Both values are checked together, so one message covers a bad number and an empty
         // folder name.
         if (ParseNumber(v, o.screenshotEvery) && o.screenshotEvery > 0 && !v2.empty()) {
           o.screenshotDir = v2;
           return true;
         }
         e = "--screenshot-every: expected a positive number of frames and a folder";
         return false;
       }},
      {"--draw-every", "K", "headless: draw every K-th frame even when no screenshot is due",
       [](Options& o, const std::string& v, auto&, std::string& e) {
         if (ParseNumber(v, o.drawEvery) && o.drawEvery > 0) return true;
         e = "--draw-every: expected a positive number of frames, got \"" + v + "\"";
         return false;
       }},
      {"--drawing", "auto|cpu|gpu",
       "window: draw frames on the CPU and show each as one picture (cpu), through the renderer (gpu), "
       "or on the CPU only where the renderer is software itself (auto, the default)",
       [](Options& o, const std::string& v, auto&, std::string& e) {
         // Parsed only to check the word; the text itself is what Options keeps.
         render::WindowDrawing drawing;
         if (render::ParseWindowDrawing(v, drawing)) {
           o.drawing = v;
           return true;
         }
         e = "--drawing: expected auto, cpu or gpu, got \"" + v + "\"";
         return false;
       }},
      {"--lang", "ru|en", "use this language instead of the system's",
       [](Options& o, const std::string& v, auto&, std::string& e) {
         if (v == "ru" || v == "en") {
           o.lang = v;
           return true;
         }
         e = "--lang: expected ru or en, got \"" + v + "\"";
         return false;
       }},
      {"--data-dir", "DIR", "keep progress in DIR (default $XDG_DATA_HOME/glassful)",
       [](Options& o, const std::string& v, auto&, auto&) { o.dataDir = v; return true; }},
      {"--reset", nullptr, "start with an empty preference store",
       [](Options& o, auto&, auto&, auto&) { return o.reset = true; }},
      {"--log-level", "LEVEL", "debug, info, warning, error or off",
       [](Options& o, const std::string& v, auto&, std::string& e) {
         if (Log::ParseLevel(v, o.logLevel)) return true;
         e = "--log-level: expected debug, info, warning, error or off, got \"" + v + "\"";
         return false;
       }},
      {"--drink", "N", "open drink N directly",
       [](Options& o, const std::string& v, auto&, std::string& e) {
         if (ParseNumber(v, o.drink) && o.drink >= 0) return true;
         e = "--drink: expected a drink index (0 or more), got \"" + v + "\"";
         return false;
       }},
      {"--ads", "PROFILE", "the simulated ad networks: normal (default), none, first-only, second-only, slow-banner or test-mode",
       [](Options& o, const std::string& v, auto&, std::string& e) {
         if (adsdk::IsProfile(v)) {
           o.ads = v;
           return true;
         }
         e = "--ads: expected one of " + adsdk::ProfileList() + ", got \"" + v + "\"";
         return false;
       }},
      {"--camera", "SET",
       "test-pattern cameras instead of the system's: test (a back and a front one), "
       "test:back,back,front (any list) or none",
       [](Options& o, const std::string& v, auto&, std::string& e) {
         // A local list, so a refused choice leaves `cameraTest` unset, which is not the same as
         // set to an empty list: that one means no cameras at all.
         std::vector<bool> facings;
         if (!camera::ParseDeviceChoice(v, facings, e)) return false;
         o.cameraTest = std::move(facings);
         return true;
       }},
      {"--camera-rotation", "DEG", "the cameras report their picture turned by DEG (0, 90, 180 or 270)",
       [](Options& o, const std::string& v, auto&, std::string& e) { return camera::ParseRotation(v, o.cameraRotation, e); }},
      {"--camera-permission", "ANSWER",
       "grant, deny or auto: how camera permission requests are answered (auto, the default: "
       "granted when a camera opens)",
       [](Options& o, const std::string& v, auto&, std::string& e) {
         // As with --drawing, the parsed answer is dropped and the checked text is stored.
         camera::permission::Answer answer;
         if (!camera::ParsePermission(v, answer, e)) return false;
         o.cameraPermission = v;
         return true;
       }},
      {"--assets", "DIR", "read the game's assets from DIR (default: beside the program)",
       [](Options& o, const std::string& v, auto&, auto&) { o.assets = v; return true; }},
      {"--no-raster-cache", nullptr, "rasterise every picture anew: neither read nor write the disk cache",
       [](Options& o, auto&, auto&, auto&) { o.rasterCache = false; return true; }},
      {"--version", nullptr, "print the version", [](Options& o, auto&, auto&, auto&) { return o.version = true; }},
      {"--help", nullptr, "show this text", [](Options& o, auto&, auto&, auto&) { return o.help = true; }},
  };
  return flags;
}

// A space in the argument text means two values: "K DIR" gives 2, "N" gives 1 and null gives 0.
// Placeholder text for a single value must therefore hold no space.
int ArgumentCount(const Flag& f) {
  if (!f.argument) return 0;
  return std::strchr(f.argument, ' ') ? 2 : 1;
}

}  // namespace

namespace CommandLine {

bool ParseFlags(int argc, const char* const* argv, Options& out, std::string& error);

bool Parse(int argc, const char* const* argv, Options& out, std::string& error) {
  const bool ok = ParseFlags(argc, argv, out, error);
  // The message quotes the arguments as typed; bytes that are no text are shown escaped.
  if (!ok) error = Utf8::Printable(error);
  return ok;
}

// Starts at 1 to pass over the program's name. A flag given twice is applied twice, so for a plain
// value the later one wins.
bool ParseFlags(int argc, const char* const* argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const Flag* flag = nullptr;
    for (const auto& f : Flags()) {
      if (arg == f.name) flag = &f;
    }
    if (!flag) {
      error = "unknown flag \"" + arg + "\" (see --help)";
      return false;
    }
    const int n = ArgumentCount(*flag);
    // The last value would sit at i + n, which must not pass argc - 1. For "glassful
    // --screenshot-every 5" argc is 3, i is 1 and n is 2, and 3 > 2 refuses it. With n = 0 this
    // cannot be true, so `argument` is not null in the message.
    if (i + n > argc - 1) {
      error = arg + ": expected " + flag->argument;
      return false;
    }
    // Values are taken as they come, even when they look like flags: "--scene --help" asks for a
    // scene named "--help".
    const std::string v1 = n >= 1 ? argv[i + 1] : "";
    const std::string v2 = n >= 2 ? argv[i + 2] : "";
    if (!flag->apply(out, v1, v2, error)) return false;
    // Steps over the values; the loop's own increment then steps over the flag.
    i += n;
  }
  return true;
}

std::string HelpText() {
  std::string text = "Usage: glassful [flags]\n\nGlassful, a drink simulator. Flags:\n";
  for (const auto& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.argument ? std::string(" ") + f.argument : "");
    // Pads to 28 characters, the length of the longest entry, "  --camera-permission ANSWER", so
    // the help texts line up. A longer entry would not be cut, only push its help to the right.
    if (left.size() < 28) left.resize(28, ' ');
    text += left + " " + f.help + "\n";
  }
  return text;
}

}  // namespace CommandLine
