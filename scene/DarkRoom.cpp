// The dark rooms of levels 3 and 17: what stands in the dark, and the light
// switch that lights the room and lets the level begin.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr Vec2 kScreenSize{960, 640};
constexpr Vec2 kScreenCentre{480, 320};
constexpr int kHeroZ = 2;
constexpr int kDarknessZ = 1;
constexpr float kSwitchFrameSeconds = 0.02f;
}  // namespace

const DarkRoom* HelloWorld::darkRoomOf(int level) {
  switch (level) {
    case 3:
      return &darkRoom3();
    case 17:
      return &darkRoom17();
    default:
      return nullptr;
  }
}

void HelloWorld::addDarkRoom(const DarkRoom& room, Handler onSwitch, Sprite*& lightSwitch,
                             PaintButton*& switchButton, Sprite*& lamp) {
  m_pSpy = makeSp("spy_walk/1.png", room.heroSize, room.heroAt, kHeroZ);
  m_pDarkness3 = makeSp(room.darkness, kScreenSize, kScreenCentre, kDarknessZ);
  const Picture& off = room.switchOff;
  lightSwitch = makeSp(off.image, off.size, off.position, off.z);
  switchButton = makeTapArea("empty.png", sizeOf(off.size), off.position, onSwitch, off.z);
  lamp = makeSp(room.lampOff.image, room.lampOff.size, room.lampOff.position, room.lampOff.z);
}

bool HelloWorld::lightDarkRoom(Ref* sender, const DarkRoom& room, Sprite*& lightSwitch,
                               Sprite*& lamp, PaintButton*& heroButton) {
  auto* button = dynamic_cast<Control*>(sender);
  if (m_bFinish || (button && !button->isEnabled())) return false;
  if (!m_pDarkness3) return false;  // already lit

  m_pDarkness3->removeFromParentAndCleanup(true);
  m_pDarkness3 = nullptr;
  const Picture& on = room.lampOn;
  lamp = swapSprite(lamp, on.image, on.size, on.position, on.z);
  animateInPlace(lightSwitch, room.switchThrown.dir, room.switchOff.size, room.switchThrown.frames,
                 kSwitchFrameSeconds, 1)
      ->setLocalZOrder(room.switchOff.z);

  // The hero seen in the dark becomes the one who can walk.
  m_pSpy->removeFromParentAndCleanup(true);
  heroButton = addStandingHero(room.heroAt);

  addDoor(room.doorAt);
  // The switch works once.
  if (button) button->setEnabled(false);
  return true;
}
