#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// One finished child process.
struct ProcessResult {
  bool started = false;
  int exitStatus = -1;       // -1 when killed by a signal
  std::int64_t spawnNs = 0;  // CLOCK_MONOTONIC just before the launch
  std::int64_t wallNs = 0;   // launch to exit
  std::int64_t maxResidentKb = 0;
  double userSeconds = 0, systemSeconds = 0;
  std::string error;
};

// Runs argv[0] with the given arguments, standard output and error going to
// files ("" for /dev/null), and waits for it. `env` entries ("NAME=value")
// are added to this process's environment.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& stdoutFile,
                         const std::string& stderrFile, const std::vector<std::string>& env = {});

// A fresh scratch folder for one benchmark (removed by the destructor).
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string path(const std::string& name) const { return m_dir + "/" + name; }

 private:
  std::string m_dir;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

// One line of a `rookwarden --frame-stats` file: the frame, the wall and
// thread-CPU time of that pass of the frame loop, the monotonic clock at its end.
struct FrameLine {
  std::uint64_t frame;
  std::int64_t wallNs, cpuNs, endNs;
};

// Every frame line of such a file (comments and broken lines left out).
std::vector<FrameLine> readFrameStats(const std::string& path);

}  // namespace bench
