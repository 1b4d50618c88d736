// rookwarden: the desktop shell. Loads the game library, opens a window (or
// runs headless) and drives the engine's frame loop; optionally plays,
// records and replays scripted sessions.
#include "LevelCount.h"
#include "Options.h"
#include "ResetProgress.h"
#include "Session.h"
#include "Trials.h"

#include <iostream>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include <engine_web/WebPlatform.h>
#endif

#ifndef ROOKWARDEN_VERSION
#define ROOKWARDEN_VERSION "unknown"
#endif

namespace {

// Prints text on standard output; a failed write (a full disk, a closed pipe)
// is an error, not a silent success.
int printOut(const std::string& text) {
  std::cout << text << std::flush;
  if (std::cout) return 0;
  std::cerr << "rookwarden: cannot write to standard output" << std::endl;
  return 1;
}

// Bad options end the run before any session starts; the page, which
// would otherwise wait for a game that never comes, is told too.
int refuse(const std::string& error) {
  std::cerr << "rookwarden: " << error << std::endl;
#ifdef __EMSCRIPTEN__
  engine_web::reportExit(2);
#endif
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures come and go with every screen (a background pre-scaled for a
  // large window is 7 MB, an animation's frames 1-2 MB each). glibc would
  // serve buffers that large from its heaps after the first one is freed,
  // and those heaps (one per decoding thread) keep what is freed: a window
  // at 1920x1080 grew past 200 MB. Buffers from 1 MiB up are mapped and
  // given back on their own instead; smaller ones, like SDL's temporaries
  // for each turned sprite, are still reused from the heap without new page
  // faults on every frame.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  shell::ParsedOptions parsed = shell::parseOptions(args);
  if (!parsed.error.empty()) return refuse(parsed.error);
  if (parsed.options.help) return printOut(shell::helpText());
  if (parsed.options.version) return printOut("rookwarden " ROOKWARDEN_VERSION "\n");
  if (parsed.options.levelCount) return shell::printLevelCount(std::cout);
  if (parsed.options.resetProgress)
    return shell::resetProgress(parsed.options, std::cin, std::cout);
  if (parsed.options.trials > 0) return shell::runTrials(parsed.options, std::cout);
#ifndef __EMSCRIPTEN__
  if (!parsed.options.batchFile.empty()) return shell::runBatch(parsed.options, std::cout);
#endif
  return shell::runSession(parsed.options);
}
