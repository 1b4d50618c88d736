// The picture and text libraries: loaded ahead on a thread, on the spot, or
// when first used, and started again by each session of a process.
#include <engine_sdl/SdlMedia.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

TEST(SdlMedia, LoadedAheadTheyStartStopAndStartAgain) {
  // Asked for from two places at once, as a window's start and a test might.
  std::thread other(engine_sdl::loadMediaAhead);
  engine_sdl::loadMediaAhead();
  other.join();
  std::string why;
  ASSERT_TRUE(engine_sdl::startMedia(why)) << why;
  engine_sdl::stopMedia();
  // A second session in the same process (a run of trials) starts them again.
  engine_sdl::loadMediaAhead();
  ASSERT_TRUE(engine_sdl::startMedia(why)) << why;
  ASSERT_TRUE(engine_sdl::startMedia(why)) << "started twice, as nested users do";
  engine_sdl::stopMedia();
  engine_sdl::stopMedia();
  engine_sdl::stopMedia();  // one stop too many is harmless
  EXPECT_TRUE(why.empty()) << why;
}

TEST(SdlMedia, StartedWhenUsedAndNeverUsedTheyStopQuietly) {
  engine_sdl::startMediaWhenUsed();
  engine_sdl::stopMedia();
  std::string why;
  ASSERT_TRUE(engine_sdl::startMedia(why)) << why;
  engine_sdl::startMediaWhenUsed();  // inside a started session: nothing more
  engine_sdl::stopMedia();
  engine_sdl::stopMedia();
}

}  // namespace
