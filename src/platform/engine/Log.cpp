/*
 * Filters messages against one threshold and passes the rest to the installed sink or, when there
 * is none, to stderr. The threshold and the sink are globals, so a change to either affects every
 * later Write.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace {
LogLevel g_level = LogLevel::Info;
Log::Sink g_sink;
}  // namespace

namespace Log {

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: break;
  }
  return "";
}

void SetLevel(LogLevel level) { g_level = level; }
LogLevel GetLevel() { return g_level; }

bool ParseLevel(std::string_view text, LogLevel& out) {
  for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
    // LevelTag gives "" for Off, so its name is spelled here; empty text therefore matches no
    // level and leaves `out` untouched.
    if (text == (l == LogLevel::Off ? "off" : LevelTag(l))) {
      out = l;
      return true;
    }
  }
  return false;
}

Sink SetSink(Sink sink) {
  Sink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

void Write(LogLevel level, std::string_view message) {
  if (level < g_level) return;
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  // The explicit length matters: a string_view need not end in NUL.
  std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), static_cast<int>(message.size()), message.data());
}

}  // namespace Log
