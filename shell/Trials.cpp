#include "Trials.h"

#include <engine/FileUtils.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <engine_web/WebPlatform.h>

#include <emscripten.h>
#endif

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

TrialRun::TrialRun(const Options& options)
    : m_options(options), m_firstSeed(options.jitterSeed.value_or(1)) {
  if (!m_options.settingsFile.empty()) m_storedSettings = readIfThere(m_options.settingsFile);
}

Options TrialRun::next() {
  Options trial = m_options;
  trial.jitterSeed = m_firstSeed + std::uint32_t(m_played);
  if (m_played > 0) {
    if (!m_options.settingsFile.empty()) putBack(m_options.settingsFile, m_storedSettings);
    // The game adds its search paths at launch; a new launch starts without.
    engine::FileUtils::instance().setSearchPaths({});
  }
  ++m_played;
  return trial;
}

std::string TrialRun::report(int status, const SessionOutcome& outcome) const {
  const std::uint32_t jitter = m_firstSeed + std::uint32_t(m_played - 1);
  return "trial " + std::to_string(jitter) + " " + std::to_string(status) + " " +
         (outcome.event.empty() ? std::string("none")
                                : outcome.event + " " + std::to_string(outcome.frame));
}

#ifndef __EMSCRIPTEN__

namespace {

struct BatchRun {
  int line;
  Options options;
};

// Every run of the batch file, or what is wrong with it.
std::string readBatch(const std::string& file, std::vector<BatchRun>& runs) {
  std::ifstream in(file);
  if (!in) return "--batch: cannot read " + file;
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    std::istringstream words(text);
    std::vector<std::string> args;
    for (std::string word; words >> word;) args.push_back(word);
    if (args.empty() || args[0][0] == '#') continue;
    ParsedOptions parsed = parseOptions(args);
    const std::string where = "--batch " + file + ":" + std::to_string(number) + ": ";
    if (!parsed.error.empty()) return where + parsed.error;
    const Options& o = parsed.options;
    if (!o.batchFile.empty() || o.trials > 0 || !o.recordFile.empty() || o.scriptFile == "-" ||
        o.help || o.version || o.levelCount || o.resetProgress)
      return where + "not a run that can be played in a batch";
    if (!o.headless) return where + "a batch plays headless (add --headless or --no-render)";
    runs.push_back({number, o});
  }
  return {};
}

}  // namespace

int runBatch(const Options& options, std::ostream& out) {
  std::vector<BatchRun> runs;
  if (std::string bad = readBatch(options.batchFile, runs); !bad.empty()) {
    std::cerr << "rookwarden: " << bad << std::endl;
    return 2;
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // The game adds its search paths at launch; a new launch starts without.
    if (i > 0) engine::FileUtils::instance().setSearchPaths({});
    std::cerr << "rookwarden: batch line " << runs[i].line << std::endl;
    const int status = runSession(runs[i].options);
    out << "batch " << runs[i].line << " " << status << "\n" << std::flush;
  }
  return 0;
}

#endif

#ifdef __EMSCRIPTEN__

namespace {

// The page's run of trials: each session starts once the one before it has
// ended and its frame is over.
struct PageTrials {
  PageTrials(const Options& options, std::ostream& out) : run(options), out(out) {}
  TrialRun run;
  std::ostream& out;
  SessionOutcome outcome;
};
std::unique_ptr<PageTrials> g_trials;

void startNextTrial(void*);

void trialEnded(int status) {
  // A trial that could not even start says so at once: the rest would too.
  if (status == 1) {
    engine_web::reportExit(status);
    return;
  }
  g_trials->out << g_trials->run.report(status, g_trials->outcome) << "\n" << std::flush;
  if (g_trials->run.done()) {
    engine_web::reportExit(0);
    return;
  }
  // The session that ended is still inside its last frame.
  emscripten_async_call(startNextTrial, nullptr, 0);
}

void startNextTrial(void*) {
  g_trials->outcome = {};
  if (int status = startSessionInPage(g_trials->run.next(), &g_trials->outcome, trialEnded))
    trialEnded(status);
}

}  // namespace

int runTrials(const Options& options, std::ostream& out) {
  g_trials = std::make_unique<PageTrials>(options, out);
  startNextTrial(nullptr);
  return 0;
}

#else

int runTrials(const Options& options, std::ostream& out) {
  TrialRun run(options);
  while (!run.done()) {
    SessionOutcome outcome;
    const int status = runSession(run.next(), &outcome);
    // A trial that could not even start says so at once: the rest would too.
    if (status == 1) return status;
    out << run.report(status, outcome) << "\n" << std::flush;
  }
  return 0;
}

#endif

}  // namespace shell
