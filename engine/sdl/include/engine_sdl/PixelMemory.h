#pragma once

#include <cstddef>

namespace engine_sdl {

// Memory for pictures' pixels. SDL asks for a block of a picture's size for
// every decode, upload, scaled copy and turned draw. glibc maps each large
// block afresh, so the frame that uploads a picture faults in every page of
// it, and unmaps it when it is freed, so the frame that leaves a screen
// unmaps all of that screen's pictures; smaller blocks live in its heap,
// whose freed top it hands back in whichever frame frees it. SDL's blocks of
// kOwnedFrom bytes and more come from here instead:
// - a block freed is kept for a while and used again for one about its size;
// - what is kept beyond a cap, or unused for a while, is unmapped on a thread
//   of its own, never the frame's;
// - a decoding thread reserves, pages already touched, the block its
//   picture's upload will ask for, so the frame that uploads it only copies.
// Smaller blocks, and every block where there is no mmap (the browser), are
// SDL's own as before. A cleared block is cleared; what any other block holds
// is as undefined as ever.
namespace pixel_memory {

constexpr std::size_t kOwnedFrom = 64 * 1024;
// Freed blocks kept for reuse: what a frame makes and lets go again (a
// scaled or turned copy made at every draw, a picture made again), not a
// screen's worth of pictures, which would stay in memory beside the next
// screen's. A block larger than this is kept alone.
constexpr std::size_t kKeptBytes = 4u << 20;
constexpr int kKeepMilliseconds = 250;
// Blocks reserved for uploads between them: a few pictures decoded ahead;
// one larger than this (a background for a large window) is reserved alone.
constexpr std::size_t kReservedBytes = 4u << 20;

// Makes SDL allocate through the pixel memory from now on (once a process;
// blocks SDL allocated before are freed as they were made).
void use();

// The block one upload will ask for, its pages in memory, made with the
// picture's decode. Given back (kept for reuse) if the upload never takes it.
class Reservation;

// The pixel memory's own: the reserved block the calling thread's next block
// of `length` mapped bytes is, if there is one and it fits (null otherwise).
char* takeReservedBlock(std::size_t length, bool& clear);

class Reservation {
 public:
  Reservation() = default;
  ~Reservation();
  Reservation(Reservation&& other) noexcept;
  Reservation& operator=(Reservation&& other) noexcept;
  Reservation(const Reservation&) = delete;
  Reservation& operator=(const Reservation&) = delete;

  // For SDL asking for a surface of `bytes` bytes of pixels (pitch times
  // height) later; empty once the reserved blocks reach their cap, or where
  // there is no pixel memory.
  static Reservation forSurface(std::size_t bytes);
  bool empty() const { return m_base == nullptr; }

 private:
  friend char* takeReservedBlock(std::size_t length, bool& clear);
  void giveBack();
  char* m_base = nullptr;
  std::size_t m_length = 0;
  bool m_clear = false;  // never used since it was mapped
};

// While it lives, the calling thread's next block about the reservation's
// size is the reserved one (an upload's surface).
class UseReserved {
 public:
  explicit UseReserved(Reservation& reservation);
  ~UseReserved();
  UseReserved(const UseReserved&) = delete;
  UseReserved& operator=(const UseReserved&) = delete;

 private:
  Reservation* m_previous;
};

struct Counts {
  std::size_t live = 0;           // blocks handed to SDL and not freed
  std::size_t kept = 0;           // freed blocks kept for reuse
  std::size_t reserved = 0;       // blocks reserved for uploads
  std::size_t keptBytes = 0;      // of the kept ones
  std::size_t reservedBytes = 0;  // of the reserved ones
  std::size_t reused = 0;         // blocks handed out again, over the process
  std::size_t mapped = 0;         // blocks mapped, over the process
};
Counts counts();

// Gives back every kept block now (tests).
void releaseKept();

}  // namespace pixel_memory
}  // namespace engine_sdl
