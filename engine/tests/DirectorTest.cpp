/*
 * Checks the frame loop and the life of scenes: when they enter, exit, get drawn and are deleted,
 * with and without a slide between them. Scenes report into records held by the fixture, and a
 * recording renderer shows what each frame drew. Deletion waits for the end of a frame, so many
 * checks come in pairs, before and after running one. An autoreleased scene must be handed to the
 * director before the next frame runs.
 */
#include "EngineTestSupport.h"

#include <filesystem>

using namespace engine;
using enginetest::EngineTest;
using enginetest::RecordingRenderer;

namespace {

// Counts its enters and exits and notes when it is deleted, in a record that
// outlives it.
struct SceneLife {
  int enters = 0, exits = 0;
  bool deleted = false;
};

class DirectorTest : public EngineTest {
 protected:
  // Scenes may live until the fixture's teardown: so must their records.
  SceneLife old, fresh;
};

class CountingScene : public Scene {
 public:
  // The autorelease leaves the scene without an owner: unless something retains it, it goes at the
  // next safe point. `life` is written to by the destructor and must outlive the scene.
  static CountingScene* create(SceneLife* life) {
    auto* s = new CountingScene(life);
    s->autorelease();
    return s;
  }
  ~CountingScene() override { m_life->deleted = true; }
  void onEnter() override {
    ++m_life->enters;
    Scene::onEnter();
  }
  void onExit() override {
    ++m_life->exits;
    Scene::onExit();
  }

 private:
  explicit CountingScene(SceneLife* life) : m_life(life) {}
  SceneLife* m_life;
};

TEST_F(DirectorTest, FrameLoopAdvancesTimeOnlyWhileAnimating) {
  Director& d = Director::instance();
  RecordingRenderer renderer;
  setCurrentRenderer(&renderer);
  Scene* scene = startScene();
  int ticks = 0, hooks = 0;
  scene->schedule([&](float) { ++ticks; }, "t", 0);
  d.afterUpdate = [&] { ++hooks; };
  d.mainLoop(0.5);
  d.mainLoop(0.25);
  EXPECT_EQ(d.frameCount(), 2u);
  EXPECT_DOUBLE_EQ(d.gameTime(), 0.75);
  EXPECT_EQ(renderer.frames, 2);
  // While stopped, mainLoop does nothing at all: no time, no ticks, no hook and no drawing, so the
  // 1 s passed below is not made up later.
  d.stopAnimation();
  d.mainLoop(1);
  EXPECT_EQ(d.frameCount(), 2u);
  EXPECT_DOUBLE_EQ(d.gameTime(), 0.75);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(hooks, 2);
  EXPECT_EQ(renderer.frames, 2);
  d.startAnimation();
  // The renderer lives on this test's stack and must not stay current after it.
  setCurrentRenderer(nullptr);
}

TEST_F(DirectorTest, ImmediateReplaceReleasesTheOldSceneAtTheSafePoint) {
  Director::instance().runWithScene(CountingScene::create(&old));
  EXPECT_EQ(old.enters, 1);
  CountingScene* second = CountingScene::create(&fresh);
  Director::instance().replaceScene(second);
  EXPECT_EQ(old.exits, 1);
  EXPECT_EQ(fresh.enters, 1);
  EXPECT_EQ(Director::instance().getRunningScene(), second);
  // The old scene has exited but may still be in use further up the call stack, so its deletion
  // waits for the end of the next frame.
  EXPECT_FALSE(old.deleted);
  runFrames(1);
  EXPECT_TRUE(old.deleted);
  EXPECT_FALSE(fresh.deleted);
}

TEST_F(DirectorTest, SlideInEntersAtOnceAndMovesDownFromTheTop) {
  CountingScene* first = CountingScene::create(&old);
  Director::instance().runWithScene(first);
  CountingScene* second = CountingScene::create(&fresh);
  int ticks = 0;
  second->schedule([&](float) { ++ticks; }, "t", 0);
  Director::instance().replaceScene(second, 1.0f);
  EXPECT_EQ(fresh.enters, 1);
  EXPECT_EQ(old.exits, 0);
  EXPECT_TRUE(Director::instance().isInTransition());
  EXPECT_EQ(Director::instance().getNewestScene(), second);
  // During the slide the old scene still counts as the running one, and only getNewestScene gives
  // the incoming one. The roles change when the slide ends.
  EXPECT_EQ(Director::instance().getRunningScene(), first);
  EXPECT_FLOAT_EQ(second->getPositionY(), 640);

  runFrames(15, 1.0 / 60);
  // A quarter of the 1 s slide is done, so a quarter of the 640 height: 640 - 160 = 480.
  EXPECT_NEAR(second->getPositionY(), 480, 1e-3);
  EXPECT_EQ(ticks, 15) << "the incoming scene runs during the slide";
  runFrames(45, 1.0 / 60);
  EXPECT_FALSE(Director::instance().isInTransition());
  EXPECT_EQ(second->getPositionY(), 0);
  EXPECT_EQ(old.exits, 1);
  EXPECT_TRUE(old.deleted);
  EXPECT_EQ(Director::instance().getRunningScene(), second);
}

TEST_F(DirectorTest, RenderDrawsBothScenesDuringASlide) {
  RecordingRenderer renderer;
  setCurrentRenderer(&renderer);
  FileUtils::instance().addSearchPath(scratch().string());
  writePng("dot.png", 2, 2);
  Scene* first = startScene();
  first->addChild(Sprite::create("dot.png"));
  Scene* second = Scene::create();
  Sprite* incoming = Sprite::create("dot.png");
  incoming->setPosition(10, 10);
  second->addChild(incoming);
  Director::instance().replaceScene(second, 1);
  runFrames(30, 1.0 / 60);  // half way: 320 above its place
  ASSERT_EQ(renderer.quads.size(), 2u);
  // The 2x2 sprite is centred on y 10, so its bottom edge is at 9, raised by 320 half way through.
  // Quads measure y from the top: 640 - 329 = 311.
  EXPECT_NEAR(renderer.quads[1].corners[3].y, 640 - (10 - 1 + 320), 1e-3);
  setCurrentRenderer(nullptr);
}

// A screen change keeps the outgoing frame as a still under the incoming
// scene, although the outgoing layer is emptied before the change.
class SlideStillTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    setCurrentRenderer(&renderer);
    FileUtils::instance().addSearchPath(scratch().string());
    writePng("dot.png", 2, 2);
    writePng("new.png", 2, 2);
    first = startScene();
    Sprite* old = Sprite::create("dot.png");
    old->setPosition(100, 200);
    first->addChild(old);
    runFrames(1);
    // Made after the frame above, which would have freed it, as nothing holds it until
    // replaceScene.
    second = makeIncoming();
  }
  // Autoreleased: made again after any frame before it is used.
  static Scene* makeIncoming() {
    Scene* s = Scene::create();
    s->addChild(Sprite::create("new.png"));
    return s;
  }
  void TearDown() override {
    // Done first so that the reset in the base teardown runs without the renderer, a member of
    // this fixture.
    setCurrentRenderer(nullptr);
    DirectorTest::TearDown();
  }
  // The paths of the textures of the last frame's quads, in draw order.
  std::vector<std::string> drawn() const {
    std::vector<std::string> out;
    for (const QuadCommand& q : renderer.quads)
      out.push_back(std::filesystem::path(q.texture->path()).filename().string());
    return out;
  }
  RecordingRenderer renderer;
  Scene* first = nullptr;
  Scene* second = nullptr;
};

TEST_F(SlideStillTest, TheOldScreenStaysDrawnUnderTheSlideThenGoes) {
  const Vec2 oldCorner = renderer.quads.at(0).corners[0];
  Director::instance().keepFrameAsStill();
  // The still has to be taken before this. Afterwards it alone needs dot.png, so the purge on the
  // next line must spare that texture for as long as the slide lasts.
  first->removeAllChildrenWithCleanup(true);
  TextureCache::instance().removeUnusedTextures();
  Director::instance().replaceScene(second, 0.5f);
  runFrames(10, 1.0 / 60);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"dot.png", "new.png"}));
  EXPECT_EQ(renderer.quads[0].corners[0], oldCorner) << "drawn where it was, however it moves";
  runFrames(30, 1.0 / 60);  // the slide is over
  EXPECT_EQ(drawn(), std::vector<std::string>{"new.png"});
  EXPECT_EQ(TextureCache::instance().count(), 1u) << "the old picture is let go with the still";
}

TEST_F(SlideStillTest, AStillIsOnlyForAChangeInTheSameFrame) {
  Director::instance().keepFrameAsStill();
  runFrames(1);
  // The frame above used up both the still and `second`, so a new scene is needed.
  Director::instance().replaceScene(makeIncoming(), 0.5f);
  runFrames(1, 1.0 / 60);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"dot.png", "new.png"}))
      << "the old scene itself, not a still of it";
  // Emptying the old scene in mid-slide tells the two apart: a still would go on showing dot.png,
  // the live scene loses it at once.
  first->removeAllChildrenWithCleanup(true);
  runFrames(1, 1.0 / 60);
  EXPECT_EQ(drawn(), std::vector<std::string>{"new.png"});
}

TEST_F(SlideStillTest, AnImmediateChangeDropsTheStill) {
  Director::instance().keepFrameAsStill();
  // With no slide there is nothing for the still to lie under, and it must not show below the new
  // scene.
  Director::instance().replaceScene(second);
  runFrames(1);
  EXPECT_EQ(drawn(), std::vector<std::string>{"new.png"});
}

TEST_F(DirectorTest, ResetTearsEverythingDown) {
  Director::instance().runWithScene(CountingScene::create(&old));
  // Far from done after two frames, so the reset meets an action that is still running and must
  // not let it keep the scene alive.
  Director::instance().getRunningScene()->runAction(DelayTime::create(5));
  AnimationCache::instance().addAnimation(Animation::create({}, 0.1f), "a");
  runFrames(2);
  Director::instance().reset();
  EXPECT_TRUE(old.deleted);
  EXPECT_EQ(Director::instance().getRunningScene(), nullptr);
  EXPECT_EQ(Director::instance().frameCount(), 0u);
  EXPECT_EQ(AnimationCache::instance().count(), 0u);
  EXPECT_EQ(TextureCache::instance().count(), 0u);
  EXPECT_EQ(pendingReleaseCount(), 0u);
}

class TestApp : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
};

TEST_F(DirectorTest, ApplicationRegistersItself) {
  {
    TestApp a;
    EXPECT_EQ(Application::getInstance(), &a);
    {
      TestApp b;
      EXPECT_EQ(Application::getInstance(), &b);
    }
    // The newest application takes the place of the one before, and its end leaves none: the outer
    // one does not come back, though it still exists.
    EXPECT_EQ(Application::getInstance(), nullptr);
  }
  EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
