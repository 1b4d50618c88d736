#pragma once

#include <box2d/box2d.h>
#include <engine/Engine.h>
#include <rookwarden/GameInterface.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "controls/ControlHost.h"
#include "controls/JoystickButton.h"
#include "controls/MoveButton.h"
#include "controls/MyControlSlider.h"
#include "controls/PaintButton.h"
#include "levels/LevelList.h"
#include "scene/GameMath.h"
#include "scene/LevelPicture.h"
#include "scene/SharedTuning.h"
#include "scene/SoundItem.h"

// The one layer class of the game: every screen (story intro, level select,
// the twenty levels, the ending) is a fresh HelloWorld in a fresh scene. Which
// screen it builds is decided at init from the class-wide statics.
//
// The class is split across files by concern: HelloWorld.cpp (factory, init,
// teardown, level frame), Screens.cpp, Outcome.cpp, Helpers.cpp,
// SoundCues.cpp, BodyFactory.cpp, LevelTick.cpp, Blocks.cpp, Contacts.cpp,
// LevelParts.cpp and LevelTable.cpp in scene/, and one source per level in
// levels/.
class HelloWorld : public engine::Layer,
                   public b2ContactFilter,
                   public b2ContactListener,
                   public ControlHost {
 public:
  using Sprite = engine::Sprite;
  using Vec2 = engine::Vec2;

  // ---- class-wide state (lives for the whole run) ----
  static int m_nLevel;
  static int m_nType;
  static int m_arrBlock[levels::kScreenCount];
  static bool MYTRUE;
  static bool MYFALSE;
  static int s_nAnimationCounter;
  static constexpr const char* kProgressKey = ROOKWARDEN_PROGRESS_KEY;
  // Puts the class-wide state back as it is when the game is first loaded.
  static void resetRunState();
  // The screen a script goes to next (-1: none known): what it shows from
  // its first frame is warmed whatever screen is shown meanwhile
  // (NextScreens.cpp).
  static void expectScreen(int screen);

  // ---- factory and flow ----
  static engine::Scene* createScene();
  static HelloWorld* create();
  ~HelloWorld() override;
  bool init() override;
  void destroy(int level);
  void newWindow(int level);
  // Which screen init built; the intro and level select share level 0.
  enum class Screen { None, Intro, LevelSelect, Level, Ending };
  Screen builtScreen() const { return m_eScreen; }

  // ---- Box2D callbacks ----
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  // ---- what the controls see of the layer (ControlHost) ----
  void addControl(engine::Node* control) override { addChild(control); }
  void onMoveButton(MoveButton* button) override;

  // ---- level tick and hero ----
  static float getPTM_RATIO();
  static float getDAMPING_POWER();
  // Decides the physics scale and damping now, from the current frame, for
  // the rest of the run (the app calls it at launch).
  static void fixPhysicsScale();
  // The hero's tap area on this screen (null on screens without one).
  PaintButton* m_pHeroTapArea = nullptr;
  // The world step and the hero's push in force on this screen: the shared
  // tuning unless the level's own table overrides them.
  WorldStep worldStep() const;
  HeroPush heroPush() const;
  void startPublic(float dt);
  // Sees every Box2D step of a level's world just before it is taken: the
  // benchmarks compare the game with a bare world stepped the same way. The
  // game itself sets none.
  struct WorldStepWatcher {
    virtual ~WorldStepWatcher() = default;
    virtual void beforeStep(b2World& world, float dt, int velocityIterations,
                            int positionIterations) = 0;
  };
  static WorldStepWatcher* s_pStepWatcher;
  void clickSpyLevel1(engine::Ref* sender, engine::ControlEvent event);
  // Steps 1 to 3 of the door exit check: false when there is neither world nor
  // hero body. Otherwise steps the world, puts the hero sprite and its tap
  // area at P (the body's point plus 35 up) and returns true.
  bool heroTickBegin(float dt, PaintButton* heroTapArea, Vec2& heroPoint);
  // The arrival step of the door exit check: true when the hero went through
  // the door in this tick (the level is then won).
  bool doorArrival(Vec2 heroPoint, int level, PaintButton* heroTapArea, bool doorAlreadyOpen);
  // The door check's vanishing sprite: once the hero comes within 200 points
  // of it, it goes up in a puff of cloud and the door at openDoorAt opens.
  void vanishBeforeDoor(Sprite*& vanishing, Vec2 heroPoint, Vec2 openDoorAt);
  // Runs fn once the world step in progress has returned (at once if none
  // is): bodies may not be created, destroyed or disabled during the step.
  // Work for a world that is freed before then is dropped.
  void afterWorldStep(std::function<void()> fn);

  // ---- the walking hero's picture (HeroPose.cpp) ----
  enum class HeroPose { Walk, Stand, Fall };
  struct HeroPoseState {
    std::string dir;  // the walk cycle's frames: dir/1.png ... dir/frames.png
    int frames = 0;
    engine::Size size;
    HeroPose shown = HeroPose::Walk;
    HeroPose pending = HeroPose::Walk;
    float settle = 0;  // seconds the pending pose has lasted
    engine::Action* walking = nullptr;
  };
  // From the hero's first tap his picture follows his body; only the one
  // walker sprite is posed, and a level that swaps it ends the posing.
  void startHeroPose(Sprite* walker, const std::string& dir, int frames, engine::Size size);
  void setHeroPose(HeroPose pose);
  void updateHeroPose(float dt);
  Sprite* m_pPosedHero = nullptr;
  HeroPoseState m_heroPose;

  // ---- outcome, hints, navigation ----
  void addFinishDialog(int success);
  void addSucDialog();
  void addFailDialog();
  void clickBack(engine::Ref* sender, engine::ControlEvent event);
  void clickGotoGameOver(engine::Ref* sender, engine::ControlEvent event);
  void clickQuestion(engine::Ref* sender, engine::ControlEvent event);
  void clickHint(engine::Ref* sender, engine::ControlEvent event);

  // ---- help when stuck (PlayerHelp.cpp) ----
  // The level being played by "show me" (0: none); its screens carry the
  // demo banner, and a win there stores no progress.
  static int s_nDemoLevel;
  static constexpr float kDialogDelay = 2.0f;
  void addRestartButton();
  void clickRestart(engine::Ref* sender, engine::ControlEvent event);
  void noteOutcome(int level, bool won);
  void addShowMeButton(int level);
  void clickShowMe(engine::Ref* sender, engine::ControlEvent event);
  // The demo banner on the demo's own level; any other screen ends it.
  void settleDemo();
  // The player touched the screen during a demo: it stops and the level
  // starts again for them. False when no demo was on.
  bool endDemo();
  void addWonMark(int level, Vec2 buttonAt);

  // ---- helpers ----
  Sprite* runAnimation(Vec2 position, const std::string& dir, float w, float h, int first, int last,
                       float delay, int repeat, float startDelay);
  Sprite* makeSp(const std::string& image, Vec2 size, Vec2 position, int z);
  Sprite* makeSp(const std::string& image, engine::Rect rect, Vec2 position, int z);
  Sprite* makeSp(const std::string& image, Vec2 position, int z);
  // The same object drawn with a picture of its own (of the same size): a
  // thing two levels share by name but that must look different in one. It
  // keeps the name it was made with, and is still found by it.
  static void showAs(Sprite* sprite, const std::string& picture);
  void addNumberToScreen(int number, Vec2 position, engine::Color3B colour, engine::Label*& label,
                         float fontSize = 30);
  // A dark rim round light text, for reading over any background.
  static void outlineText(engine::Label* label);
  static void delayDisplay(Sprite* node, float seconds, bool show);
  static void delayDisplay(engine::Label* node, float seconds, bool show);
  static void delayDisplay(PaintButton* node, float seconds, bool show);
  // Plays an effect once through its full path, pitch 1, pan 0, gain 1.
  static void playEffect(const std::string& file);
  // The button click of a tap that changes screens: heard on the new screen,
  // after it has silenced the old one's effects.
  static void playNavigationClick();
  static bool s_bClickPending;
  // A PaintButton over a node's area whose touch-down calls a method of ours.
  using Handler = void (HelloWorld::*)(engine::Ref*, engine::ControlEvent);
  PaintButton* makeTapArea(const std::string& image, engine::Size size, Vec2 position,
                           Handler handler, int z);
  void onTouchDown(engine::Control* control, Handler handler);

  // ---- timed sound cues ----
  static constexpr const char* kSoundCueTick = "startSound";
  // The 0.01 s tick that counts the cues down (SoundCues.cpp).
  void scheduleSoundCues();
  void addSound(std::string file, float delay);
  void startSound(float dt);

  // ---- body factory ----
  void crRectB2body(b2Body*& body, float x, float y, float w, float h, Sprite* s);
  void crRectB2bodyAction(b2Body*& body, float x, float y, float w, float h, Sprite* s);
  void crCircleB2body(b2Body*& body, float x, float y, float diameter, Sprite* s);
  void crCircleB2bodyAction(b2Body*& body, float x, float y, float diameter, Sprite* s);
  void crTriB2bodyAction(b2Body*& body, Vec2 p, Vec2 a, Vec2 b, Vec2 c, Sprite* s);
  void crTriB2body(b2Body*& body, Vec2 p, Vec2 a, Vec2 b, Vec2 c, Sprite* s);
  void crLeftTriangleB2body(b2Body*& body, float x, float y, float w, float h);
  void crRightTriangleB2body(b2Body*& body, float x, float y, float w, float h);
  // The sprite a body drives (its user data), or null; read for every body
  // on every world step, so inline.
  static Sprite* bodySprite(b2Body* body) {
    return body ? reinterpret_cast<Sprite*>(body->GetUserData().pointer) : nullptr;
  }
  static void setBodySprite(b2Body* body, engine::Node* sprite) {
    if (body) body->GetUserData().pointer = reinterpret_cast<uintptr_t>(sprite);
  }

  // ---- tappable blocks ----
  void createBlock(const std::string& image, Vec2 topLeft, bool dynamic);
  void clickBlock(engine::Ref* sender, engine::ControlEvent event);

  // ---- level building blocks (LevelParts.cpp) ----
  // Corners are top-left, y measured from the top of the screen; positions
  // are centres in screen points. Each piece adds its sprites and bodies in
  // a fixed order, and the recorded scripts depend on that order: call the
  // pieces in the order the level has always built them.
  // A box of `size` on a body of its own, turning with it (MYTRUE).
  Sprite* addBox(const std::string& image, Vec2 size, Vec2 topLeft, bool dynamic);
  // The 95 by 90 "1769.png" crate, loose, as most floors are built.
  Sprite* addCrate(Vec2 topLeft);
  void addCrates(std::span<const Vec2> topLeftCorners, bool dynamic = true);
  // A static block the player taps away, centred on `at`. Its tap area
  // stays out of m_vecBlocks: the block never moves, so neither need it.
  PaintButton* addFixedBlock(const std::string& image, Vec2 size, Vec2 at, Sprite*& sprite,
                             b2Body*& body);
  // The closed exit door, as m_pDoor.
  void addDoor(Vec2 at);
  // The door open, as a win shows it.
  static constexpr const char* kOpenDoorPicture = "door1/2.png";
  // The hero standing with his picture centred on `at` and his body 35
  // points lower, at his feet; returns his tap area. The armed hero of levels
  // 18 and 19 is built the same way with his gun drawn.
  PaintButton* addStandingHero(Vec2 at);
  PaintButton* addArmedHero(Vec2 at);
  // A wedge on a dynamic body; `turns` picks MYTRUE over no user data.
  Sprite* addWedge(const Wedge& wedge, bool turns);
  // A dark room as levels 3 and 17 start: the hero's picture, the dark, the
  // switch with its tap area (calling onSwitch) and the unlit lamp, each
  // kept in the level's own member.
  void addDarkRoom(const DarkRoom& room, Handler onSwitch, Sprite*& lightSwitch,
                   PaintButton*& switchButton, Sprite*& lamp);
  // The switch's tap: the dark goes, the lamp comes on, the switch turns,
  // the hero becomes the one who walks (his tap area in heroButton) and the
  // door shows; the switch then works no more. False, with nothing done,
  // when the level is over, the switch is off or the room is lit already;
  // the level then builds nothing of its own either.
  // The dark room a level starts in, null for a level without one.
  static const DarkRoom* darkRoomOf(int level);
  // Pictures a level's events show first on the frame they happen (a win's
  // open door, level 2's spray): decoded while the level plays, so that
  // frame decodes none of them (NextScreens.cpp).
  static std::vector<std::string> shownByEventsOf(int level);
  bool lightDarkRoom(engine::Ref* sender, const DarkRoom& room, Sprite*& lightSwitch, Sprite*& lamp,
                     PaintButton*& heroButton);
  // Pictures shown only by the hint button, in the order it shows them.
  void addHints(std::span<const Picture> hints);
  // The glow round each hint, made once the level is built; a hint that
  // copies an object on screen shows only its glow, one that marks a place
  // shows a translucent ghost of its picture too.
  void addHintGlows();
  bool hintMarksObject(const Sprite* hint) const;
  struct HintMark {
    Sprite* hint;
    engine::NineSliceSprite* glow;
    bool ghost;  // marks a place: the picture shows, translucent
  };
  HintMark& hintMark(Sprite* hint);
  // A new picture in place of `old` (which may be gone already); returns it.
  Sprite* swapSprite(Sprite* old, const std::string& image, Vec2 size, Vec2 at, int z);
  // A new picture for what `body` drives, where the old one stood (at
  // `whereNone` when there is none): a fallen enemy, a spent bottle.
  void swapBodySprite(b2Body* body, Sprite*& sprite, const std::string& image, Vec2 size, int z,
                      Vec2 whereNone = {});
  // `sprite` replaced by an animation of frames 1 to lastFrame of `dir` at its
  // place (z-order 1, as every animation starts); returns the new sprite.
  Sprite* animateInPlace(Sprite*& sprite, const std::string& dir, Vec2 size, int lastFrame,
                         float delay, int repeat);
  // The hero's picture becomes him lying on the ground, where he stood (at
  // `whereNone` without a picture); his body drives it no more.
  void layHeroDown(int z, Vec2 whereNone = {});
  // The armed levels' gun icon at the top left, with the bullets left at
  // `countAt`.
  void addBulletCounter(int bullets, Vec2 countAt);
  // The crosshair in the middle of the screen; releasing it fires.
  MoveButton* addCrosshair(Handler onRelease);

  // ---- shared contact reactions ----
  // True when the contact's bodies are exactly x and y, in either order.
  static bool isPair(const b2Body* a, const b2Body* b, const b2Body* x, const b2Body* y);
  static std::string tickKey(int level);
  // The hero is knocked down and the level lost. `detachFirst` are further
  // bodies whose user data is cleared before anything else.
  void knockDown(int level, std::initializer_list<b2Body*> detachFirst = {});
  // An enemy is knocked over: its body is detached and its sprite replaced by
  // the falling animation (returned and stored in `enemy`).
  Sprite* enemyFall(b2Body* enemyBody, Sprite*& enemy);
  enum class FireForm { Hidden, Visible };
  // An aircraft hits the ground: explosion and fire over it, level lost.
  void crash(int level, Sprite* aircraft, FireForm fire);
  // An aircraft going down at `at`, as every level shows it: the tick stops,
  // the explosion starts after explosionDelay with its bang at once, the
  // flames above it start after fireDelay (shown only after 0.22 s when
  // Hidden), and the level is lost. Each level keeps its own delays.
  void aircraftDown(int level, Vec2 at, float explosionDelay, float fireDelay, FireForm fire);
  // The explosion animation at p (the caller plays "baoza.mp3" when its level
  // says so).
  Sprite* explosion(Vec2 p, float startDelay);
  // The level is won by a tick or contact: unschedule the tick, then succeed.
  void levelWon(int level);

  // ---- shared members (every screen) ----
  bool m_bFinish = false;
  std::unique_ptr<b2World> m_pB2World;
  std::vector<PaintButton*> m_vecBlocks;
  std::vector<SOUNDITEM> m_vecSoundItems;
  Sprite* m_pSpy = nullptr;
  Sprite* m_pDoor = nullptr;
  b2Body* m_pFloorBody = nullptr;
  JoystickButton* m_pJoystick = nullptr;
  b2Body* m_pSpyBody = nullptr;
  Sprite* m_pHand = nullptr;
  std::vector<Sprite*> m_vecHintSprites;
  std::vector<HintMark> m_vecHintMarks;

  // ---- each level's own members and methods, in level order (the build
  // pastes in levels/LevelNN.inc for each level of levels/LevelList.h) ----
#include "levels/LevelMembers.inc"

 protected:
  HelloWorld() = default;

 private:
  void buildLevelFrame(int level);
  void buildIntro();
  void buildLevelSelect();
  void buildEnding();
  void readStoredProgress();
  // Asks for what the screens reachable from this one show first to be
  // decoded ahead (NextScreens.cpp): when a screen is built, and when a
  // level ends.
  void warmNextScreens(Screen built);
  void warmAfterOutcome(int level, bool won);
  void buildLevel(int level);
  void runContactRules(int level, b2Body* a, b2Body* b);
  void runDragRules(int level, MoveButton* button);
  // What addStandingHero and addArmedHero share: picture, body, tap area.
  PaintButton* addHeroFigure(const std::string& image, Vec2 size, Vec2 at);

  // Frees the world, or, torn down during its own step, parks it until the
  // step returns; the work waiting for that step is dropped either way.
  void releaseWorld();
  std::unique_ptr<b2World> m_pRetiredWorld;
  // Set by a level's builder from its tuning table; cleared for every screen.
  SharedOverrides m_sharedOverrides;
  Screen m_eScreen = Screen::None;
  std::vector<std::function<void()>> m_vecAfterStep;
};
