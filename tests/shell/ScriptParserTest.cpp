// The script language: every command, and the mistakes people make in it.
#include "Script.h"
#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

using shell::Command;
using shell::parseScript;
using Op = Command::Op;

// What one line should parse to. Fields that a command does not use are listed with their
// defaults, so a value leaking into the wrong field is caught too. `number` depends on the
// command: a level, a seed, or a length in frames.
struct GoodLine {
  const char* text;
  Op op;
  std::int64_t number;
  engine::Vec2 from, to;
  double seconds;
  Command::Outcome outcome;
  const char* word;
};

TEST(ScriptParser, ParsesEveryCommand) {
  using O = Command::Outcome;
  // Times become frames at 60 a second: "wait 1.5" gives 90, the half second of a drag 30, "until
  // outcome 2.5" 150.
  const GoodLine cases[] = {
      {"level 0", Op::Level, 0, {}, {}, 0, O::Any, ""},
      {"level 21", Op::Level, 21, {}, {}, 0, O::Any, ""},
      {"seed 4294967295", Op::Seed, 4294967295LL, {}, {}, 0, O::Any, ""},
      {"wait 1.5", Op::Wait, 90, {}, {}, 1.5, O::Any, ""},
      {"wait 0.01", Op::Wait, 1, {}, {}, 0.01, O::Any, ""},  // 0.6 frames rounds to 1
      {"wait 0", Op::Wait, 0, {}, {}, 0, O::Any, ""},
      {"frames 7", Op::Frames, 7, {}, {}, 0, O::Any, ""},
      {"tap 30 30.5", Op::Tap, 0, {30, 30.5f}, {}, 0, O::Any, ""},
      {"down -4 2e2", Op::Down, 0, {-4, 200}, {}, 0, O::Any, ""},
      {"move 1.25 2", Op::Move, 0, {1.25f, 2}, {}, 0, O::Any, ""},
      {"up 960 640", Op::Up, 0, {960, 640}, {}, 0, O::Any, ""},
      {"drag 10 20 30 40 0.5", Op::Drag, 30, {10, 20}, {30, 40}, 0.5, O::Any, ""},
      {"until win 20", Op::Until, 1200, {}, {}, 20, O::Win, ""},
      {"until lose 1", Op::Until, 60, {}, {}, 1, O::Lose, ""},
      {"until outcome 2.5", Op::Until, 150, {}, {}, 2.5, O::Any, ""},
      {"dump", Op::Dump, 0, {}, {}, 0, O::Any, ""},
      {"screenshot out/a.png", Op::Screenshot, 0, {}, {}, 0, O::Any, "out/a.png"},
      {"background", Op::Background, 0, {}, {}, 0, O::Any, ""},
      {"foreground", Op::Foreground, 0, {}, {}, 0, O::Any, ""},
      {"key Escape", Op::Key, 0, {}, {}, 0, O::Any, "Escape"},
      {"quit", Op::Quit, 0, {}, {}, 0, O::Any, ""},
      {"classic", Op::Classic, 0, {}, {}, 0, O::Any, ""},
      {"  \ttap   1\t2   # with a comment", Op::Tap, 0, {1, 2}, {}, 0, O::Any, ""},
      {"wait 2\r", Op::Wait, 120, {}, {}, 2, O::Any, ""},  // written on Windows
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = parseScript(c.text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 1u);
    const Command& cmd = parsed.commands[0];
    EXPECT_EQ(cmd.op, c.op);
    EXPECT_EQ(cmd.line, 1);
    EXPECT_EQ(cmd.number, c.number);
    EXPECT_EQ(cmd.from, c.from);
    EXPECT_EQ(cmd.to, c.to);
    // The seconds are kept as written beside the rounded frames: "wait 0.01" has 1 frame but still
    // 0.01 seconds.
    EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds);
    EXPECT_EQ(cmd.outcome, c.outcome);
    // `text` carries the one free word a command can have, the file of a screenshot or the name of
    // a key.
    EXPECT_EQ(cmd.text, c.word);
  }
}

TEST(ScriptParser, KeepsLineNumbersAcrossCommentsAndBlankLines) {
  // Seven lines, three commands: comments, an empty line and one holding only spaces all count,
  // and the last command needs no line end after it.
  auto parsed = parseScript("# a solution\n\nlevel 3\n   \n# wait for it\nwait 1\ntap 1 2");
  ASSERT_TRUE(parsed.ok());
  ASSERT_EQ(parsed.commands.size(), 3u);
  EXPECT_EQ(parsed.commands[0].line, 3);
  EXPECT_EQ(parsed.commands[1].line, 6);
  EXPECT_EQ(parsed.commands[2].line, 7);
}

// An editor of the old Mac kind ends lines with a lone CR: read as one
// comment, such a script used to do nothing at all.
TEST(ScriptParser, EveryKindOfLineEndEndsALine) {
  for (const char* text :
       {"# mine\rlevel 3\rwait 1\r", "# mine\r\nlevel 3\r\nwait 1", "# mine\nlevel 3\nwait 1\n"}) {
    auto parsed = parseScript(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // This has to stop the test on failure: if the comment swallowed the rest there would be no
    // commands, and the indexing below would run past the end.
    ASSERT_EQ(parsed.commands.size(), 2u) << text;
    EXPECT_EQ(parsed.commands[0].op, Command::Op::Level);
    EXPECT_EQ(parsed.commands[1].line, 3);
  }
}

TEST(ScriptParser, AnErrorQuotesAtMostEightyCharactersOfAWord) {
  // A ten megabyte word would otherwise be copied whole into the message. The quote is cut to 80
  // characters and marked with "...", and the entire error stays under 200.
  const std::string word(10 * 1024 * 1024, 'z');
  auto parsed = parseScript("level " + word + "\n");
  ASSERT_FALSE(parsed.ok());
  EXPECT_NE(parsed.error.find("'" + std::string(80, 'z') + "...'"), std::string::npos);
  EXPECT_LT(parsed.error.size(), 200u);
}

// A text without commands is a valid script that does nothing, not an error.
TEST(ScriptParser, EmptyTextIsAnEmptyScript) {
  for (const char* text : {"", "\n\n", "# nothing\n"}) {
    auto parsed = parseScript(text);
    EXPECT_TRUE(parsed.ok());
    EXPECT_TRUE(parsed.commands.empty());
  }
}

// `line` is the line at fault within the whole text, counted from 1, and `mentions` only a
// fragment, so the wording around it may change.
struct BadLine {
  const char* text;
  int line;
  const char* mentions;  // part of the reason
};

TEST(ScriptParser, RejectsBadLinesWithTheirNumber) {
  // Besides wrong counts and words, the rows pin down what a number is: nan, inf and hexadecimal
  // are refused although C's own conversion functions read them, and a seed of 2^32 is one too
  // many. A target may replace only the starting point of a drag, its "#" index counts from 1, and
  // "hero" takes none. A drag with a target but no duration is still told that it needs 5
  // arguments, the count of the form with plain coordinates.
  const BadLine cases[] = {
      {"jump 1 2", 1, "unknown command 'jump'"},
      {"Tap 1 2", 1, "unknown command 'Tap'"},  // commands are lower case
      {"wait 1\ntap 1", 2, "needs 2 arguments"},
      {"wait 1\n\ntap", 3, "needs 2 arguments"},
      {"tap 1 2 3", 1, "unexpected '3'"},
      {"dump now", 1, "takes no arguments"},
      {"wait", 1, "needs 1 argument"},
      {"wait soon", 1, "'soon' is not a number"},
      {"wait -1", 1, "negative"},
      {"wait nan", 1, "not a number"},
      {"wait inf", 1, "not a number"},
      {"frames 2.5", 1, "not a whole number"},
      {"frames -3", 1, "out of range"},
      {"frames 0x10", 1, "not a number"},
      {"level -1", 1, "out of range"},
      {"level one", 1, "not a number"},
      {"seed 4294967296", 1, "out of range"},
      {"tap 1 y", 1, "'y' is not a coordinate"},
      {"tap 1e9 1", 1, "not a coordinate"},
      {"drag 1 2 3 4", 1, "needs 5 arguments"},
      {"drag 1 2 3 4 x", 1, "'x' is not a number"},
      {"until draw 5", 1, "'draw' is not win, lose or outcome"},
      {"until win", 1, "needs 2 arguments"},
      {"until win 5 6", 1, "unexpected '6'"},
      {"until 5 win", 1, "is not win, lose or outcome"},
      {"screenshot", 1, "needs 1 argument"},
      {"screenshot a.png b.png", 1, "unexpected"},
      {"key", 1, "needs 1 argument"},
      {"level 1\nwait 1\nwait 1 # ok\nquit now", 4, "takes no arguments"},
      {"classic on", 1, "takes no arguments"},
      {"tap @", 1, "names no target"},
      {"tap @#2", 1, "names no target"},
      {"tap @hero#2", 1, "only one hero"},
      {"tap @brick.png#0", 1, "must be 1 or more"},
      {"tap @brick.png#x", 1, "must be 1 or more"},
      {"tap @brick.png#-1", 1, "must be 1 or more"},
      {"tap @hero 3", 1, "unexpected '3'"},
      {"drag @gun.png 400 300", 1, "needs 5 arguments"},
      {"drag 1 2 @gun.png 3 0.5", 1, "'@gun.png' is not a coordinate"},
      {"level @hero", 1, "not a number"},
      // The rules are chosen before the game starts.
      {"level 1\nclassic", 2, "'classic' must be the first command"},
      {"classic\nclassic", 2, "'classic' must be the first command"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = parseScript(c.text);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.errorLine, c.line);
    EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    // One bad line discards the good ones before it as well: "wait 1" followed by "tap 1" leaves
    // no commands, so half a script cannot be run by accident.
    EXPECT_TRUE(parsed.commands.empty());
  }
}

TEST(ScriptParser, ReadsTargetsInPlaceOfThePoint) {
  struct Aim {
    const char* text;
    Op op;
    const char* target;
    int index;
    engine::Vec2 to;
  };
  // A target takes the place of both coordinates. Without "#" the index is 0; "#2" attached to the
  // name gives 2, whereas a "#" after a space starts a comment, as in the "move" row. A slash
  // simply belongs to the name.
  const Aim cases[] = {
      {"tap @hero", Op::Tap, "hero", 0, {}},
      {"tap @brick.png", Op::Tap, "brick.png", 0, {}},
      {"tap @level4/key.png#2", Op::Tap, "level4/key.png", 2, {}},
      {"down @hero", Op::Down, "hero", 0, {}},
      {"move @hero # a comment", Op::Move, "hero", 0, {}},
      {"up @hero", Op::Up, "hero", 0, {}},
      {"drag @gun.png 400 300 0.5", Op::Drag, "gun.png", 0, {400, 300}},
  };
  for (const Aim& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = parseScript(c.text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Command& cmd = parsed.commands.at(0);
    EXPECT_EQ(cmd.op, c.op);
    EXPECT_EQ(cmd.target, c.target);
    EXPECT_EQ(cmd.targetIndex, c.index);
    EXPECT_EQ(cmd.to, c.to);
  }
  // The target makes the argument list one shorter, yet the last word is still the duration: 0.5
  // seconds, 30 frames.
  EXPECT_EQ(parseScript("drag @gun.png 400 300 0.5").commands.at(0).number, 30);
}

TEST(ScriptParser, ClassicMayFollowCommentsAndBlankLines) {
  auto parsed = parseScript("# made under the classic rules\n\nclassic\nlevel 4\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  shell::ScriptPart part{"s", parsed.commands};
  EXPECT_TRUE(part.classic());
  // The extra parentheses are needed because the preprocessor would split the macro's argument at
  // the comma inside the braces.
  EXPECT_FALSE((shell::ScriptPart{"s", parseScript("level 4\n").commands}.classic()));
}

TEST(ScriptParser, StopsAtTheFirstBadLine) {
  // Both lines are wrong, and only the first is reported.
  auto parsed = parseScript("wait x\nfly\n");
  EXPECT_EQ(parsed.errorLine, 1);
}

TEST(ScriptParser, NamesCommandsAsWritten) {
  // EXPECT_STREQ compares characters; plain equality on C strings would compare addresses.
  EXPECT_STREQ(shell::commandName(Op::Until), "until");
  EXPECT_STREQ(shell::commandName(Op::Screenshot), "screenshot");
}

}  // namespace

namespace {

// Scripts made of random pieces of real and broken syntax: the parser must
// never crash, and must either accept a line or name one that exists.
TEST(ScriptParser, SurvivesRandomText) {
  // Besides real words the pieces hold numbers too large for a double (1e400) or a 64-bit integer,
  // a byte outside ASCII, and a zero byte.
  const char* pieces[] = {"tap",
                          "drag",
                          "until",
                          "win",
                          "level",
                          "wait",
                          "1",
                          "-2.5",
                          "1e400",
                          "nan",
                          "#",
                          "\n",
                          "\r\n",
                          " ",
                          "\t",
                          "x",
                          "0x1f",
                          "",
                          "\xff",
                          "\0",
                          "quit",
                          "key",
                          "9999999999999999999"};
  // With a fixed seed mt19937 yields the same sequence on each run, so a failing text can be
  // produced again.
  std::mt19937 random(20240611);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    int n = int(random() % 24);
    for (int i = 0; i < n; ++i) {
      const char* piece = pieces[random() % std::size(pieces)];
      // strlen would give 0 for a piece starting with a zero byte, so such a piece is given length
      // 1 and adds that byte to the text. The empty piece takes the same path and adds its
      // terminator.
      text += std::string(piece, piece[0] == '\0' ? 1 : std::strlen(piece));
      // A space follows only about one piece in three, so many run together into words such as
      // "tap1".
      if (random() % 3 == 0) text += ' ';
    }
    auto parsed = shell::parseScript(text);
    // Counting LF alone is enough because a CR occurs in the pieces only in front of one. A piece
    // with a lone CR would end lines that this bound does not count.
    int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    if (parsed.ok()) {
      for (const auto& cmd : parsed.commands) {
        EXPECT_GE(cmd.line, 1);
        EXPECT_LE(cmd.line, lines);
      }
    } else {
      // A refusal must name a line that exists and give a reason; the text is printed because
      // random input cannot be told from the test's name.
      EXPECT_GE(parsed.errorLine, 1) << text;
      EXPECT_LE(parsed.errorLine, lines) << text;
      EXPECT_FALSE(parsed.error.empty());
    }
  }
}

}  // namespace
