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
// - a decoding thread maps, pages already touched, the block its picture's
//   upload will ask for, so the frame that uploads it only copies.
// Smaller blocks, and every block where there is no mmap (the browser), are
// SDL's own as before. A cleared block is cleared; what any other block holds
// is as undefined as ever.
namespace pixel_memory {

constexpr std::size_t kOwnedFrom = 64 * 1024;
// Freed blocks kept for reuse: what a frame makes and lets go again (a
// scaled or turned copy made at every draw, a picture made again), not a
// screen's worth of pictures, which would stay in memory beside the next
// screen's.
constexpr std::size_t kKeptBytes = 4u << 20;
constexpr int kKeepMilliseconds = 250;
// Blocks made ready for uploads: a few pictures, each taken as soon as its
// decode is; one larger than this (a background for a large window) is made
// ready alone.
constexpr std::size_t kReadyBytes = 4u << 20;
constexpr int kReadyMilliseconds = 1000;

// Makes SDL allocate through the pixel memory from now on (once a process;
// blocks SDL allocated before are freed as they were made).
void use();

// Marks the calling thread as a decoding one: its blocks never take those
// made ready for uploads.
void markDecodingThread();

// Makes a block ready, its pages touched, for SDL asking another thread soon
// for a surface of `bytes` pixels' bytes (pitch times height): the upload of
// a picture just decoded. Does nothing once the ready blocks reach their cap.
void prepareFor(std::size_t bytes);

struct Counts {
  std::size_t live = 0;        // blocks handed to SDL and not freed
  std::size_t kept = 0;        // freed blocks kept for reuse
  std::size_t ready = 0;       // blocks made ready for uploads
  std::size_t keptBytes = 0;   // of the kept ones
  std::size_t readyBytes = 0;  // of the ready ones
  std::size_t reused = 0;      // blocks handed out again, over the process
  std::size_t mapped = 0;      // blocks mapped, over the process
};
Counts counts();

// Gives back every kept and ready block now (tests).
void releaseKept();

}  // namespace pixel_memory
}  // namespace engine_sdl
