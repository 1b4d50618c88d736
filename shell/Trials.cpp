#include "Trials.h"

#include "Session.h"

#include <engine/FileUtils.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace shell {

namespace {

// The settings file as it was before the first trial (nullopt: there was none).
std::optional<std::string> readIfThere(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void putBack(const std::string& path, const std::optional<std::string>& text) {
  std::error_code ec;
  if (!text) {
    std::filesystem::remove(path, ec);
    return;
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << *text;
}

}  // namespace

int runTrials(const Options& options, std::ostream& out) {
  const std::uint32_t first = options.jitterSeed.value_or(1);
  const std::string settings = options.settingsFile;
  const std::optional<std::string> stored = settings.empty() ? std::nullopt : readIfThere(settings);
  for (int t = 0; t < options.trials; ++t) {
    Options trial = options;
    trial.jitterSeed = first + std::uint32_t(t);
    if (t > 0) {
      if (!settings.empty()) putBack(settings, stored);
      // The game adds its search paths at launch; a new launch starts without.
      engine::FileUtils::instance().setSearchPaths({});
    }
    SessionOutcome outcome;
    const int status = runSession(trial, &outcome);
    // A trial that could not even start says so at once: the rest would too.
    if (status == 1) return status;
    out << "trial " << *trial.jitterSeed << " " << status << " "
        << (outcome.event.empty() ? std::string("none")
                                  : outcome.event + " " + std::to_string(outcome.frame))
        << "\n"
        << std::flush;
  }
  return 0;
}

}  // namespace shell
