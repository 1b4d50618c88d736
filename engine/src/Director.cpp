#include <engine/Action.h>
#include <engine/Control.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Renderer.h>
#include <engine/Scheduler.h>
#include <engine/Sprite.h>
#include <engine/Texture.h>
#include <engine/TexturePrefetch.h>

#include "FrameStill.h"

#include <algorithm>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

namespace {
constexpr Size kDefaultDesignSize{960, 640};

// Frames after a screen change's slide before the memory the old screen's
// pictures left in the heap is given back: by then the new screen has made
// its own pictures (in those holes, where they fit) and the still under the
// slide has let go of its own.
constexpr int kGiveBackAfterFrames = 5;

// The old screen's pictures, freed while the new screen's were being made,
// leave holes in the heap that stay resident until they are used again;
// they are handed back to the system instead.
void giveBackFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}
}  // namespace

Director::Director()
    : m_still(std::make_unique<FrameStill>()),
      m_touches(TouchDispatcher::instance()),
      m_scheduler(Scheduler::instance()),
      m_actions(ActionManager::instance()),
      m_prefetch(TexturePrefetch::instance()),
      m_textures(TextureCache::instance()) {}
Director::~Director() = default;

Director& Director::instance() {
  static Director* director = new Director;
  return *director;
}

void Director::setOpenGLView(GLView* view) {
  if (view == m_view.get()) return;
  m_view.reset(view);
}

Size Director::getWinSize() const {
  return m_view ? m_view->getDesignResolutionSize() : kDefaultDesignSize;
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (m_running) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  m_running = scene;
  scene->onEnter();
}

void Director::keepFrameAsStill() {
  m_still->capture([this](Renderer& recorder) { visitScenes(recorder); });
  m_stillFrame = m_frames;
}

void Director::replaceScene(Scene* scene, float slideInFromTopSeconds) {
  if (!scene) return;
  if (!m_running) {
    runWithScene(scene);
    return;
  }
  // The still kept for this change; one kept in an earlier frame shows
  // nothing that is on screen now.
  auto kept = std::make_unique<FrameStill>();
  if (m_stillFrame == m_frames) kept.swap(m_still);
  m_still->clear();
  // A change requested mid-slide lands the current slide first.
  if (m_incoming) finishTransition();
  if (scene == m_running) return;
  scene->retain();
  if (slideInFromTopSeconds > 0) {
    m_still.swap(kept);
    m_incoming = scene;
    m_transitionDuration = slideInFromTopSeconds;
    m_transitionElapsed = 0;
    scene->setPosition(0, getWinSize().height);
    // Entered at once so its timers and actions already run while it slides.
    scene->onEnter();
    return;
  }
  Scene* old = m_running;
  m_running = scene;
  old->onExit();
  scene->onEnter();
  // Parked until the safe point: the caller may be running inside `old`.
  old->release();
}

void Director::finishTransition() {
  if (!m_incoming) return;
  m_still->clear();
  Scene* old = m_running;
  m_running = m_incoming;
  m_incoming = nullptr;
  m_running->setPosition(0, 0);
  if (old) {
    old->onExit();
    old->release();
  }
}

Scene* Director::getNewestScene() const { return m_incoming ? m_incoming : m_running; }

void Director::mainLoop(double dt) {
  if (!m_animating) return;
  m_touches.deliverQueued();
  m_scheduler.update(dt);
  m_actions.update(dt);
  if (m_incoming) {
    m_transitionElapsed += dt;
    const double t = std::min(1.0, m_transitionElapsed / double(m_transitionDuration));
    m_incoming->setPosition(0, float(double(getWinSize().height) * (1 - t)));
    if (m_transitionElapsed + 1e-6 >= double(m_transitionDuration)) finishTransition();
  }
  if (afterUpdate) {
    // The hook may replace itself.
    const std::function<void()> hook = afterUpdate;
    hook();
  }
  drainReleasePool();
  if (m_textures.letGoAfterSafePoint()) {
    drainReleasePool();
    m_giveBackIn = kGiveBackAfterFrames;
  }
  if (m_giveBackIn > 0 && !m_incoming && --m_giveBackIn == 0) giveBackFreedMemory();
  m_prefetch.step();
  if (!m_drawOnDemand)
    render();
  else if (m_drawNewPictures)
    drawNewPictures();
  ++m_frames;
  m_gameTime += dt;
}

void Director::render() {
  Renderer& r = currentRenderer();
  // One that shows nothing (--no-render) is not asked for frames at all.
  if (!r.wantsScene()) return;
  const Size frame = m_view ? m_view->getFrameSize() : kDefaultDesignSize;
  r.beginFrame(int(frame.width), int(frame.height));
  visitScenes(r);
  r.endFrame();
}

namespace {

// Walks a frame without drawing it, keeping the quads of pictures the real
// renderer has not drawn yet (and that lie on the frame, as drawing wants).
class NewPictureFinder final : public Renderer {
 public:
  NewPictureFinder(const Renderer& real, int wide, int high)
      : m_real(real), m_wide(wide), m_high(high) {}
  void beginFrame(int, int) override {}
  void drawQuad(const QuadCommand& quad) override {
    if (!isOffFrame(quad, m_wide, m_high) && m_real.isNewPicture(*quad.texture))
      quads.push_back(quad);
  }
  void endFrame() override {}
  Texture* renderText(const std::string& text, const std::string& fontName,
                      float fontSize) override {
    return currentRenderer().renderText(text, fontName, fontSize);
  }
  std::vector<QuadCommand> quads;

 private:
  const Renderer& m_real;
  int m_wide, m_high;
};

// The quads a walk hands over, every one of them, in order.
class QuadList : public Renderer {
 public:
  void beginFrame(int, int) override {}
  void drawQuad(const QuadCommand& quad) override { quads.push_back(quad); }
  void endFrame() override {}
  Texture* renderText(const std::string& text, const std::string& fontName,
                      float fontSize) override {
    return currentRenderer().renderText(text, fontName, fontSize);
  }
  std::vector<QuadCommand> quads;
};

}  // namespace

void Director::drawNewPictures() {
  Renderer& r = currentRenderer();
  const Size frame = m_view ? m_view->getFrameSize() : kDefaultDesignSize;
  NewPictureFinder finder(r, int(frame.width), int(frame.height));
  visitScenes(finder);
  if (finder.quads.empty()) return;
  // Nobody looks at this frame (a screenshot draws its own, whole): only
  // the new pictures are drawn, each where it first shows.
  r.beginFrame(int(frame.width), int(frame.height));
  for (const QuadCommand& quad : finder.quads) r.drawQuad(quad);
  r.endFrame();
}

void Director::visitScenes(Renderer& renderer) {
  if (!m_incoming) {
    if (m_running) m_running->visit(renderer, Affine{}, 255);
    return;
  }
  // The screen sliding in is walked first, so that the renderer knows what
  // it will cover of the screens under it (the top of the one that left,
  // more of it every frame).
  QuadList incoming;
  m_incoming->visit(incoming, Affine{}, 255);
  renderer.coverAhead(incoming.quads.data(), incoming.quads.size());
  m_still->draw(renderer);
  if (m_running) m_running->visit(renderer, Affine{}, 255);
  renderer.coverAhead(nullptr, 0);
  for (const QuadCommand& quad : incoming.quads) renderer.drawQuad(quad);
}

void Director::reset() {
  m_still->clear();
  if (m_incoming) {
    Scene* s = m_incoming;
    m_incoming = nullptr;
    s->onExit();
    s->release();
  }
  if (m_running) {
    Scene* s = m_running;
    m_running = nullptr;
    s->onExit();
    s->release();
  }
  TouchDispatcher::instance().cancelAll();
  Scheduler::instance().clear();
  ActionManager::instance().clear();
  drainReleasePool();
  AnimationCache::instance().removeAll();
  TexturePrefetch::instance().clear();
  TextureCache::instance().removeAll();
  FileUtils::instance().clearMissingReports();
  drainReleasePool();
  m_transitionDuration = 0;
  m_transitionElapsed = 0;
  m_animating = true;
  m_frames = 0;
  m_giveBackIn = 0;
  m_gameTime = 0;
  afterUpdate = nullptr;
}

}  // namespace engine
