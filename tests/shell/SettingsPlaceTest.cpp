// Where the player's progress lives, by the XDG base directory rules.
#include "SettingsPlace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace {

struct DataHomeCase {
  const char* name;
  std::map<std::string, std::string> env;
  std::string want;  // "" : the password database's home
};

TEST(SettingsPlace, TheDataFolderFollowsTheXdgRulesAndNeverTheWorkingFolder) {
  const DataHomeCase cases[] = {
      {"absolute XDG_DATA_HOME", {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/data"},
      {"relative XDG_DATA_HOME is ignored",
       {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
       "/home/p/.local/share"},
      {"empty XDG_DATA_HOME", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share"},
      {"HOME only", {{"HOME", "/home/p"}}, "/home/p/.local/share"},
      {"relative HOME is no home", {{"HOME", "p"}}, ""},
      {"neither", {}, ""},
  };
  const passwd* me = getpwuid(getuid());
  ASSERT_NE(me, nullptr);
  // The record from getpwuid sits in storage that a later call may overwrite, so the home is
  // copied into a string before userDataFolder runs.
  const std::string fromDatabase = std::string(me->pw_dir) + "/.local/share";
  for (const DataHomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string got = shell::userDataFolder([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    // With HOME set to the relative "p", want is empty, so the result must be the database home
    // plus /.local/share, not p/.local/share.
    EXPECT_EQ(got, c.want.empty() ? fromDatabase : c.want);
    // Checked apart from the exact match because in two cases the expected path itself comes from
    // the database.
    EXPECT_TRUE(std::filesystem::path(got).is_absolute());
  }
}

TEST(SettingsPlace, ToolsPlayOnAScratchFileUnlessOneIsNamed) {
  // Each Options starts from its defaults and changes one field, which shows that field to be
  // enough by itself.
  shell::Options play;
  EXPECT_FALSE(shell::runsOnScratchSettings(play));
  shell::Options solve;
  solve.solveLevels = {1};
  EXPECT_TRUE(shell::runsOnScratchSettings(solve));
  shell::Options script;
  script.scriptFile = "s.txt";
  EXPECT_TRUE(shell::runsOnScratchSettings(script));
  shell::Options trials;
  trials.trials = 20;
  EXPECT_TRUE(shell::runsOnScratchSettings(trials));
  shell::Options monkey;
  monkey.monkeySeconds = 5;
  EXPECT_TRUE(shell::runsOnScratchSettings(monkey));
  // Still the monkey run from above: naming a settings file outweighs monkeySeconds.
  monkey.settingsFile = "mine.ini";
  EXPECT_FALSE(shell::runsOnScratchSettings(monkey));

  // Declared outside the block so the path outlives scratch, whose destructor runs at the closing
  // brace and must take the folder with it.
  std::string folder;
  {
    shell::ScratchSettings scratch;
    std::string why;
    ASSERT_TRUE(scratch.create(why)) << why;
    folder = std::filesystem::path(scratch.file()).parent_path().string();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
  }
  EXPECT_FALSE(std::filesystem::exists(folder)) << "removed when the run ends";
}

}  // namespace
