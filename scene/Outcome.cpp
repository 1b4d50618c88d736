// The end of a level and the ways of leaving a screen.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
// Opacity 0 now, shown after the dialog delay.
void showLater(Node* node) {
  node->setOpacity(0);
  node->runAction(Sequence::create(DelayTime::create(HelloWorld::kDialogDelay), FadeIn::create(0)));
}
}  // namespace

void HelloWorld::addSucDialog() {
  // A level ends once: a late win after a loss must not store progress.
  if (m_bFinish) return;
  int level = m_nLevel % levels::kScreenCount;
  // A level played by "show me" was not won by the player.
  if (level <= levels::kLevelCount && s_nDemoLevel != level) {
    m_arrBlock[level + 1] = 1;
    Settings::instance().setIntegerForKey(kProgressKey, level + 1);
  }
  addFinishDialog(1);
}

void HelloWorld::addFailDialog() { addFinishDialog(0); }

void HelloWorld::addFinishDialog(int success) {
  // A level ends once: a rule still running after the outcome (a tick that
  // keeps stepping, a second rule in the same contact) adds no second dialog.
  if (m_bFinish) return;
  int level = m_nLevel % levels::kScreenCount;
  EventLog::emit(std::string("outcome ") + (success ? "win " : "lose ") + i2str(level));
  noteOutcome(level, success == 1);
  warmAfterOutcome(level, success == 1);

  Sprite* banner = Sprite::create("839.png", Rect(0, 0, 366, 69));
  banner->setPosition(480, 320);
  addChild(banner);
  banner->setLocalZOrder(1001);
  showLater(banner);

  const char* text = success ? "Missing Complete" : "Missing Fail";
  addSound(success ? "level_win.mp3" : "level_fail.mp3", kDialogDelay);

  Label* label = Label::createWithTTF(text, "", 30, Size(), TextHAlign::Center, TextVAlign::Top);
  label->setTextColor({255, 255, 255});
  label->setPosition(480, 320);
  label->setVerticalAlignment(TextVAlign::Center);
  outlineText(label);
  addChild(label);
  label->setLocalZOrder(1002);
  showLater(label);

  Handler next = (success == 1 && level == levels::kLevelCount) ? &HelloWorld::clickGotoGameOver
                                                                : &HelloWorld::clickBack;
  // The button takes taps at once, while it is still fading in.
  PaintButton* button = makeTapArea("968_2.png", Size(53, 53), Vec2(480, 259), next, 10000);
  showLater(button);
  if (success == 0) addShowMeButton(level);

  m_bFinish = true;
}

void HelloWorld::clickBack(Ref*, ControlEvent) {
  playNavigationClick();
  int old = m_nLevel;
  m_nLevel = 0;
  m_nType = 1;
  newWindow(old % levels::kScreenCount);
}

void HelloWorld::clickGotoGameOver(Ref*, ControlEvent) {
  playNavigationClick();
  int old = m_nLevel;
  m_nLevel = levels::kEndingScreen;
  m_nType = 1;
  newWindow(old % levels::kScreenCount);
}

void HelloWorld::clickQuestion(Ref* sender, ControlEvent) {
  playEffect("click.mp3");
  if (m_bFinish) return;
  auto* button = dynamic_cast<PaintButton*>(sender);
  if (!button) return;
  int n = button->m_nLevelNo;
  if (n < 0 || n > levels::kEndingScreen) return;
  if (m_arrBlock[n] == 1) {
    playNavigationClick();
    m_nLevel = n;
    newWindow(0);
  }
}

namespace {
// One hint's second on screen: it appears after `delay`, swells gently
// five times and goes.
Action* hintShowing(float delay, uint8_t opacity, float swell) {
  std::vector<Action*> steps{DelayTime::create(delay), FadeTo::create(0, opacity)};
  for (int pulse = 0; pulse < 5; ++pulse) {
    steps.push_back(ScaleTo::create(0.1f, swell));
    steps.push_back(ScaleTo::create(0.1f, 1.0f));
  }
  steps.push_back(FadeOut::create(0));
  return Sequence::create(steps);
}
constexpr uint8_t kGhostOpacity = 150;
}  // namespace

void HelloWorld::clickHint(Ref*, ControlEvent) {
  for (std::size_t i = 0; i < m_vecHintSprites.size(); ++i) {
    Sprite* hint = m_vecHintSprites[i];
    hint->setLocalZOrder(4);
    const HintMark& mark = hintMark(hint);
    hint->runAction(hintShowing(float(i), mark.ghost ? kGhostOpacity : 0, 1.06f));
    mark.glow->runAction(hintShowing(float(i), 255, 1.08f));
  }
}
