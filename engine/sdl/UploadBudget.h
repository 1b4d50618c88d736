#pragma once

#include <cstddef>
#include <cstdint>
#include <list>

namespace engine_sdl {

class SdlTextureData;

// Keeps a renderer's uploaded pictures within a memory budget. Pictures kept
// pre-scaled for a large window are big (an animation of 48 frames came to
// 84 MB at 1920x1080), and most of an animation's frames are not shown
// again once it has played: past the budget, the pictures drawn longest ago
// give their upload back, and one drawn again is made again from its file.
// Nothing drawn in the current frame is let go.
class UploadBudget {
 public:
  explicit UploadBudget(std::size_t bytes) : m_budget(bytes) {}
  ~UploadBudget();
  UploadBudget(const UploadBudget&) = delete;
  UploadBudget& operator=(const UploadBudget&) = delete;

  // The texture's upload was drawn in this frame (counted from its first).
  void drawn(SdlTextureData& data);
  // Lets go of the uploads drawn longest ago while they and `alsoHeld`
  // (pictures decoded ahead and not drawn yet) are over the budget; the
  // frame after this one starts.
  void endFrame(std::size_t alsoHeld = 0);
  // The texture's data is going away.
  void forget(SdlTextureData& data);

  std::size_t bytesKept() const { return m_bytes; }
  void setBudget(std::size_t bytes) { m_budget = bytes; }

  struct Entry {
    SdlTextureData* data;
    std::size_t bytes;
    std::uint64_t lastFrame;
  };
  using Place = std::list<Entry>::iterator;

 private:
  std::list<Entry> m_entries;  // drawn longest ago first
  std::size_t m_budget;
  std::size_t m_bytes = 0;
  std::uint64_t m_frame = 0;
};

}  // namespace engine_sdl
