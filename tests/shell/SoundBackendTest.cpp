// The window's sound comes from a library of its own, found beside the
// backend's and loaded while the window opens. This test does not link it,
// as the game does not (SDL's dummy audio device: no sound card needed).
#include <engine/Engine.h>
#include <engine_sdl/SoundBackend.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SoundBackend, LoadedAheadOrOnDemandItOpensTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
  for (bool ahead : {true, false}) {
    SCOPED_TRACE(ahead ? "loaded ahead" : "loaded when opened");
    engine_sdl::SoundBackend sound;
    if (ahead) sound.startLoading();
    std::string why;
    std::unique_ptr<engine::AudioEngine> audio = sound.open(why);
    ASSERT_TRUE(audio) << why;
    // The mixer's engine, not the silent one: it holds SDL's audio open.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), Uint32(SDL_INIT_AUDIO));
    audio.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  }
  SDL_Quit();
}

}  // namespace
