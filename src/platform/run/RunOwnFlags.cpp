// The flags of the run itself: how long, where from, what to keep, how to talk.
#include "platform/engine/Log.h"
#include "platform/run/RunFlags.h"

namespace {

using RunFlags::Flag;
using RunFlags::WholeNumber;

// The assignment yields true, which is also the success result that apply has to return.
bool Headless(Options& o, const std::string&, const std::string&, std::string&) { return o.headless = true; }

bool Frames(Options& o, const std::string& v, const std::string&, std::string& e) {
  // The type is signed, so "-1" parses and the second test refuses it: running until quit is had
  // by leaving the flag out. 0 passes.
  if (WholeNumber(v, o.frames) && o.frames >= 0) return true;
  e = "--frames: expected a whole number of frames, got \"" + v + "\"";
  return false;
}

bool Seed(Options& o, const std::string& v, const std::string&, std::string& e) {
  // Parsed into a local so that o.seed stays empty unless the whole text is good; a given 0 still
  // counts as a seed. Being unsigned 32-bit, it refuses "-1" for its sign and 4294967296 as out of
  // range.
  std::uint32_t s = 0;
  if (WholeNumber(v, s)) {
    o.seed = s;
    return true;
  }
  e = "--seed: expected a whole number from 0 to 4294967295, got \"" + v + "\"";
  return false;
}

bool Lang(Options& o, const std::string& v, const std::string&, std::string& e) {
  // The match is exact, so "EN" is refused, and so is an empty value.
  if (v == "ru" || v == "en") {
    o.lang = v;
    return true;
  }
  e = "--lang: expected ru or en, got \"" + v + "\"";
  return false;
}

bool Level(Options& o, const std::string& v, const std::string&, std::string& e) {
  if (Log::ParseLevel(v, o.logLevel)) return true;
  e = "--log-level: expected debug, info, warning, error or off, got \"" + v + "\"";
  return false;
}

// A flag whose value is any text, kept in one field.
template <std::string Options::*field>
bool Text(Options& o, const std::string& v, const std::string&, std::string&) {
  // The field is a template argument, so each Text<&Options::...> is a plain function that fits
  // Flag::apply without a capture.
  o.*field = v;
  return true;
}

// The bool exists so that its initialiser registers the flags during static initialisation. Places
// leave gaps, as between 600 and 1100, where other flags can be listed.
[[maybe_unused]] const bool kRegistered = [] {
  RunFlags::Add({"--headless", "", "no window: software drawing, silent or disk audio, fixed 60 Hz steps", 100, Headless});
  RunFlags::Add({"--frames", "N", "run N frames, then quit", 200, Frames});
  RunFlags::Add({"--scene", "NAME", "start in scene NAME (assets/scenes/NAME.json; default Menu, or Main with --drink)",
                 300, Text<&Options::scene>});
  RunFlags::Add({"--dump-scene", "PATH", "write every loaded scene's tree as JSON when the run ends", 400,
                 Text<&Options::dumpScene>});
  RunFlags::Add({"--seed", "N", "seed the engine's random generator", 500, Seed});
  RunFlags::Add({"--script", "FILE", "play timed input from FILE (see the README)", 600, Text<&Options::script>});
  RunFlags::Add({"--lang", "ru|en", "use this language instead of the system's", 1100, Lang});
  RunFlags::Add({"--data-dir", "DIR", "keep progress in DIR (default $XDG_DATA_HOME/glassful)", 1200,
                 Text<&Options::dataDir>});
  // The auto& parameters bind to the const value strings and the writable error alike.
  RunFlags::Add({"--reset", "", "start with an empty preference store", 1300,
                 [](Options& o, auto&, auto&, auto&) { return o.reset = true; }});
  RunFlags::Add({"--log-level", "LEVEL", "debug, info, warning, error or off", 1400, Level});
  RunFlags::Add({"--assets", "DIR", "read the game's assets from DIR (default: beside the program)", 2000,
                 Text<&Options::assets>});
  RunFlags::Add({"--no-raster-cache", "", "rasterise every picture anew: neither read nor write the disk cache", 2100,
                 [](Options& o, auto&, auto&, auto&) {
                   // Returning this assignment, as the other switches do, would yield false, which
                   // apply's caller takes for a wrong value; hence the separate return true.
                   o.rasterCache = false;
                   return true;
                 }});
  RunFlags::Add({"--version", "", "print the version", 2200, [](Options& o, auto&, auto&, auto&) { return o.version = true; }});
  RunFlags::Add({"--help", "", "show this text", 2300, [](Options& o, auto&, auto&, auto&) { return o.help = true; }});
  return true;
}();

}  // namespace
