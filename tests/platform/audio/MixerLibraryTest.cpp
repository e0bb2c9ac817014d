#include "platform/audio/MixerLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The load fails unless every function the backend calls is found (a misspelt or missing
// name fails it), and loading again hands back the same table without loading anew.
TEST(MixerLibrary, FindsEveryFunctionAndLoadsOnce) {
  std::string error;
  const audio::MixerLibrary* mixer = audio::LoadMixerLibrary(error);
  ASSERT_NE(mixer, nullptr) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(audio::LoadMixerLibrary(error), mixer);
  EXPECT_EQ(&audio::Mixer(), mixer);
}

}  // namespace
