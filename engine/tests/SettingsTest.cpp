#include "EngineTestSupport.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

using namespace engine;
using enginetest::EngineTest;

namespace fs = std::filesystem;

namespace {

class SettingsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    path = (scratch() / "save" / "settings.ini").string();
    Log::setSink([this](LogLevel level, const std::string&, const std::string&) {
      if (level == LogLevel::Warning) ++warnings;
    });
  }
  std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string path;
  int warnings = 0;
};

TEST_F(SettingsTest, WritesAreReadBackByANewStore) {
  {
    Settings s;
    s.setPath(path);
    EXPECT_EQ(s.lastLoad(), Settings::LoadResult::Missing);
    s.setIntegerForKey("level.3.stars", 2);
    s.setIntegerForKey("volume", -7);
    s.setIntegerForKey("level.3.stars", 3);
    s.setIntegerForKey("gone", 1);
    s.removeKey("gone");
  }
  EXPECT_EQ(read(path), "# rookwarden settings\nlevel.3.stars=3\nvolume=-7\n");
  Settings again;
  again.setPath(path);
  EXPECT_EQ(again.lastLoad(), Settings::LoadResult::Ok);
  EXPECT_EQ(again.getIntegerForKey("level.3.stars"), 3);
  EXPECT_EQ(again.getIntegerForKey("volume"), -7);
  EXPECT_EQ(again.find("gone"), std::nullopt);
  EXPECT_EQ(again.getIntegerForKey("gone", 42), 42);
  EXPECT_EQ(warnings, 0);
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
    EXPECT_EQ(entry.path().filename(), "settings.ini") << "no temporary file left behind";
}

struct FileCase {
  const char* name;
  std::string content;
  bool corrupt;
  std::map<std::string, int> values;
};

TEST_F(SettingsTest, BadFilesAreSetAsideAndGoodOnesRead) {
  const std::string header = "# rookwarden settings\n";
  const FileCase cases[] = {
      {"well formed",
       header + "a=1\nb.c-d_e=-2147483648\nmax=2147483647\n",
       false,
       {{"a", 1}, {"b.c-d_e", -2147483648}, {"max", 2147483647}}},
      {"comments and blank lines", header + "\n# note\na=5\n\n", false, {{"a", 5}}},
      {"negative value", header + "score=-12\n", false, {{"score", -12}}},
      {"no final newline", header + "a=1", false, {{"a", 1}}},
      {"empty", "", true, {}},
      {"truncated line", header + "a=1\nlev", true, {}},
      {"missing value", header + "a=\n", true, {}},
      {"non-numeric", header + "a=ten\n", true, {}},
      {"trailing junk", header + "a=10x\n", true, {}},
      {"overflow", header + "a=2147483648\n", true, {}},
      {"underflow", header + "a=-2147483649\n", true, {}},
      {"bad key", header + "a b=1\n", true, {}},
      {"garbage", "hello world\n", true, {}},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true, {}},
      {"huge", header + std::string(1024 * 1024 + 10, '#') + "\n", true, {}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(scratch() / "save");
    writeFile("save/settings.ini", c.content);
    warnings = 0;
    Settings s;
    s.setPath(path);
    EXPECT_EQ(s.lastLoad(), c.corrupt ? Settings::LoadResult::Corrupt : Settings::LoadResult::Ok);
    for (const auto& [key, value] : c.values) EXPECT_EQ(s.find(key), value) << key;
    EXPECT_EQ(warnings, c.corrupt ? 1 : 0);
    if (!c.corrupt) continue;
    EXPECT_EQ(s.setAsidePath(), path + ".corrupt-1");
    EXPECT_EQ(read(path + ".corrupt-1"), c.content) << "kept as it was";
    EXPECT_FALSE(s.find("a").has_value());
    s.setIntegerForKey("after", 9);
    EXPECT_TRUE(s.writable());
    EXPECT_EQ(read(path), "# rookwarden settings\nafter=9\n");
  }
}

TEST_F(SettingsTest, SettingAsideNeverOverwrites) {
  writeFile("save/settings.ini.corrupt-1", "older");
  writeFile("save/settings.ini.corrupt-3", "oldest");
  writeFile("save/settings.ini", "junk");
  Settings s;
  s.setPath(path);
  EXPECT_EQ(s.setAsidePath(), path + ".corrupt-2");
  EXPECT_EQ(read(path + ".corrupt-1"), "older");
  EXPECT_EQ(read(path + ".corrupt-2"), "junk");
  EXPECT_EQ(read(path + ".corrupt-3"), "oldest");
}

TEST_F(SettingsTest, UnwritableLocationKeepsValuesInMemoryWithOneWarning) {
  writeFile("blocker", "a file where a folder should be");
  Settings s;
  s.setPath((scratch() / "blocker" / "settings.ini").string());
  std::vector<std::pair<std::string, int>> writes;
  s.onWrite = [&](const std::string& k, int v) { writes.emplace_back(k, v); };
  s.setIntegerForKey("a", 1);
  s.setIntegerForKey("b", 2);
  EXPECT_FALSE(s.writable());
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(s.getIntegerForKey("a"), 1);
  EXPECT_EQ(s.getIntegerForKey("b"), 2);
  EXPECT_EQ(writes, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
}

TEST_F(SettingsTest, UnreadableFileIsLeftAlone) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads everything";
  writeFile("save/settings.ini", "# rookwarden settings\na=1\n");
  fs::permissions(path, fs::perms::none);
  Settings s;
  s.setPath(path);
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(s.find("a").has_value());
  EXPECT_TRUE(s.setAsidePath().empty());
  s.setIntegerForKey("b", 2);
  fs::permissions(path, fs::perms::owner_all);
  EXPECT_EQ(read(path), "# rookwarden settings\na=1\n");
}

TEST_F(SettingsTest, InvalidKeysAreRefused) {
  Settings s;
  s.setPath(path);
  s.setIntegerForKey("has space", 1);
  s.setIntegerForKey("a=b", 1);
  EXPECT_EQ(warnings, 2);
  EXPECT_FALSE(s.find("has space").has_value());
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(SettingsTest, ARejectedFileIsSetAsideOnceAndTheNextWriteStartsAfresh) {
  const std::string content = "# rookwarden settings\nlevel=-4\nother=3\n";
  writeFile("save/settings.ini", content);
  Settings s;
  s.setPath(path);
  ASSERT_EQ(s.find("level"), -4);
  s.rejectFile("holding a level below zero");
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(s.lastLoad(), Settings::LoadResult::Corrupt);
  EXPECT_EQ(s.setAsidePath(), path + ".corrupt-1");
  EXPECT_EQ(read(path + ".corrupt-1"), content) << "kept as it was";
  EXPECT_FALSE(s.find("other").has_value());
  s.setIntegerForKey("level", 2);
  EXPECT_EQ(read(path), "# rookwarden settings\nlevel=2\n");
  EXPECT_EQ(read(path + ".corrupt-1"), content) << "not overwritten by the next write";

  // Without a file there is nothing to set aside and nothing to say.
  fs::remove_all(scratch() / "save");
  Settings fresh;
  fresh.setPath(path);
  fresh.rejectFile("whatever");
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

TEST_F(SettingsTest, LoadingClearsTemporariesOfKilledWritesOnly) {
  // pid 2147483647 is above any pid_max: no such process.
  const std::string dead = writeFile("save/settings.ini.tmp-2147483647", "half a write");
  const std::string mine = writeFile("save/settings.ini.tmp-" + std::to_string(getpid()), "x");
  const std::string other = writeFile("save/settings.ini.tmp-12abc", "not ours");
  const std::string unrelated = writeFile("save/notes.ini.tmp-2147483647", "not ours");
  Settings s;
  s.setPath(path);
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(mine)) << "a live process may still be writing it";
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::exists(unrelated));
  EXPECT_EQ(warnings, 0);
}

TEST_F(SettingsTest, DefaultPathFollowsTheDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(Settings::defaultPath(), "/data/home/rookwarden/settings.ini");
  unsetenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (home) {
    EXPECT_EQ(Settings::defaultPath(), std::string(home) + "/.local/share/rookwarden/settings.ini");
  }
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

}  // namespace
