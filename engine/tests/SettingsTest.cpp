/*
 * Checks the store that keeps integer settings in a text file: what it writes, what it accepts
 * when reading, and what it does when the file or its location is bad. The fixture points at a
 * file in a scratch folder and counts logged warnings, so tests can require exactly one warning or
 * none. Corrupt files are moved aside, while files that cannot be read or must not be replaced
 * stay as they are, with values then kept in memory. Later tests cover several writers sharing one
 * file, and background writing, where the onWrite report may come only after the value is on disk.
 */
#include "EngineTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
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
    // Replaces the log's output with a counter, so messages of other levels neither count nor fail
    // a test.
    Log::setSink([this](LogLevel level, const std::string&, const std::string&) {
      if (level == LogLevel::Warning) ++warnings;
    });
  }
  std::string read(const std::string& p) {
    // Binary mode keeps line ends and zero bytes as they are, since tests compare whole files byte
    // for byte.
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
    // This store is gone before the file is read, so all that the second one knows must have come
    // from disk.
    Settings s;
    s.setPath(path);
    // No file yet is a normal first start: it has its own result and gives no warning, as the
    // count at the end shows.
    EXPECT_EQ(s.lastLoad(), Settings::LoadResult::Missing);
    s.setIntegerForKey("level.3.stars", 2);
    s.setIntegerForKey("volume", -7);
    s.setIntegerForKey("level.3.stars", 3);
    s.setIntegerForKey("gone", 1);
    s.removeKey("gone");
  }
  // Keys are written in sorted order, one line each with the last value set, so the file can be
  // compared as a whole. The removed key leaves no line.
  EXPECT_EQ(read(path), "# settings\nlevel.3.stars=3\nvolume=-7\n");
  Settings again;
  again.setPath(path);
  EXPECT_EQ(again.lastLoad(), Settings::LoadResult::Ok);
  EXPECT_EQ(again.getIntegerForKey("level.3.stars"), 3);
  EXPECT_EQ(again.getIntegerForKey("volume"), -7);
  // find() tells an absent key from a stored one, while getIntegerForKey() gives the caller's
  // fallback for it.
  EXPECT_EQ(again.find("gone"), std::nullopt);
  EXPECT_EQ(again.getIntegerForKey("gone", 42), 42);
  EXPECT_EQ(warnings, 0);
  // Looks for leftovers of the save itself: the settings file must be the only entry in its
  // folder.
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
  const std::string header = "# settings\n";
  // One bad line condemns the whole file, and so does an empty file or one without the comment
  // line at the top. Values must fit a 32-bit int: 2147483647 is read and 2147483648 is not. The
  // huge file would be a valid comment if it were shorter, so only its size of over 1 MiB makes it
  // corrupt.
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
      // What a hand edit in another editor may leave.
      {"byte order mark", "\xEF\xBB\xBF" + header + "a=3\n", false, {{"a", 3}}},
      {"spaces around", header + "  a = 4 \t\nb= 5\n", false, {{"a", 4}, {"b", 5}}},
      {"leading plus", header + "a=+9\n", false, {{"a", 9}}},
      {"old Mac line ends",
       header.substr(0, header.size() - 1) + "\ra=6\rb=7\r",
       false,
       {{"a", 6}, {"b", 7}}},
      {"Windows line ends", "# x\r\na=8\r\n", false, {{"a", 8}}},
      {"plus and minus", header + "a=+-1\n", true, {}},
      {"space inside value", header + "a=1 2\n", true, {}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Also removes the file set aside by the case before, so each corrupt case can expect the
    // suffix -1.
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
    // In the truncated case a=1 stood on a good line before the bad one; it must not be kept, or
    // half a file would pass for a whole one.
    EXPECT_FALSE(s.find("a").has_value());
    s.setIntegerForKey("after", 9);
    EXPECT_TRUE(s.writable());
    // The bad file was moved out of the way, so the store can save again, starting from nothing.
    EXPECT_EQ(read(path), "# settings\nafter=9\n");
  }
}

TEST_F(SettingsTest, SettingAsideNeverOverwrites) {
  writeFile("save/settings.ini.corrupt-1", "older");
  writeFile("save/settings.ini.corrupt-3", "oldest");
  writeFile("save/settings.ini", "junk");
  Settings s;
  s.setPath(path);
  // The first free number is taken, 2 here, rather than the highest plus one, and neither
  // neighbour is touched.
  EXPECT_EQ(s.setAsidePath(), path + ".corrupt-2");
  EXPECT_EQ(read(path + ".corrupt-1"), "older");
  EXPECT_EQ(read(path + ".corrupt-2"), "junk");
  EXPECT_EQ(read(path + ".corrupt-3"), "oldest");
}

TEST_F(SettingsTest, UnwritableLocationKeepsValuesInMemoryWithOneWarning) {
  // A plain file where the path needs a folder stops the write even for root, which permission
  // bits would not.
  writeFile("blocker", "a file where a folder should be");
  Settings s;
  s.setPath((scratch() / "blocker" / "settings.ini").string());
  std::vector<std::pair<std::string, int>> writes;
  // The report comes for failed writes too, with stored false, so the caller can tell a value held
  // only in memory.
  s.onWrite = [&](const std::string& k, int v, bool stored) {
    EXPECT_FALSE(stored);
    writes.emplace_back(k, v);
  };
  s.setIntegerForKey("a", 1);
  s.setIntegerForKey("b", 2);
  EXPECT_FALSE(s.writable());
  // Two writes failed but the location is reported once, so a game that saves often does not flood
  // the log.
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(s.getIntegerForKey("a"), 1);
  EXPECT_EQ(s.getIntegerForKey("b"), 2);
  EXPECT_EQ(writes, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
}

TEST_F(SettingsTest, UnreadableFileIsLeftAlone) {
  // Permission bits do not stop root, so the file could be read and the test would fail for the
  // wrong reason.
  if (geteuid() == 0) GTEST_SKIP() << "root reads everything";
  writeFile("save/settings.ini", "# settings\na=1\n");
  fs::permissions(path, fs::perms::none);
  Settings s;
  s.setPath(path);
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(s.find("a").has_value());
  // Unreadable is not corrupt: the content may be good, so the file is neither renamed nor
  // replaced by the write that follows.
  EXPECT_TRUE(s.setAsidePath().empty());
  s.setIntegerForKey("b", 2);
  // Lets the test itself read the file again.
  fs::permissions(path, fs::perms::owner_all);
  EXPECT_EQ(read(path), "# settings\na=1\n");
}

TEST_F(SettingsTest, InvalidKeysAreRefused) {
  Settings s;
  s.setPath(path);
  s.setIntegerForKey("has space", 1);
  s.setIntegerForKey("a=b", 1);
  // One warning for each refused key, unlike a bad location, which warns once. Written out, such a
  // key could not be read back as the same key.
  EXPECT_EQ(warnings, 2);
  EXPECT_FALSE(s.find("has space").has_value());
  // A refused key does not even start a save, so no file appears.
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(SettingsTest, LoadingClearsTemporariesOfKilledWritesOnly) {
  // pid 2147483647 is above any pid_max: no such process.
  const std::string dead = writeFile("save/settings.ini.tmp-2147483647", "half a write");
  // The suffix is the writer's process id. This one is alive, being the test itself, so its file
  // must stay.
  const std::string mine = writeFile("save/settings.ini.tmp-" + std::to_string(getpid()), "x");
  // The suffix is not a plain number and the next file belongs to another settings name, so
  // neither may be taken for a leftover of this store.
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

TEST_F(SettingsTest, TheApplicationNamesItselfOnTheFirstLine) {
  Settings s;
  s.setApplicationName("somegame");
  // Set after the name, so that the name is known before anything is written.
  s.setPath(path);
  s.setIntegerForKey("a", 1);
  EXPECT_EQ(read(path), "# somegame settings\na=1\n");
}

// Two copies of the program, or a hand edit while one runs: each save
// changes only the keys its own run changed.
TEST_F(SettingsTest, ASaveKeepsTheKeysOfOtherWriters) {
  Settings first, second;
  first.setPath(path);
  second.setPath(path);
  first.setIntegerForKey("level", 16);
  second.setIntegerForKey("mute", 1);
  // The second store loaded before level existed and still did not drop it, so a save must merge
  // its own changes into what is on disk at that moment.
  EXPECT_EQ(read(path), "# settings\nlevel=16\nmute=1\n");

  writeFile("save/settings.ini", read(path) + "edited=7\n");
  first.setIntegerForKey("level", 17);
  // The edited line was added at the end but comes out first: the merged keys are sorted again on
  // each save.
  EXPECT_EQ(read(path), "# settings\nedited=7\nlevel=17\nmute=1\n");
  second.removeKey("level");
  EXPECT_EQ(read(path), "# settings\nedited=7\nmute=1\n") << "removed though never seen";
  EXPECT_EQ(warnings, 0);
}

TEST_F(SettingsTest, ALinkIsWrittenThroughAndTheTargetKeepsItsPermissions) {
  const std::string target = writeFile("real/settings.ini", "# settings\nlevel=3\n");
  ::chmod(target.c_str(), 0600);
  fs::create_directories(fs::path(path).parent_path());
  // A relative link is resolved from the folder that holds it, save, so it leads to
  // real/settings.ini beside that folder.
  fs::create_symlink("../real/settings.ini", path);
  Settings s;
  s.setPath(path);
  EXPECT_EQ(s.find("level"), 3);
  s.setIntegerForKey("level", 4);
  // Renaming a temporary file onto the link would replace the link by a plain file and leave the
  // target with the old value.
  EXPECT_TRUE(fs::is_symlink(path)) << "the link stays a link";
  EXPECT_EQ(read(target), "# settings\nlevel=4\n");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions. A newly made file would get its
  // mode from the umask, so 0600 has to be carried over on purpose.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(warnings, 0);
  // The target's folder is checked, as a temporary file for it would be written there and not
  // beside the link.
  for (const auto& entry : fs::directory_iterator(fs::path(target).parent_path()))
    EXPECT_EQ(entry.path().filename(), "settings.ini") << "no temporary file left behind";
}

struct PlaceCase {
  const char* name;
  // Puts the special file at the settings path; the folder around it exists and is empty by then.
  std::function<void(const std::string& path, const fs::path& scratch)> make;
  bool saves;         // whether a write reaches a file
  bool linkRemains;   // the settings path is still a symbolic link after
  std::string after;  // the settings path's content after one write ("" when not read)
};

TEST_F(SettingsTest, FilesThatMustNotBeReplacedAreLeftAloneWithOneWarning) {
  // The first four cases keep the value in memory only. The dangling link differs: the write
  // creates the file it points to and the link stays, so saves and linkRemains are both true.
  const PlaceCase cases[] = {
      {"read-only file",
       [](const std::string& p, const fs::path&) {
         std::ofstream(p) << "# settings\nlevel=5\n";
         ::chmod(p.c_str(), 0444);
       },
       false, false, "# settings\nlevel=5\n"},
      {"fifo", [](const std::string& p, const fs::path&) { ::mkfifo(p.c_str(), 0600); }, false,
       false, ""},
      {"folder", [](const std::string& p, const fs::path&) { fs::create_directory(p); }, false,
       false, ""},
      {"loop of links",
       [](const std::string& p, const fs::path&) {
         fs::create_symlink("settings.ini", p);  // names itself
       },
       false, true, ""},
      {"dangling link",
       [](const std::string& p, const fs::path& scratch) {
         fs::create_symlink((scratch / "elsewhere.ini").string(), p);
       },
       true, true, "# settings\nlevel=2\n"},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(scratch() / "save");
    // The dangling link's target lies outside the folder cleared above and must not exist when the
    // case begins.
    fs::remove(scratch() / "elsewhere.ini");
    fs::create_directories(scratch() / "save");
    c.make(path, scratch());
    warnings = 0;
    Settings s;
    s.setPath(path);  // must not block on the fifo
    std::vector<bool> reports;
    s.onWrite = [&](const std::string&, int, bool stored) { reports.push_back(stored); };
    s.setIntegerForKey("level", 2);
    // Loading and the failed write share this one warning; the dangling link gets one as well,
    // although its write succeeds.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(s.writable(), c.saves);
    EXPECT_EQ(reports, std::vector<bool>{c.saves});
    // symlink_status() looks at the path itself without following it, so it also works for the
    // link that names itself.
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(path)), c.linkRemains);
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    // Opening the fifo for reading would wait for a writer, so cases with nothing to compare skip
    // the read.
    if (!c.after.empty()) {
      EXPECT_EQ(read(path), c.after);
    }
    s.setPath("");
    ::chmod(path.c_str(), 0644);
  }
}

TEST_F(SettingsTest, BackgroundWritesLandInOrderAndAreReportedOnceDurable) {
  Settings s;
  s.setPath(path);
  std::vector<std::pair<std::string, int>> stored;
  s.onWrite = [&](const std::string& k, int v, bool ok) {
    EXPECT_TRUE(ok);
    // On disk by the time it is said: this write, or a later one.
    std::map<std::string, int> now;
    if (!Settings::parse(read(path), now)) ADD_FAILURE() << "unreadable";
    // The file may already hold a later level than the one reported, since writes go on in the
    // background, so the check is at least and not equal.
    EXPECT_GE(now[k], v) << k;
    stored.emplace_back(k, v);
  };
  if (!s.setWriteMode(Settings::WriteMode::Background))
    GTEST_SKIP() << "built without threads: every write is immediate";
  for (int level = 1; level <= 20; ++level) s.setIntegerForKey("level", level);
  s.setIntegerForKey("mute", 1);
  EXPECT_EQ(s.getIntegerForKey("level"), 20) << "the value is there at once";
  // Waits for the outstanding writes and delivers their reports, so the counts below are final.
  s.flush();
  // 20 levels and one mute: each call gets its own report, in order, even when several land in the
  // file together.
  ASSERT_EQ(stored.size(), 21u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(stored[std::size_t(i)].second, i + 1);
  EXPECT_EQ(read(path), "# settings\nlevel=20\nmute=1\n");
  ASSERT_TRUE(s.setWriteMode(Settings::WriteMode::Immediate));
  EXPECT_EQ(warnings, 0);
}

// Reports left for later come once on disk, as events of the frame they
// were due on, ahead of every event logged after them: just before the next
// event, at a later frame's delivery, or at the flush; a write asked for
// after is reported after them, on its own frame.
TEST_F(SettingsTest, ReportsLeftForLaterKeepTheirFrameAndPlaceOnceDurable) {
  Settings s;
  s.setPath(path);
  std::vector<std::string> log;
  std::uint64_t frame = 0;  // the frame being played
  // The listener stamps each line with the frame it belongs to. For a report delivered late,
  // frameOf() gives the frame it was due on; for other events it gives the frame being played.
  EventLog::setListener([&](const std::string& line) {
    log.push_back(std::to_string(EventLog::frameOf(frame)) + " " + line);
  });
  s.onWrite = [&](const std::string& k, int v, bool ok) {
    EXPECT_TRUE(ok);
    std::map<std::string, int> now;
    if (!Settings::parse(read(path), now)) ADD_FAILURE() << "unreadable";
    EXPECT_GE(now[k], v) << "on disk by the time it is said";
    // The report emits an event of its own, from inside the delivery that another event may have
    // set off; its line must still come ahead of that event.
    EventLog::emit("store " + k + " " + std::to_string(v));
  };
  if (!s.setWriteMode(Settings::WriteMode::Background))
    GTEST_SKIP() << "built without threads: every write is immediate";
  struct Case {
    const char* name;
    std::function<void()> after;   // what follows deliverReportsLater() on frame 1
    std::vector<std::string> log;  // once flushed
  };
  // In the second case the loop leaves frame at 5, so the event is logged on frame 5 while the
  // store line, whenever it is delivered, must still say 1.
  const std::vector<Case> cases = {
      {"the next event", [] { EventLog::emit("screen 2"); }, {"1 store level 1", "1 screen 2"}},
      {"frames later",
       [&] {
         for (frame = 2; frame < 5; ++frame) s.deliverReportsLater(frame);
         EventLog::emit("screen 2");
       },
       {"1 store level 1", "5 screen 2"}},
      {"nothing logged before the flush", [&] { frame = 9; }, {"1 store level 1"}},
      {"a write asked for after",
       [&] {
         frame = 2;
         s.setIntegerForKey("level", 2);
       },
       {"1 store level 1", "2 store level 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame = 1;
    // Level 1 is asked for on frame 1 in each case, so its line must carry a 1 whatever frame the
    // case moves on to.
    s.setIntegerForKey("level", 1);
    log.clear();
    // Does not wait for the disk: it marks the outstanding reports as due on this frame and lets
    // play go on.
    s.deliverReportsLater(frame);
    c.after();
    s.flush();
    EXPECT_EQ(log, c.log);
  }
  // The listener refers to locals of this test, so it is removed before they go out of scope.
  EventLog::setListener(nullptr);
  s.setWriteMode(Settings::WriteMode::Immediate);
  EXPECT_EQ(warnings, 0);
}

TEST_F(SettingsTest, AFailedBackgroundWriteIsReportedAsFailed) {
  writeFile("blocker", "a file where a folder should be");
  Settings s;
  s.setPath((scratch() / "blocker" / "settings.ini").string());
  std::vector<bool> reports;
  s.onWrite = [&](const std::string&, int, bool ok) { reports.push_back(ok); };
  if (!s.setWriteMode(Settings::WriteMode::Background))
    GTEST_SKIP() << "built without threads: every write is immediate";
  s.setIntegerForKey("a", 1);
  s.flush();
  s.setIntegerForKey("b", 2);
  // There is no flush after the second write: switching back to immediate mode has to finish it
  // and deliver its report, or only one would be recorded.
  s.setWriteMode(Settings::WriteMode::Immediate);
  EXPECT_EQ(reports, (std::vector<bool>{false, false}));
  EXPECT_EQ(warnings, 1);
}

}  // namespace
