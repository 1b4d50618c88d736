// Script files are read with limits: no input makes the game grow without end.
#include "ScriptLoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

struct LoadCase {
  const char* name;
  std::string content;
  const char* complaint;  // "" when it loads
};

TEST(ScriptLoad, ScriptsPastSixteenMegabytesOrAMillionLinesAreRefused) {
  // The process id in the name keeps test runs going on at the same time from overwriting each
  // other's file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("script-load-" + std::to_string(getpid())))
          .string();
  // Each limit is tried at its edge and one past it. A million line ends are only about 1 MB, and
  // 16 MB of spaces are a single line, so neither limit hides the other.
  const LoadCase cases[] = {
      {"a million lines", std::string(1000000, '\n'), ""},
      {"one line more", std::string(1000001, '\n'), "more than 1000000 lines"},
      {"a million and one CR lines", std::string(1000001, '\r'), "more than 1000000 lines"},
      {"sixteen megabytes", std::string(16 * 1024 * 1024, ' '), ""},
      {"one byte more", std::string(16 * 1024 * 1024 + 1, ' '), "larger than 16 MB"},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // loadScript opens it. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << c.content;
    const shell::LoadedScripts loaded = shell::loadScript(path);
    if (*c.complaint == '\0') {
      EXPECT_TRUE(loaded.error.empty()) << loaded.error;
    } else {
      EXPECT_NE(loaded.error.find(c.complaint), std::string::npos) << loaded.error;
    }
  }
  std::filesystem::remove(path);
}

TEST(ScriptLoad, AnEndlessInputStopsAtTheLimit) {
  // /dev/zero never reaches an end, so the limit has to apply while reading; waiting for the whole
  // input would not return.
  const shell::LoadedScripts loaded = shell::loadScript("/dev/zero");
  EXPECT_NE(loaded.error.find("larger than 16 MB"), std::string::npos) << loaded.error;
}

}  // namespace
