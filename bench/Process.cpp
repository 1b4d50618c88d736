/*
 * Starts a child process, waits for it and measures it: wall time on the monotonic clock, CPU time
 * from the kernel's accounting, peak memory sampled from /proc. Around that sit the helpers a
 * measurement needs: a scratch folder, whole-file reading and writing, and a parser for frame
 * lines. A caller makes a ScratchDir, points the child's output into it, and reads the files back
 * before the folder is deleted with the object. A failed launch or exit comes back as text in the
 * result's error.
 */
#include "Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// VmHWM of a running process, in kB (0 if it cannot be read).
std::int64_t peakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    // Extraction stops at white space, so the key keeps its colon.
    if (key == "VmHWM:") {
      std::int64_t kb = 0;
      status >> kb;
      return kb;
    }
    // Drops the rest of the line, so that no value is taken for a key.
    status.ignore(1 << 20, '\n');
  }
  // An exited child not yet waited for has no VmHWM line and ends here too; the caller's max keeps
  // the earlier reading.
  return 0;
}

}  // namespace

namespace bench {

namespace {

std::int64_t monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& stdoutFile,
                         const std::string& stderrFile, const std::vector<std::string>& env) {
  ProcessResult result;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // All strings are in place before any pointer is taken: a growing vector moves its strings,
  // which would leave earlier pointers dangling.
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  for (const std::string& extra : env) envStrings.push_back(extra);
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const std::string out = stdoutFile.empty() ? "/dev/null" : stdoutFile;
  const std::string err = stderrFile.empty() ? "/dev/null" : stderrFile;
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);

  pid_t pid = 0;
  result.spawnNs = monotonicNs();
  // Makes no PATH search, so argv[0] must be a path. The error number is returned, not left in
  // errno.
  int rc = posix_spawn(&pid, args[0], &files, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    result.error = "cannot start " + argv[0] + ": " + std::strerror(rc);
    return result;
  }
  result.started = true;
  int status = 0;
  rusage usage{};
  // The child's own peak is read from /proc while it runs: the kernel's
  // ru_maxrss carries over the spawning process's peak through exec, and
  // this process (with its in-process figures done) is larger than most
  // children. The peak only grows, so the last reading is the child's peak
  // to within a millisecond of its exit.
  std::int64_t ownPeakKb = 0;
  for (;;) {
    // Returns 0 at once while the child runs; status and usage are filled in when it is reaped.
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    ownPeakKb = std::max(ownPeakKb, peakResidentKb(pid));
    // One millisecond between looks, so wallNs can run about that much past the exit.
    timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
  }
  result.wallNs = monotonicNs() - result.spawnNs;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The fallback serves a child that was gone before the first reading.
  result.maxResidentKb = ownPeakKb > 0 ? ownPeakKb : usage.ru_maxrss;
  result.userSeconds = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) * 1e-6;
  result.systemSeconds = double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) * 1e-6;
  if (result.exitStatus != 0) {
    result.error = argv[0] + " exited with " +
                   (result.exitStatus < 0 ? std::string("a signal")
                                          : "status " + std::to_string(result.exitStatus));
    // With no stderr file this reads /dev/null, which adds nothing.
    std::string tail = readFile(err);
    // The end of the output is kept: 1000 bytes become "..." and the last 400.
    if (tail.size() > 400) tail = "..." + tail.substr(tail.size() - 400);
    if (!tail.empty()) result.error += ": " + tail;
  }
  return result;
}

ScratchDir::ScratchDir(const std::string& tag) {
  // Process id and counter together keep folders apart, between bench processes and within one,
  // even for equal tags.
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() / ("rookwarden-bench-" + std::to_string(getpid()) + "-" +
                                              tag + "-" + std::to_string(counter++));
  fs::create_directories(dir);
  m_dir = dir.string();
}

ScratchDir::~ScratchDir() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  fs::remove_all(m_dir, ec);
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<FrameLine> readFrameStats(const std::string& path) {
  std::vector<FrameLine> out;
  std::istringstream in(readFile(path));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    FrameLine f{};
    // A line with fewer than four numbers is dropped; anything after the fourth is ignored.
    if (fields >> f.frame >> f.wallNs >> f.cpuNs >> f.endNs) out.push_back(f);
  }
  return out;
}

}  // namespace bench
