#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace reliability {

// One run of a program: its arguments (argv[0] is the program), extra
// environment entries ("NAME=value") and where its output goes ("" discards).
struct Launch {
  std::vector<std::string> args;
  std::vector<std::string> env;
  std::string stdoutFile;
  std::string stderrFile;
  std::string stdinFile;  // "" reads /dev/null
};

// The exit status, or 128 + the signal number when a signal ended it (as the
// shell reports it); -1 if it could not be started.
int runAndWait(const Launch& launch);

// Starts the program and returns at once (-1 if it could not be started).
pid_t start(const Launch& launch);
// Waits for a started program; same statuses as runAndWait.
int waitFor(pid_t pid);

std::string readFile(const std::string& path);
bool writeFile(const std::string& path, const std::string& bytes);

}  // namespace reliability
