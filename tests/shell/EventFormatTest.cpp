// The --log-events line format.
#include "EventFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(EventFormat, SoundFilesAreNamedRelativeToTheAssetFolder) {
  struct Case {
    const char* event;
    // May be empty, and may end in a slash or not. A path outside this folder is still cut after
    // `res`: /x/res/shot.mp3 gives shot.mp3 with /data/assets set.
    const char* resDir;
    const char* shown;
  };
  // Where a path has two `res` folders the last one counts: /home/a/res/game/res/background0.mp3
  // becomes background0.mp3, not game/res/background0.mp3.
  const Case cases[] = {
      {"effect /opt/rw/share/rookwarden/res/jumpdoor.mp3", "", "effect jumpdoor.mp3"},
      {"effect res/level2/x.mp3", "", "effect level2/x.mp3"},
      {"music /home/a/res/game/res/background0.mp3", "", "music background0.mp3"},
      {"effect /home/a/myres/shot.mp3", "", "effect /home/a/myres/shot.mp3"},  // not a component
      {"effect /data/assets/shot.mp3", "/data/assets", "effect shot.mp3"},
      {"effect /data/assets/sub/shot.mp3", "/data/assets/", "effect sub/shot.mp3"},
      {"effect /x/res/shot.mp3", "/data/assets", "effect shot.mp3"},
      {"effect shot.mp3", "", "effect shot.mp3"},  // a missing file keeps its name
      {"screen 3", "/x/res", "screen 3"},
      {"outcome win 2", "", "outcome win 2"},
      {"store ROOKWARDEN_LEVEL 2", "", "store ROOKWARDEN_LEVEL 2"},
      {"effects res/a", "", "effects res/a"},  // only whole event names
  };
  for (const Case& c : cases) {
    // A failed row doesn't end the loop, so the trace tells which event it was.
    SCOPED_TRACE(c.event);
    EXPECT_EQ(shell::shortenEvent(c.event, c.resDir), c.shown);
  }
}

TEST(EventFormat, LinesStartWithTheFrame) {
  EXPECT_EQ(shell::eventLine(0, "screen 0", ""), "0 screen 0");
  // The event goes in with its full path: eventLine shortens it as well as putting the frame in
  // front.
  EXPECT_EQ(shell::eventLine(1234, "effect /a/res/b.mp3", ""), "1234 effect b.mp3");
}

}  // namespace
