// The three screens without a level: the story intro, level select, the ending.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
// Puts the way-out buttons above the other pictures here, the intro caption's 1001 included.
constexpr int kTopZ = 10000;
constexpr float kLevelNumberSize = 23;

void moveAfter(Node* node, float delay, float seconds, Vec2 to) {
  if (delay > 0) {
    node->runAction(Sequence::create(DelayTime::create(delay), MoveTo::create(seconds, to)));
  } else {
    node->runAction(MoveTo::create(seconds, to));
  }
}

struct LevelButtonRow {
  float y;
  float xs[5];
};
constexpr LevelButtonRow kLevelButtonRows[] = {
    {439.5f, {213.5f, 336.5f, 480.5f, 609.5f, 740.5f}},
    {360.5f, {213.5f, 336.5f, 480.5f, 609.5f, 740.5f}},
    {284.5f, {213.5f, 336.5f, 480.5f, 609.5f, 740.5f}},
    {216.5f, {213.5f, 336.5f, 480.5f, 609.5f, 740.5f}},
};
// Level select has a button per level, row by row; the last row may be only
// partly used. A new level past the last place needs a row here.
constexpr int kLevelButtonsPerRow = int(std::size(kLevelButtonRows[0].xs));
// Four rows of five give 20 places; with the next check, the level count must stay between 16 and
// 20.
static_assert(int(std::size(kLevelButtonRows)) * kLevelButtonsPerRow >= levels::kLevelCount,
              "every level needs a place on level select");
static_assert(int(std::size(kLevelButtonRows) - 1) * kLevelButtonsPerRow < levels::kLevelCount,
              "level select has a row with no level on it");
}  // namespace

// Queues the whole story at build time. The delays count from that one moment, not from the step
// before, so changing one means shifting those that follow it.
void HelloWorld::buildIntro() {
  makeSp("background_start.png", Vec2(960, 640), Vec2(480, 320), 0);
  Sprite* hero =
      runAnimation(Vec2(-23, 321.5f), "level_start/nahuapao", 102, 139, 1, 12, 0.03f, -1, 0);
  Sprite* girl = makeSp("level_start/girl.png", Vec2(56, 134), Vec2(209, 319), 0);
  Sprite* boss = makeSp("level_start/boss.png", Vec2(223, 143), Vec2(817.5f, 318.5f), 0);
  Sprite* badman1 =
      runAnimation(Vec2(1156.5f, 317.5f), "level_start/badman1", 125, 149, 1, 12, 0.03f, -1, 0);
  Sprite* badman2 =
      runAnimation(Vec2(255.5f, 310.5f), "level_start/badman2", 205, 159, 1, 12, 0.03f, -1, 0);
  Sprite* caption = makeSp("857.png", Vec2(361, 92), Vec2(480, 320), 1001);
  PaintButton* next =
      makeTapArea("968_2.png", Size(53, 53), Vec2(476.5f, 252.5f), &HelloWorld::clickBack, kTopZ);

  // The hero's walk ends at 3 s, when the boss is due and badman1 sets off. Badman1 arrives at 3 +
  // 5 = 8 s, just as he, the girl and badman2 are switched; badman2's walk ends at 13 s, when the
  // caption and button are due.
  moveAfter(hero, 0, 3, Vec2(127, 321.5f));
  delayDisplay(boss, 3, true);
  moveAfter(badman1, 3, 5, Vec2(240.5f, 319.5f));
  delayDisplay(badman1, 8, false);
  delayDisplay(girl, 8, false);
  delayDisplay(badman2, 8, true);
  moveAfter(badman2, 8, 5, Vec2(1155.5f, 310.5f));
  delayDisplay(caption, 13, true);
  delayDisplay(next, 13, true);

  // These times repeat the ones above: beat.mp3 falls on the switch at 8 s, ohno.mp3 on the
  // caption at 13 s.
  addSound("iloveyou.mp3", 2.5f);
  addSound("bossxiao1.mp3", 3.5f);
  addSound("beat.mp3", 8);
  addSound("ohno.mp3", 13);
}

void HelloWorld::buildLevelSelect() {
  AudioEngine& audio = AudioEngine::instance();
  std::string music = FileUtils::instance().fullPathForFilename("background0.mp3");
  audio.preloadBackgroundMusic(music);
  audio.playBackgroundMusic(music, true);
  audio.setBackgroundMusicVolume(0.6f);

  makeSp("background0.png", Vec2(960, 640), Vec2(480, 320), 0);
  for (int level = 1; level <= levels::kLevelCount; ++level) {
    // Level 7 gives row 6 / 5 = 1 and place 6 % 5 = 1, both counted from zero: x 336.5, y 360.5.
    const LevelButtonRow& row = kLevelButtonRows[(level - 1) / kLevelButtonsPerRow];
    Vec2 at(row.xs[(level - 1) % kLevelButtonsPerRow], row.y);
    // A locked level gets a button too; clickQuestion checks m_arrBlock again before it leaves the
    // screen.
    const char* image = m_arrBlock[level] != 0 ? "968.png" : "968_gray.png";
    PaintButton* button = makeTapArea(image, Size(53, 53), at, &HelloWorld::clickQuestion, 0);
    Label* number = nullptr;
    // Two digits keep a clear margin inside the 53-point button.
    addNumberToScreen(level, at, Color3B{255, 255, 255}, number, kLevelNumberSize);
    addWonMark(level, at);
    // The level buttons share clickQuestion, which tells them apart by this number.
    button->m_nLevelNo = level;
  }
}

void HelloWorld::buildEnding() {
  makeSp("background21.png", Vec2(960, 640), Vec2(480, 320), 0);
  runAnimation(Vec2(480, 320), "level21", 417, 238, 1, 4, 2.0f, 1, 0);
  Sprite* theEnd = makeSp("gameover.png", Vec2(361, 92), Vec2(480, 440), 2);
  delayDisplay(theEnd, 6, true);
  // A zero delay plays on the first cue tick, which takes it below zero.
  addSound("iloveyou.mp3", 0);
  addSound("girllost.mp3", 2);
  addSound("wantto.mp3", 4);
  addSound("bossxiao2.mp3", 6);
  addSound("ohno.mp3", 8);
  // Not delayed like the intro's button: the player may leave before the ending has played out.
  makeTapArea("968_3.png", Size(53, 53), Vec2(30, 30), &HelloWorld::clickBack, kTopZ);
}
