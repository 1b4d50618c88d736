// A stand-in game library for testing the random player's own plumbing in
// the real executable: one empty screen that goes wrong after a second of
// play, in the way ROOKWARDEN_FAKE_DAMAGE says: "tree" puts a node at a
// position that is not a number, "game" makes the library's own screen check
// fail; anything else (or nothing) keeps the screen healthy.
#include <engine/Engine.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace engine;

namespace {

int g_frames = 0;

const char* damage() {
  const char* d = std::getenv("ROOKWARDEN_FAKE_DAMAGE");
  return d ? d : "";
}

class FakeApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    Director& director = Director::instance();
    if (!director.getOpenGLView()) director.setOpenGLView(GLView::create("fake"));
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule(
        [node](float) {
          if (++g_frames == 60 && std::strcmp(damage(), "tree") == 0)
            node->setPosition(std::numeric_limits<float>::quiet_NaN(), 0);
        },
        "tick");
    director.runWithScene(scene);
    EventLog::emit("screen 0");
    return true;
  }
};

FakeApp* g_app = nullptr;

}  // namespace

extern "C" void rookwarden_entry(void*) { g_app = new FakeApp; }
// As many screens as the real game, each the same empty one.
extern "C" int rookwarden_screen_count() { return 22; }
extern "C" void rookwarden_goto_screen(int n) { EventLog::emit("screen " + std::to_string(n)); }
extern "C" void rookwarden_exit() {
  delete g_app;
  g_app = nullptr;
}
extern "C" int rookwarden_check_screen(char* why, int size) {
  if (g_frames < 60 || std::strcmp(damage(), "game") != 0) return 0;
  std::snprintf(why, std::size_t(size), "the fake screen is broken");
  return 1;
}
