// The end of a level and the ways of leaving a screen.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr float kDialogDelay = 2.0f;

// Opacity 0 now, shown after the dialog delay.
void showLater(Node* node) {
  node->setOpacity(0);
  node->runAction(Sequence::create(DelayTime::create(kDialogDelay), FadeIn::create(0)));
}
}  // namespace

void HelloWorld::addSucDialog() {
  // A level ends once: a late win after a loss must not store progress.
  if (m_bFinish) return;
  int level = m_nLevel % levels::kScreenCount;
  if (level <= levels::kLevelCount) {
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
  addChild(label);
  label->setLocalZOrder(1002);
  showLater(label);

  Handler next = (success == 1 && level == levels::kLevelCount) ? &HelloWorld::clickGotoGameOver
                                                                : &HelloWorld::clickBack;
  // The button takes taps at once, while it is still fading in.
  PaintButton* button = makeTapArea("968_2.png", Size(53, 53), Vec2(480, 259), next, 10000);
  showLater(button);

  m_bFinish = true;
}

void HelloWorld::clickBack(Ref*, ControlEvent) {
  playEffect("click.mp3");
  int old = m_nLevel;
  m_nLevel = 0;
  m_nType = 1;
  newWindow(old % levels::kScreenCount);
}

void HelloWorld::clickGotoGameOver(Ref*, ControlEvent) {
  playEffect("click.mp3");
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
    m_nLevel = n;
    newWindow(0);
  }
}

void HelloWorld::clickHint(Ref*, ControlEvent) {
  int i = 0;
  for (Sprite* hint : m_vecHintSprites) {
    hint->setLocalZOrder(4);
    std::vector<Action*> steps{DelayTime::create(float(i)), FadeIn::create(0)};
    for (int pulse = 0; pulse < 5; ++pulse) {
      steps.push_back(ScaleTo::create(0.1f, 1.1f));
      steps.push_back(ScaleTo::create(0.1f, 1.0f));
    }
    steps.push_back(FadeOut::create(0));
    hint->runAction(Sequence::create(steps));
    ++i;
  }
}
