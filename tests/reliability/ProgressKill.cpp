// progress_kill: kills the game with SIGKILL at random moments while it wins
// level after level and stores its progress, and checks after every kill
// that the settings file holds either what it held before the write in
// flight or what that write was storing: never damaged, never gone once a
// write has finished.
//
//   progress_kill --exe ROOKWARDEN --solutions DIR --work DIR --kills N --seed S
//
// The moments are drawn in microseconds over the length of one uninterrupted
// run, which is measured first; nothing here depends on how long anything
// takes, only on the order of events the game logged before it died.
#include "Process.h"
#include "levels/LevelList.h"

#include <engine/Settings.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace reliability;

namespace {

constexpr const char* kKey = "ROOKWARDEN_LEVEL";
// Another key of the player's that every write must carry over.
constexpr const char* kOtherKey = "KEPT_BY_EVERY_WRITE";
constexpr int kOtherValue = 42;

struct Config {
  std::string exe, solutions, work;
  int kills = 200;
  unsigned seed = 1;
};

// The winning scripts of every level there is one for, in level order, and
// what each win stores.
struct Plan {
  std::string script;
  std::vector<int> stores;
};

Plan makePlan(const std::string& solutions) {
  Plan plan;
  for (int level = 1; level <= levels::kLevelCount; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "/level%02d.txt", level);
    const std::string text = readFile(solutions + name);
    if (text.empty()) continue;
    plan.script += text + "\n";
    plan.stores.push_back(level + 1);
  }
  return plan;
}

// The values of every "store ROOKWARDEN_LEVEL N" the game logged, in order.
// Only whole lines count: the kill may cut the last one short.
std::vector<int> loggedStores(const std::string& log) {
  std::vector<int> out;
  std::istringstream in(log);
  std::string line;
  const std::string marker = std::string(" store ") + kKey + " ";
  while (std::getline(in, line)) {
    if (in.eof()) break;  // no newline after it: cut short
    if (auto at = line.find(marker); at != std::string::npos)
      out.push_back(std::atoi(line.c_str() + at + marker.size()));
  }
  return out;
}

struct Kill {
  int index;
  bool startedWithoutFile;
  std::optional<int> before;  // the stored value when the run started
};

class Killer {
 public:
  Killer(const Config& c, Plan plan) : m_c(c), m_plan(std::move(plan)), m_rng(c.seed) {
    fs::create_directories(c.work);
    m_settings = c.work + "/settings.ini";
    m_script = c.work + "/wins.txt";
    m_log = c.work + "/events.txt";
    writeFile(m_script, m_plan.script);
  }

  bool calibrate() {
    fs::remove(m_settings);
    const auto start = std::chrono::steady_clock::now();
    const int status = waitFor(launch());
    m_runMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
    const std::vector<int> stores = loggedStores(readFile(m_log));
    if (status != 0 || stores != m_plan.stores) {
      std::cout << "FAIL: an uninterrupted run exited " << status << " and stored " << stores.size()
                << " of " << m_plan.stores.size() << " wins\n"
                << readFile(m_c.work + "/err.txt").substr(0, 3000);
      return false;
    }
    std::cout << "one run: " << m_plan.stores.size() << " wins in " << m_runMicros << " us\n";
    return true;
  }

  bool killOnce(int index) {
    // Every fourth run starts with no file at all; the others with the file
    // the last one left, plus a key of the player's that must survive.
    Kill k{index, index % 4 == 0, std::nullopt};
    std::map<std::string, int> old;
    if (k.startedWithoutFile) {
      fs::remove(m_settings);
    } else {
      if (fs::exists(m_settings) && !engine::Settings::parse(readFile(m_settings), old))
        return fail(k, "damaged before the run");
      if (!old.count(kKey)) old[kKey] = 1;
      old[kOtherKey] = kOtherValue;
      std::string text = "# rookwarden settings\n";
      for (const auto& [key, value] : old) text += key + "=" + std::to_string(value) + "\n";
      writeFile(m_settings, text);
      k.before = old[kKey];
    }
    const pid_t pid = launch();
    std::uniform_int_distribution<long long> delay(0, m_runMicros);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(m_rng)));
    const bool killed = kill(pid, SIGKILL) == 0;
    const int status = waitFor(pid);
    if (status == 128 + SIGKILL)
      ++m_killedMidRun;
    else if (status != 0 || !killed)
      return fail(k, "the game exited " + std::to_string(status) + " before the kill");
    countTemporaries();
    return checkFile(k, old, loggedStores(readFile(m_log)));
  }

  int finish() {
    // One more whole run: it must start by clearing what the kills left.
    const int status = waitFor(launch());
    const std::size_t left = countTemporaries();
    if (status != 0 || left != 0)
      fail({m_c.kills, false, std::nullopt}, "after a whole run (exit " + std::to_string(status) +
                                                 ") " + std::to_string(left) +
                                                 " temporary files are still there");
    std::cout << m_c.kills << " kills, " << m_killedMidRun << " while the game ran, "
              << m_temporariesSeen.size() << " in the middle of a write, " << m_failures
              << " failures\n";
    return m_failures == 0 ? 0 : 1;
  }

 private:
  pid_t launch() {
    Launch l;
    l.args = {m_c.exe,    "--no-render", "--log-events", "--settings",
              m_settings, "--script",    m_script};
    l.stdoutFile = m_log;
    l.stderrFile = m_c.work + "/err.txt";
    return start(l);
  }

  // The write in flight when the game died is the one after the last it
  // logged (events are logged once a write is done).
  bool checkFile(const Kill& k, const std::map<std::string, int>& old,
                 const std::vector<int>& stores) {
    const std::optional<int> done = stores.empty() ? k.before : std::optional<int>(stores.back());
    const std::size_t next = stores.size();
    const std::optional<int> inFlight =
        next < m_plan.stores.size() ? std::optional<int>(m_plan.stores[next]) : std::nullopt;
    if (!fs::exists(m_settings)) {
      if (done) return fail(k, "the settings file is gone after a finished write");
      return true;
    }
    std::map<std::string, int> now;
    if (!engine::Settings::parse(readFile(m_settings), now))
      return fail(k, "the settings file is damaged:\n" + readFile(m_settings).substr(0, 200));
    const std::optional<int> value =
        now.count(kKey) ? std::optional<int>(now.at(kKey)) : std::nullopt;
    if (value != done && value != inFlight)
      return fail(k, "it holds " + text(value) + ", neither the old " + text(done) +
                         " nor the new " + text(inFlight));
    for (const auto& [key, v] : old)
      if (key != kKey && (!now.count(key) || now.at(key) != v))
        return fail(k, "the write lost " + key);
    return true;
  }

  // Temporary files of killed writes; the next start clears them.
  std::size_t countTemporaries() {
    std::size_t n = 0;
    for (const auto& entry : fs::directory_iterator(m_c.work)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("settings.ini.tmp-", 0) == 0) {
        ++n;
        m_temporariesSeen.insert(name);
      }
    }
    return n;
  }

  static std::string text(std::optional<int> v) { return v ? std::to_string(*v) : "nothing"; }

  bool fail(const Kill& k, const std::string& why) {
    ++m_failures;
    std::cout << "FAIL kill " << k.index << " (seed " << m_c.seed << "): " << why << "\n";
    return false;
  }

  const Config& m_c;
  Plan m_plan;
  std::mt19937_64 m_rng;
  std::string m_settings, m_script, m_log;
  long long m_runMicros = 0;
  int m_killedMidRun = 0;
  std::set<std::string> m_temporariesSeen;
  int m_failures = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Config c;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--exe")
      c.exe = value;
    else if (flag == "--solutions")
      c.solutions = value;
    else if (flag == "--work")
      c.work = value;
    else if (flag == "--kills")
      c.kills = std::atoi(value.c_str());
    else if (flag == "--seed")
      c.seed = unsigned(std::strtoul(value.c_str(), nullptr, 10));
    else {
      std::cerr << "progress_kill: unknown option " << flag << "\n";
      return 2;
    }
  }
  Plan plan = makePlan(c.solutions);
  if (plan.stores.empty()) {
    std::cerr << "progress_kill: no winning scripts in " << c.solutions << "\n";
    return 2;
  }
  Killer killer(c, std::move(plan));
  if (!killer.calibrate()) return 1;
  for (int i = 0; i < c.kills; ++i) killer.killOnce(i);
  return killer.finish();
}
