/*
 * Prepares the picture heap, parses the command line and hands the options to Runner, whose result
 * is the exit code; a parse error exits with 2, help or version with 0.
 */
#include <cstdio>

#include "platform/engine/Application.h"
#include "platform/run/Options.h"
#include "platform/runtime/PictureHeap.h"
#include "platform/runtime/Runner.h"

int main(int argc, char** argv) {
  PictureHeap::Prepare();
  Options options;
  std::string error;
  if (!CommandLine::Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "glassful: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(CommandLine::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("glassful %s\n", GLASSFUL_VERSION);
    return 0;
  }
  Application::QuitOnSignals();
  return Runner::Run(options);
}
