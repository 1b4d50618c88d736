#pragma once

#include <engine/Engine.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace enginetest {

// Keeps every quad and text request so tests can look at what a frame drew.
class RecordingRenderer : public engine::Renderer {
 public:
  void beginFrame(int w, int h) override {
    ++frames;
    frameW = w;
    frameH = h;
    quads.clear();
  }
  void drawQuad(const engine::QuadCommand& q) override { quads.push_back(q); }
  void endFrame() override {}
  engine::Texture* renderText(const std::string& text, const std::string&,
                              float fontSize) override {
    texts.push_back(text);
    engine::Texture* t =
        engine::Texture::makeForPath("text:" + text, int(text.size()) * 10, int(fontSize), false);
    t->autorelease();
    return t;
  }

  int frames = 0;
  int frameW = 0, frameH = 0;
  std::vector<engine::QuadCommand> quads;
  std::vector<std::string> texts;
};

// A clean engine per test (headless 960x640 view, null renderer, no scene),
// a scratch folder, and a check that nothing is left waiting for deletion.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `n` frames of `dt` seconds.
  static void runFrames(int n, double dt = 1.0 / 60);
  // Puts a scene on screen and returns it.
  static engine::Scene* startScene();
  // Writes a file holding just a PNG header of the given size.
  std::string writePng(const std::string& relative, int w, int h);
  std::string writeFile(const std::string& relative, const std::string& content);
  const std::filesystem::path& scratch() const { return m_scratch; }

 private:
  std::filesystem::path m_scratch;
};

}  // namespace enginetest
