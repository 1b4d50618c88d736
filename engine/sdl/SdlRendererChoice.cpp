#include <engine_sdl/SdlRendererChoice.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine_sdl {

namespace {

// Without a GPU, an OpenGL renderer is rasterised on the CPU, and SDL's own
// software renderer writing straight into the window's pixels costs a
// fraction of it (a fifth of the CPU, half the memory). SDL would present
// even its software renderer through OpenGL unless told not to.
SDL_Renderer* softwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The GL_RENDERER string of the renderer's current OpenGL context.
std::string glRendererName() {
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  const unsigned char* name = getString(kGlRenderer);
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Linux lists every GPU the kernel drives under /dev/dri; elsewhere the
// renderer string decides.
bool mayHaveGpu() {
#ifdef __linux__
  std::error_code ignored;
  return std::filesystem::exists("/dev/dri", ignored);
#else
  return true;
#endif
}

}  // namespace

bool parseRendererChoice(const std::string& text, RendererChoice& choice) {
  if (text == "auto")
    choice = RendererChoice::Auto;
  else if (text == "gpu")
    choice = RendererChoice::Gpu;
  else if (text == "software")
    choice = RendererChoice::Software;
  else
    return false;
  return true;
}

bool namesSoftwareRasteriser(const std::string& glRenderer) {
  std::string name = glRenderer;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (name.find(cpu) != std::string::npos) return true;
  return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererChoice choice, std::string& chosen,
                                   std::string& why) {
  SDL_Renderer* renderer = nullptr;
  if (choice == RendererChoice::Software) {
    renderer = softwareRenderer(window);
    chosen = "software (asked for)";
  } else if (choice == RendererChoice::Auto && !mayHaveGpu()) {
    renderer = softwareRenderer(window);
    chosen = "software (no GPU device)";
  } else {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info;
    const std::string driver =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "";
    const std::string gl = driver.rfind("opengl", 0) == 0 ? glRendererName() : "";
    chosen = "gpu (" + driver + (gl.empty() ? "" : ", " + gl) + ")";
    if (choice == RendererChoice::Auto && renderer && namesSoftwareRasteriser(gl)) {
      SDL_DestroyRenderer(renderer);
      renderer = softwareRenderer(window);
      chosen = "software (the GPU renderer is " + gl + ", a CPU rasteriser)";
    }
    // A machine with no accelerated renderer at all still gets a picture.
    if (!renderer) {
      renderer = softwareRenderer(window);
      chosen = "software (no accelerated renderer)";
    }
  }
  if (!renderer) why = SDL_GetError();
  return renderer;
}

}  // namespace engine_sdl
