#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Texture;

// Pictures the game expects to need soon (the screens a player can go to
// next), made ready before they are shown: each is put in the texture cache,
// which hands it to the renderer to decode ahead, then handed to the renderer
// again to finish (upload) between frames once decoded, and held so the purge
// at a screen change keeps it, and so does the renderer's upload budget. The screen that shows it
// then finds it ready instead of waiting for its decode and upload on its first frame.
//
// Warming starts a few frames after it is asked for (the screen being built
// has its own pictures to decode first) and takes one picture a frame, in the
// order given, while their pixels fit the budget. A renderer that decodes
// only when drawing (headless on demand, a browser without threads) just
// finds the picture already known when it is first drawn.
class TexturePrefetch {
 public:
  static TexturePrefetch& instance();

  // The pictures to warm from now on, most wanted first, replacing the last
  // list: pictures no longer wanted are let go (freed at once when nothing
  // else holds them).
  void want(std::vector<std::string> names);
  // Pictures known to be needed next, whatever the current list says (the
  // next screen of a script that goes from screen to screen by itself):
  // warmed before the list, in the order given, and kept through new lists
  // until others (or none) are expected.
  void expect(std::vector<std::string> names);
  // Called once a frame by the director; inline for the frames (most of
  // them) with nothing to wait for or warm, which at most keep what is held.
  void step() {
    if (!m_onlyKeeping && (!m_held.empty() || m_wait > 0 || m_next < m_wanted.size()))
      warm();
    else if (!m_held.empty())
      keepHeld();
  }
  // Lets every picture go (the director's reset, before the cache empties).
  void clear();

  // Bytes of decoded pixels (4 a pixel) the warmed pictures may take: three
  // full-screen pictures of 960x640 (two screens' backgrounds and the dark
  // over a dark room).
  static constexpr std::size_t kBudgetBytes = 8u << 20;
  // Frames between a request and the first picture warmed.
  static constexpr int kDelayFrames = 30;

  struct Held {
    std::string name;
    Texture* texture;
    bool finished = false;  // the renderer has done all it can ahead
  };
  const std::vector<Held>& held() const { return m_held; }

 private:
  // A frame's part of the work: keeps, finishes and warms pictures.
  void warm();
  void warmOne();
  // Asks the renderer to keep the pictures it has finished.
  void keepHeld();
  bool holds(const std::string& name) const;
  // Warms the expected picture and the list from the start again.
  void restart();
  std::vector<std::string> m_list;  // as last given to want()
  std::vector<std::string> m_expected;
  std::vector<std::string> m_wanted;  // the expected pictures, then the list
  std::size_t m_next = 0;             // the next name of m_wanted to warm
  int m_wait = 0;
  std::size_t m_bytes = 0;
  std::vector<Held> m_held;
  // Every held picture finished, nothing waited for or left to warm: a frame
  // only keeps them (until a new list or the reset).
  bool m_onlyKeeping = false;
};

}  // namespace engine
