// --reset-progress: what is asked, what is forgotten, what is kept.
#include "Options.h"
#include "ResetProgress.h"

#include <engine/Settings.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Gives each test its own settings file holding one value that counts as progress and one that
// does not. Settings is a single instance for the whole process, so SetUp must point it at this
// file before storing anything.
class ResetProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart. Tests within one process
    // reuse the same folder name and rely on TearDown to clear it.
    m_dir = fs::temp_directory_path() / ("rookwarden-reset-" + std::to_string(getpid()));
    fs::create_directories(m_dir);
    m_file = (m_dir / "settings.ini").string();
    engine::Settings& s = engine::Settings::instance();
    s.setPath(m_file);
    s.setIntegerForKey("ROOKWARDEN_LEVEL", 9);
    s.setIntegerForKey("ROOKWARDEN_MUTE", 1);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a failed cleanup does not fail
    // the test.
    fs::remove_all(m_dir, ec);
  }
  // What the file holds now, read afresh as the next launch would.
  std::optional<int> stored(const std::string& key) {
    engine::Settings::instance().setPath(m_file);
    return engine::Settings::instance().find(key);
  }
  fs::path m_dir;
  std::string m_file;
};

TEST_F(ResetProgress, AsksAndOnlyAYesForgets) {
  const struct {
    // The answer is trimmed and then matched whole, in either case for the single letter: "  yes
    // \r\n" is a yes, "yesterday" is not. End of input counts as no.
    const char* answer;
    bool forgets;
  } cases[] = {
      {"y\n", true}, {"Y\n", true}, {"yes\n", true}, {"  yes \r\n", true},   {"n\n", false},
      {"\n", false}, {"", false},   {"no\n", false}, {"yesterday\n", false}, {"ja\n", false},
  };
  for (const auto& c : cases) {
    // Called again by hand because a yes row erases the level. Without it, the "n" row would find
    // the level already gone and fail.
    SetUp();
    std::istringstream in(c.answer);
    std::ostringstream out;
    EXPECT_EQ(shell::resetProgress(m_file, true, in, out), 0) << c.answer;
    // Searching backwards from position 0 can only match at the start, so this checks a prefix and
    // leaves the text after the question free.
    EXPECT_EQ(out.str().rfind("Reset all progress? [y/N] ", 0), 0u) << out.str();
    // The key itself must be gone, not merely set to zero.
    EXPECT_EQ(stored("ROOKWARDEN_LEVEL").has_value(), !c.forgets) << c.answer;
    EXPECT_EQ(stored("ROOKWARDEN_MUTE"), 1) << "the mute switch is no progress";
  }
}

TEST_F(ResetProgress, YesOnTheCommandLineDoesNotAsk) {
  shell::Options options;
  options.resetProgress = options.yes = true;
  options.settingsFile = m_file;
  std::istringstream in;  // nothing to read: asking would read "no"
  std::ostringstream out;
  EXPECT_EQ(shell::resetProgress(options, in, out), 0);
  EXPECT_EQ(out.str().find("[y/N]"), std::string::npos) << out.str();
  EXPECT_FALSE(stored("ROOKWARDEN_LEVEL").has_value());
  EXPECT_EQ(stored("ROOKWARDEN_MUTE"), 1);
}

TEST_F(ResetProgress, SaysSoWhenTheFileCannotBeWritten) {
  // A folder where the file should be can be neither read nor replaced.
  std::string folder = (m_dir / "folder.ini").string();
  fs::create_directories(folder);
  std::istringstream in("y\n");
  std::ostringstream out;
  EXPECT_EQ(shell::resetProgress(folder, true, in, out), 1);
  EXPECT_NE(out.str().find("progress unchanged"), std::string::npos) << out.str();
  // A failed reset must not clear the folder away to make room for a file.
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST(ResetProgressOptions, ParseAndPair) {
  const struct {
    std::vector<std::string> args;
    // Compared only in rows without an error; the loop moves on before reaching them otherwise.
    bool reset, yes;
    const char* error;  // a piece of the message, "" for none
  } cases[] = {
      {{"--reset-progress"}, true, false, ""},
      {{"--reset-progress", "--yes"}, true, true, ""},
      {{"-y", "--reset-progress"}, true, true, ""},
      {{"--yes"}, false, true, "--yes only goes with --reset-progress"},
      {{"--reset-progress=1"}, false, false, "takes no value"},
  };
  for (const auto& c : cases) {
    shell::ParsedOptions p = shell::parseOptions(c.args);
    // Tests the first character: "" starts with the terminating zero, so it means no error is
    // expected.
    if (*c.error) {
      EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
      continue;
    }
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.options.resetProgress, c.reset);
    EXPECT_EQ(p.options.yes, c.yes);
  }
  EXPECT_NE(shell::helpText().find("--reset-progress"), std::string::npos);
}

}  // namespace
