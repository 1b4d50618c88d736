#pragma once

#include <engine/Renderer.h>

#include <vector>

namespace engine {

// A frame kept as a still picture: the quads it was drawn from, each holding
// its texture, drawn again just as they were however the scene moves on. The
// screen that leaves stays under the one sliding in this way, although its
// layer has already been emptied.
class FrameStill {
 public:
  FrameStill() = default;
  FrameStill(const FrameStill&) = delete;
  FrameStill& operator=(const FrameStill&) = delete;
  ~FrameStill() { clear(); }

  // Records what `drawFrame` hands its renderer.
  template <class DrawFrame>
  void capture(DrawFrame&& drawFrame) {
    Recorder recorder;
    drawFrame(static_cast<Renderer&>(recorder));
    clear();
    m_quads.swap(recorder.quads);
  }
  void draw(Renderer& renderer) const;
  void clear();
  bool empty() const { return m_quads.empty(); }

 private:
  class Recorder : public Renderer {
   public:
    void beginFrame(int, int) override {}
    void drawQuad(const QuadCommand& quad) override;
    void endFrame() override {}
    Texture* renderText(const std::string& text, const std::string& fontName,
                        float fontSize) override;
    ~Recorder() override;
    std::vector<QuadCommand> quads;  // each texture retained
  };
  std::vector<QuadCommand> m_quads;
};

}  // namespace engine
