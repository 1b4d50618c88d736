// Which renderer the window gets.
#include <engine_sdl/SdlRendererChoice.h>

#include <gtest/gtest.h>

namespace {

using engine_sdl::RendererChoice;

TEST(RendererChoice, CpuRasterisersAreKnownByName) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  // The AMD row has LLVM in its name yet is hardware, so a match on "LLVM" alone would fail here
  // while llvmpipe must still be caught. An empty name counts as not software.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine_sdl::namesSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererChoice, ParsesTheThreeChoices) {
  // Starts on a value other than the first one parsed, and each accepted word changes it, so a
  // parse that returned true without writing would show.
  RendererChoice choice = RendererChoice::Gpu;
  EXPECT_TRUE(engine_sdl::parseRendererChoice("auto", choice));
  EXPECT_EQ(choice, RendererChoice::Auto);
  EXPECT_TRUE(engine_sdl::parseRendererChoice("software", choice));
  EXPECT_EQ(choice, RendererChoice::Software);
  EXPECT_TRUE(engine_sdl::parseRendererChoice("gpu", choice));
  EXPECT_EQ(choice, RendererChoice::Gpu);
  // The choice still holds Gpu from the parse before, so a refused word that reset it to Auto or
  // Software would be caught.
  EXPECT_FALSE(engine_sdl::parseRendererChoice("opengl", choice));
  EXPECT_EQ(choice, RendererChoice::Gpu) << "left alone";
}

TEST(RendererChoice, SoftwareDrawsStraightIntoTheWindow) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
  ASSERT_TRUE(window) << SDL_GetError();
  std::string chosen, why;
  SDL_Renderer* renderer =
      engine_sdl::createWindowRenderer(window, RendererChoice::Software, chosen, why);
  ASSERT_TRUE(renderer) << why;
  SDL_RendererInfo info;
  ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
  // Asks SDL what it really made, apart from the description returned in chosen.
  EXPECT_TRUE(info.flags & SDL_RENDERER_SOFTWARE);
  EXPECT_NE(chosen.find("software"), std::string::npos) << chosen;
  // Taken down in the reverse order of making, since the renderer draws into the window and the
  // window needs the video subsystem.
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
