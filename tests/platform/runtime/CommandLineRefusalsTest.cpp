// Arguments the game cannot use are refused with a message that names the flag and shows the
// argument as text, whatever bytes it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run/Options.h"

namespace {

// One refused command line: args leaves out the program name, which the loop adds, and message is
// the whole expected error, compared for equality and not as a substring.
struct Refusal {
  std::vector<const char*> args;
  const char* message;
};

TEST(CommandLineRefusalsTest, UnusableArgumentsAreRefusedAsReadableText) {
  // Bytes that are not valid UTF-8, and the escape control character, must come out as a
  // backslash, x and two upper-case hex digits: the two bytes FF FE are shown as the eight
  // characters \xFF\xFE. Valid UTF-8 outside ASCII passes through unchanged, as the last case
  // shows.
  const Refusal cases[] = {
      {{"--lang", "xx"}, "--lang: expected ru or en, got \"xx\""},
      {{"--lang", ""}, "--lang: expected ru or en, got \"\""},
      {{"--frames", "\xff\xfe"}, "--frames: expected a whole number of frames, got \"\\xFF\\xFE\""},
      {{"--bogus\xc3"}, "unknown flag \"--bogus\\xC3\" (see --help)"},
      {{"--lang", "r\x1b[2Ju"}, "--lang: expected ru or en, got \"r\\x1B[2Ju\""},
      {{"--drawing", "vulkan"}, "--drawing: expected auto, cpu or gpu, got \"vulkan\""},
      {{"--lang", "\xd1\x80\xd1\x83"}, "--lang: expected ru or en, got \"\xd1\x80\xd1\x83\""},  // "ру" stays as typed
  };
  for (const Refusal& c : cases) {
    std::vector<const char*> argv{"glassful"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Options options;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options, error)) << c.message;
    EXPECT_EQ(error, c.message);
  }
}

TEST(CommandLineRefusalsTest, BothLanguagesAreTaken) {
  for (const char* lang : {"ru", "en"}) {
    const char* argv[] = {"glassful", "--lang", lang};
    Options options;
    std::string error;
    EXPECT_TRUE(CommandLine::Parse(3, argv, options, error)) << error;
    EXPECT_EQ(options.lang, lang);
  }
}

}  // namespace
