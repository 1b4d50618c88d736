// Help for a player who is stuck: a restart button on every level, "show me"
// (the level plays its winning script by itself under a "demo" banner) once
// a level has been lost twice in a row, and level select's marks of the
// levels already won.
#include "scene/PlayerHelp.h"

#include "scene/DemoPlayer.h"
#include "scene/HelloWorld.h"
#include "scene/PlayMode.h"

using namespace engine;

namespace {
constexpr int kTopZ = 10000;
// Top right, in the wall margin above the playing field: clear of the back
// and hint buttons below and of everything a level puts in the field.
constexpr Vec2 kRestartAt{930, 610};
constexpr Vec2 kShowMeAt{560, 259};
constexpr Vec2 kShowMeCaptionAt{560, 222};
constexpr Vec2 kDemoBannerAt{480, 606};
constexpr Vec2 kWonStarOffset{19, 19};
constexpr int kLossesBeforeShowMe = 2;
// Losses in a row of each level since the game started; a win clears it.
int s_arrLossesInRow[levels::kScreenCount] = {};
}  // namespace

bool playerHelpOn() { return !classicMode(); }

int HelloWorld::s_nDemoLevel = 0;

void HelloWorld::addRestartButton() {
  if (!playerHelpOn() || s_nDemoLevel != 0) return;
  makeTapArea("restart.png", Size(53, 53), kRestartAt, &HelloWorld::clickRestart, kTopZ);
}

void HelloWorld::clickRestart(Ref*, ControlEvent) {
  // A screen half slid in has two layers alive; the change under way wins.
  if (m_eScreen != Screen::Level || Director::instance().isInTransition()) return;
  if (endDemo()) return;
  playNavigationClick();
  m_nType = 1;
  newWindow(m_nLevel % levels::kScreenCount);
}

void HelloWorld::noteOutcome(int level, bool won) {
  if (level < 1 || level > levels::kLevelCount || s_nDemoLevel == level) return;
  s_arrLossesInRow[level] = won ? 0 : s_arrLossesInRow[level] + 1;
}

void HelloWorld::addShowMeButton(int level) {
  if (!playerHelpOn() || !demo::available() || s_nDemoLevel != 0) return;
  if (level < 1 || level > levels::kLevelCount || s_arrLossesInRow[level] < kLossesBeforeShowMe)
    return;
  PaintButton* button =
      makeTapArea("showme.png", Size(53, 53), kShowMeAt, &HelloWorld::clickShowMe, kTopZ);
  Label* caption =
      Label::createWithTTF("show me", "", 18, Size(), TextHAlign::Center, TextVAlign::Top);
  caption->setPosition(kShowMeCaptionAt);
  outlineText(caption);
  addChild(caption, kTopZ);
  delayDisplay(button, kDialogDelay, true);
  delayDisplay(caption, kDialogDelay, true);
}

void HelloWorld::clickShowMe(Ref*, ControlEvent) {
  const int level = m_nLevel % levels::kScreenCount;
  if (s_nDemoLevel != 0 || level < 1 || level > levels::kLevelCount) return;
  // The script starts by going to its level, which builds the demo screen.
  s_nDemoLevel = level;
  playNavigationClick();
  if (!demo::play(level)) {
    s_nDemoLevel = 0;
    s_bClickPending = false;
    playEffect("click.mp3");
  }
}

void HelloWorld::settleDemo() {
  if (s_nDemoLevel == 0) return;
  if (m_eScreen == Screen::Level && m_nLevel % levels::kScreenCount == s_nDemoLevel) {
    makeSp("demo_banner.png", Vec2(150, 46), kDemoBannerAt, kTopZ + 1);
    return;
  }
  // Any other screen ends the demo.
  s_nDemoLevel = 0;
  demo::stop();
}

bool HelloWorld::endDemo() {
  if (s_nDemoLevel == 0) return false;
  const int level = s_nDemoLevel;
  s_nDemoLevel = 0;
  demo::stop();
  const int old = m_nLevel % levels::kScreenCount;
  m_nLevel = level;
  m_nType = 1;
  playNavigationClick();
  newWindow(old);
  return true;
}

void HelloWorld::addWonMark(int level, Vec2 buttonAt) {
  if (!playerHelpOn() || level < 1 || level > levels::kLevelCount || m_arrBlock[level + 1] == 0)
    return;
  makeSp("won_star.png", Vec2(26, 26), buttonAt + kWonStarOffset, 1);
}
