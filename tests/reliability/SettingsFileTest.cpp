// Damaged settings files, with the real executable: each gives one warning
// naming the file and a start with the first level only; the file is kept
// aside byte for byte, and the next win is stored in a fresh file.
#include "Process.h"
#include "levels/LevelList.h"

#include <engine/Settings.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using namespace reliability;

namespace {

const std::string kHeader = "# rookwarden settings\n";

struct Damaged {
  const char* name;
  std::string bytes;
};

std::string binary() {
  std::mt19937 rng(7);
  std::string bytes(512, '\0');
  for (char& b : bytes) b = char(rng() & 0xff);
  bytes[10] = '\0';  // at least one NUL, whatever the draw
  return bytes;
}

std::string huge() {
  // Well formed, but past the 1 MB a settings file can reasonably be.
  std::string text = kHeader + "ROOKWARDEN_LEVEL=9\n";
  while (text.size() <= 1024 * 1024) text += "# " + std::string(78, 'x') + "\n";
  return text;
}

struct GameRun {
  int status;
  std::string out, err;
};

GameRun play(const std::string& settings, const std::string& work) {
  const std::string script = work + "/script.txt";
  // Level select first, to see what is unlocked; then the first level won.
  writeFile(script, "level 0\nwait 0.6\ndump\n" +
                        readFile(std::string(ROOKWARDEN_SOLUTIONS) + "/level01.txt"));
  Launch l;
  l.args = {ROOKWARDEN_EXE, "--no-render", "--log-events", "--settings",
            settings,       "--script",    script};
  l.stdoutFile = work + "/out.txt";
  l.stderrFile = work + "/err.txt";
  const int status = runAndWait(l);
  return {status, readFile(l.stdoutFile), readFile(l.stderrFile)};
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::vector<std::string> warnings(const std::string& err) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < err.size()) {
    std::size_t end = err.find('\n', start);
    if (end == std::string::npos) end = err.size();
    const std::string line = err.substr(start, end - start);
    if (line.rfind("warning", 0) == 0) out.push_back(line);
    start = end + 1;
  }
  return out;
}

fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::path(ROOKWARDEN_WORK) / "settings-files" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(SettingsFile, EachDamagedFileIsSetAsideWithOneWarningAndTheNextWinIsStored) {
  const Damaged cases[] = {
      {"corrupt", kHeader + "ROOKWARDEN_LEVEL=5\n%%% not a setting %%%\n"},
      {"truncated", kHeader + "ROOKWARDEN_LEV"},
      {"empty", ""},
      {"binary", binary()},
      {"huge", huge()},
      {"non-numeric", kHeader + "ROOKWARDEN_LEVEL=twelve\n"},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = freshDir(c.name);
    const std::string settings = (dir / "settings.ini").string();
    ASSERT_TRUE(writeFile(settings, c.bytes));
    const GameRun run = play(settings, dir.string());
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<std::string> w = warnings(run.err);
    ASSERT_EQ(w.size(), 1u) << run.err;
    EXPECT_NE(w[0].find(settings), std::string::npos) << w[0];

    EXPECT_EQ(count(run.out, "\"image\":\"968.png\""), 1u) << "only level 1 is open";
    EXPECT_EQ(count(run.out, "\"image\":\"968_gray.png\""), std::size_t(levels::kLevelCount - 1));

    EXPECT_EQ(readFile(settings + ".corrupt-1"), c.bytes) << "kept aside as it was";
    EXPECT_NE(run.out.find(" store ROOKWARDEN_LEVEL 2\n"), std::string::npos);
    std::map<std::string, int> now;
    ASSERT_TRUE(engine::Settings::parse(readFile(settings), now));
    EXPECT_EQ(now, (std::map<std::string, int>{{"ROOKWARDEN_LEVEL", 2}}));

    // The next start reads the new file quietly and keeps the old one aside.
    const GameRun again = play(settings, dir.string());
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(warnings(again.err).empty()) << again.err;
    EXPECT_EQ(readFile(settings + ".corrupt-1"), c.bytes);
    EXPECT_FALSE(fs::exists(settings + ".corrupt-2"));
  }
}

TEST(SettingsFile, AGoodFileIsReadQuietlyAndKeepsItsOtherKeys) {
  const fs::path dir = freshDir("good");
  const std::string settings = (dir / "settings.ini").string();
  writeFile(settings, kHeader + "ROOKWARDEN_LEVEL=5\nSOMETHING_ELSE=3\n");
  const GameRun run = play(settings, dir.string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(warnings(run.err).empty()) << run.err;
  EXPECT_EQ(count(run.out, "\"image\":\"968.png\""), 5u);
  EXPECT_FALSE(fs::exists(settings + ".corrupt-1"));
  std::map<std::string, int> now;
  ASSERT_TRUE(engine::Settings::parse(readFile(settings), now));
  EXPECT_EQ(now.at("SOMETHING_ELSE"), 3);
}

// Below zero is no level at all: said once, level 1 open, and the file kept
// as it is (the mute switch with it) until the next win rewrites the key.
TEST(SettingsFile, NegativeProgressOpensLevelOneAndLeavesTheFileUntilTheNextWin) {
  const fs::path dir = freshDir("negative");
  const std::string settings = (dir / "settings.ini").string();
  writeFile(settings, kHeader + "ROOKWARDEN_LEVEL=-4\nROOKWARDEN_MUTE=1\n");
  // Level select twice: the warning is given once however many screens read it.
  const std::string script = (dir / "script.txt").string();
  writeFile(script, "level 0\nwait 0.6\nlevel 0\nwait 0.6\ndump\n");
  Launch l;
  l.args = {ROOKWARDEN_EXE, "--no-render", "--log-events", "--settings",
            settings,       "--script",    script};
  l.stdoutFile = (dir / "out.txt").string();
  l.stderrFile = (dir / "err.txt").string();
  ASSERT_EQ(runAndWait(l), 0);
  const std::vector<std::string> w = warnings(readFile(l.stderrFile));
  ASSERT_EQ(w.size(), 1u) << readFile(l.stderrFile);
  EXPECT_NE(w[0].find(settings), std::string::npos) << w[0];
  EXPECT_EQ(count(readFile(l.stdoutFile), "\"image\":\"968.png\""), 1u);
  EXPECT_EQ(readFile(settings), kHeader + "ROOKWARDEN_LEVEL=-4\nROOKWARDEN_MUTE=1\n");
  EXPECT_FALSE(fs::exists(settings + ".corrupt-1"));

  const GameRun run = play(settings, dir.string());
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<std::string, int> now;
  ASSERT_TRUE(engine::Settings::parse(readFile(settings), now));
  EXPECT_EQ(now, (std::map<std::string, int>{{"ROOKWARDEN_LEVEL", 2}, {"ROOKWARDEN_MUTE", 1}}));
}

// What another editor may leave in a hand-edited file reads as meant.
TEST(SettingsFile, HandEditsReadAsMeant) {
  const Damaged cases[] = {
      {"byte order mark", "\xEF\xBB\xBF" + kHeader + "ROOKWARDEN_LEVEL=5\n"},
      {"trailing space", kHeader + "ROOKWARDEN_LEVEL=5 \n"},
      {"leading plus", kHeader + "ROOKWARDEN_LEVEL=+5\n"},
      {"old Mac line ends", "# rookwarden settings\rROOKWARDEN_LEVEL=5\r"},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = freshDir("hand-edit");
    const std::string settings = (dir / "settings.ini").string();
    writeFile(settings, c.bytes);
    const GameRun run = play(settings, dir.string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(warnings(run.err).empty()) << run.err;
    EXPECT_EQ(count(run.out, "\"image\":\"968.png\""), 5u);
    EXPECT_FALSE(fs::exists(settings + ".corrupt-1"));
  }
}

// A recording starts with the stored state it depends on and its replay
// sets that state first, so it plays the same on a fresh profile; a
// recording without those lines (the older kind) still replays.
TEST(SettingsFile, ARecordingCarriesTheProgressAndMuteItStartedFrom) {
  const fs::path dir = freshDir("recording-state");
  const std::string mine = (dir / "mine.ini").string();
  writeFile(mine, kHeader + "ROOKWARDEN_LEVEL=16\nROOKWARDEN_MUTE=1\n");
  const std::string script = (dir / "play.txt").string();
  writeFile(script, "level 0\nwait 0.6\n");
  Launch rec;
  rec.args = {ROOKWARDEN_EXE, "--no-render", "--settings",
              mine,           "--record",    (dir / "rec.txt").string(),
              "--script",     script};
  ASSERT_EQ(runAndWait(rec), 0);
  const std::string recording = readFile((dir / "rec.txt").string());
  ASSERT_EQ(recording.rfind("seed 1\nprogress 16\nmute on\n", 0), 0u) << recording;

  // Replayed with a look at level select, on an empty profile.
  struct Replay {
    const char* name;
    std::string text;
    std::size_t open;
  };
  const std::string body = recording.substr(std::string("seed 1\nprogress 16\nmute on\n").size());
  const Replay replays[] = {{"with the state", recording, 16u}, {"old format", body, 1u}};
  for (const Replay& r : replays) {
    SCOPED_TRACE(r.name);
    writeFile((dir / "replay.txt").string(), r.text + "dump\n");
    fs::remove(dir / "fresh.ini");
    Launch l;
    l.args = {ROOKWARDEN_EXE, "--no-render",
              "--settings",   (dir / "fresh.ini").string(),
              "--script",     (dir / "replay.txt").string()};
    l.stdoutFile = (dir / "out.txt").string();
    ASSERT_EQ(runAndWait(l), 0);
    EXPECT_EQ(count(readFile(l.stdoutFile), "\"image\":\"968.png\""), r.open);
  }
  EXPECT_EQ(readFile(mine), kHeader + "ROOKWARDEN_LEVEL=16\nROOKWARDEN_MUTE=1\n");
}

}  // namespace
