/*
 * Runs a child program with its standard streams tied to files, and reads and writes whole files.
 * start() returns the child's pid, which waitFor() must then collect; runAndWait() does both.
 * Trouble in the child after the fork shows only in its exit code: 126 when a stream's file won't
 * open, 127 when the exec fails.
 */
#include "Process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

extern char** environ;

namespace reliability {

namespace {

void redirect(const std::string& path, int fd, int flags) {
  const int target = ::open(path.empty() ? "/dev/null" : path.c_str(), flags, 0644);
  if (target < 0) _exit(126);
  dup2(target, fd);
  close(target);
}

}  // namespace

pid_t start(const Launch& launch) {
  if (launch.args.empty()) return -1;
  // Everything the child needs is built before the fork: after it, only
  // async-signal-safe calls are allowed.
  std::vector<char*> argv;
  for (const std::string& a : launch.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  for (const std::string& extra : launch.env) {
    // The name keeps its '=', so "PATH=/x" replaces "PATH=..." but leaves "PATHEXT=..." alone.
    const std::string name = extra.substr(0, extra.find('=') + 1);
    std::erase_if(envStrings, [&](const std::string& s) { return s.rfind(name, 0) == 0; });
    envStrings.push_back(extra);
  }
  std::vector<char*> envp;
  // Pointers are taken only once envStrings has stopped growing, since growth could move the
  // strings.
  for (std::string& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid != 0) return pid;
  redirect(launch.stdinFile, STDIN_FILENO, O_RDONLY);
  redirect(launch.stdoutFile, STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
  redirect(launch.stderrFile, STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
  // There is no PATH search, and execve returns only on failure.
  execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

int waitFor(pid_t pid) {
  // Passed on to waitpid, -1 would wait for any child.
  if (pid < 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Death by signal 11 gives 139, apart from ordinary small exit codes.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

int runAndWait(const Launch& launch) { return waitFor(start(launch)); }

// A file that can't be opened reads as empty.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

}  // namespace reliability
