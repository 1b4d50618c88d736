// assetgen: draws and synthesises the game's default art and sound pack.
//
//   assetgen --manifest FILE --out DIR [--contact-sheet FILE] [--icons DIR] [--threads N]
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "AppIcons.h"
#include "ContactSheet.h"
#include "Generator.h"
#include "Manifest.h"

namespace {

// Exit code 2 marks a bad command line; failures while generating return 1.
int usage() {
  std::cerr << "usage: assetgen --manifest FILE --out DIR [--contact-sheet FILE] [--icons DIR] "
               "[--threads N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifestPath, outDir, sheetPath, iconDir;
  int threads = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument as the option's value and advances i past it. It fails only at the
    // end of the line, so a following option name would be taken as a value.
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) return false;
      dst = argv[++i];
      return true;
    };
    std::string n;
    if (arg == "--manifest") {
      if (!value(manifestPath)) return usage();
    } else if (arg == "--out") {
      if (!value(outDir)) return usage();
    } else if (arg == "--contact-sheet") {
      if (!value(sheetPath)) return usage();
    } else if (arg == "--icons") {
      if (!value(iconDir)) return usage();
    } else if (arg == "--threads") {
      if (!value(n)) return usage();
      // Text that is not a number gives 0, the same as leaving the option out.
      threads = std::atoi(n.c_str());
    } else {
      return usage();
    }
  }
  if (manifestPath.empty() || outDir.empty()) return usage();

  auto start = std::chrono::steady_clock::now();
  assetgen::Manifest manifest;
  std::string error;
  if (!assetgen::loadManifest(manifestPath, manifest, error)) {
    std::cerr << "assetgen: " << error << "\n";
    return 1;
  }
  assetgen::GenerateOptions options;
  options.outDir = outDir;
  options.threads = threads;
  std::vector<std::string> errors;
  // Problems are collected and all printed, whatever ok says.
  bool ok = assetgen::generatePack(manifest, options, errors);
  for (const std::string& e : errors) std::cerr << "assetgen: " << e << "\n";
  // The sheet and icons come after the pack because they build on its output folder, and each step
  // runs only if the earlier ones succeeded.
  if (ok && !sheetPath.empty() &&
      !assetgen::writeContactSheet(manifest, outDir, sheetPath, error)) {
    std::cerr << "assetgen: " << error << "\n";
    ok = false;
  }
  if (ok && !iconDir.empty() &&
      !assetgen::writeAppIconSizes(outDir + "/rookwarden.png", "rookwarden", iconDir, error)) {
    std::cerr << "assetgen: " << error << "\n";
    ok = false;
  }
  // The summary is printed after a failure in these steps too.
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "assetgen: " << manifest.imageFiles().size() << " images and "
            << manifest.entries.size() << " manifest entries in " << secs << " s\n";
  // Let cairo and fontconfig drop their caches, so leak checkers see a clean exit.
  cairo_debug_reset_static_data();
  // cairo is reset first, because its font caches can hold fontconfig objects that must be
  // released before FcFini.
  FcFini();
  return ok ? 0 : 1;
}
