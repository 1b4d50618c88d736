/*
 * Gives each test a reset engine and its own scratch folder, and afterwards checks that nothing
 * stayed behind. The helpers run frames, start a scene and write files into that folder, including
 * files with just enough PNG to have a size.
 */
#include "EngineTestSupport.h"

#include <unistd.h>

#include <fstream>

namespace enginetest {

using namespace engine;

void EngineTest::SetUp() {
  Director::instance().reset();
  setCurrentRenderer(nullptr);
  Director::instance().setOpenGLView(new HeadlessGLView(Size(960, 640)));
  Director::instance().getOpenGLView()->setDesignResolutionSize(960, 640,
                                                                ResolutionPolicy::ShowAll);
  FileUtils::instance().setSearchPaths({});
  FileUtils::instance().setResourceRoot("");
  FileUtils::instance().clearMissingReports();
  // Tells apart the tests of one process, as the process id does for runs side by side.
  static int counter = 0;
  m_scratch = std::filesystem::temp_directory_path() /
              ("rw-engine-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::create_directories(m_scratch);
}

void EngineTest::TearDown() {
  // Comes before the checks below, which count what is still left once scenes and timers are gone.
  Director::instance().reset();
  setCurrentRenderer(nullptr);
  Log::setSink(nullptr);
  EventLog::setListener(nullptr);
  EXPECT_EQ(pendingReleaseCount(), 0u);
  EXPECT_EQ(Scheduler::instance().timerCount(), 0u);
  std::error_code ec;
  std::filesystem::remove_all(m_scratch, ec);
}

void EngineTest::runFrames(int n, double dt) {
  for (int i = 0; i < n; ++i) Director::instance().mainLoop(dt);
}

Scene* EngineTest::startScene() {
  Scene* scene = Scene::create();
  Director::instance().runWithScene(scene);
  return scene;
}

std::string EngineTest::writeFile(const std::string& relative, const std::string& content) {
  const std::filesystem::path p = m_scratch / relative;
  std::filesystem::create_directories(p.parent_path());
  // The stream is a temporary, closed at the end of this statement, so the file is complete when
  // its path is returned.
  std::ofstream(p, std::ios::binary) << content;
  return p.string();
}

std::string EngineTest::writePng(const std::string& relative, int w, int h) {
  std::string png = "\x89PNG\r\n\x1a\n";
  // The length is given because the text holds zero bytes, which would otherwise end it early.
  // Sizes follow with the highest byte first: 300 becomes 00 00 01 2c.
  png += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (int v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) png += char((v >> shift) & 0xff);
  png += std::string("\x08\x06\0\0\0", 5);
  png += std::string(4, '\0');  // CRC, not checked by the size reader
  return writeFile(relative, png);
}

}  // namespace enginetest
