// The memory SDL's large blocks (pictures' pixels) come from: reused, kept
// within its cap, given back in time, and reserved for the uploads of
// pictures decoded ahead.
#include <engine_sdl/PixelMemory.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

namespace pm = engine_sdl::pixel_memory;

#ifdef __linux__

constexpr std::size_t kPicture = 960 * 640 * 4;

class PixelMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pm::use();
    pm::releaseKept();
  }
  void TearDown() override { pm::releaseKept(); }
};

bool allBytesAre(const void* p, std::size_t n, unsigned char value) {
  const auto* bytes = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i)
    if (bytes[i] != value) return false;
  return true;
}

TEST_F(PixelMemoryTest, LargeBlocksAreKeptWhenFreedAndUsedAgain) {
  const pm::Counts before = pm::counts();
  void* small = SDL_malloc(1000);
  EXPECT_EQ(pm::counts().live, before.live) << "small blocks stay SDL's own";
  SDL_free(small);

  void* picture = SDL_malloc(kPicture);
  ASSERT_NE(picture, nullptr);
  std::memset(picture, 0x5a, kPicture);
  EXPECT_EQ(pm::counts().live, before.live + 1);
  SDL_free(picture);
  EXPECT_EQ(pm::counts().kept, 1u);

  // About the same size: the kept block serves it.
  void* again = SDL_malloc(kPicture - 1000);
  EXPECT_EQ(again, picture);
  EXPECT_EQ(pm::counts().reused, before.reused + 1);
  EXPECT_EQ(pm::counts().kept, 0u);
  SDL_free(again);

  // Much smaller: a block of its own, the large one still kept.
  void* smaller = SDL_malloc(kPicture / 4);
  EXPECT_NE(smaller, picture);
  EXPECT_EQ(pm::counts().kept, 1u);
  SDL_free(smaller);
}

TEST_F(PixelMemoryTest, ClearedBlocksAreClearedAndMovedBlocksKeepTheirBytes) {
  void* dirty = SDL_malloc(kPicture);
  std::memset(dirty, 0xab, kPicture);
  SDL_free(dirty);
  void* cleared = SDL_calloc(kPicture / 4, 4);
  ASSERT_EQ(cleared, dirty) << "the kept block is the one cleared";
  EXPECT_TRUE(allBytesAre(cleared, kPicture, 0));
  SDL_free(cleared);

  auto* grown = static_cast<unsigned char*>(SDL_malloc(100 * 1024));
  for (std::size_t i = 0; i < 100 * 1024; ++i) grown[i] = static_cast<unsigned char>(i * 7);
  grown = static_cast<unsigned char*>(SDL_realloc(grown, 3 * kPicture));
  ASSERT_NE(grown, nullptr);
  for (std::size_t i = 0; i < 100 * 1024; ++i)
    ASSERT_EQ(grown[i], static_cast<unsigned char>(i * 7)) << "byte " << i;
  grown = static_cast<unsigned char*>(SDL_realloc(grown, 500));  // now a small block
  ASSERT_NE(grown, nullptr);
  for (std::size_t i = 0; i < 500; ++i) ASSERT_EQ(grown[i], static_cast<unsigned char>(i * 7));
  SDL_free(grown);
}

TEST_F(PixelMemoryTest, SurfacesLiveInItAndDrawAsEver) {
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(from && to);
  EXPECT_GE(pm::counts().live, 2u);
  EXPECT_TRUE(allBytesAre(to->pixels, std::size_t(to->pitch) * 300, 0)) << "a new surface is clear";
  SDL_FillRect(from, nullptr, 0xff336699);
  ASSERT_EQ(SDL_BlitSurface(from, nullptr, to, nullptr), 0);
  EXPECT_EQ(static_cast<Uint32*>(to->pixels)[400 * 150 + 200], 0xff336699u);
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  EXPECT_EQ(pm::counts().kept, 2u);
  // Made again from kept blocks, a surface is still clear.
  SDL_Surface* reused = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(reused);
  EXPECT_TRUE(allBytesAre(reused->pixels, std::size_t(reused->pitch) * 300, 0));
  SDL_FreeSurface(reused);
}

TEST_F(PixelMemoryTest, AnUploadTakesTheBlockReservedForIt) {
  const std::size_t reusedBefore = pm::counts().reused;
  pm::Reservation reservation;
  std::thread([&] { reservation = pm::Reservation::forSurface(kPicture); }).join();
  ASSERT_FALSE(reservation.empty());
  EXPECT_EQ(pm::counts().reserved, 1u);
  // Other blocks of the size leave it alone, on any thread.
  void* other = SDL_malloc(kPicture + 72);
  EXPECT_EQ(pm::counts().reserved, 1u);
  void* upload = nullptr;
  {
    pm::UseReserved use(reservation);
    upload = SDL_calloc(1, kPicture + 72);  // as SDL asks for a surface's pixels
    ASSERT_NE(upload, nullptr);
    EXPECT_TRUE(reservation.empty());
    EXPECT_TRUE(allBytesAre(upload, kPicture, 0)) << "a cleared block is clear";
  }
  EXPECT_EQ(pm::counts().reserved, 0u);
  EXPECT_EQ(pm::counts().reused, reusedBefore + 1);
  SDL_free(upload);
  SDL_free(other);
}

TEST_F(PixelMemoryTest, AReservationNotTakenIsKeptForReuse) {
  {
    pm::Reservation reservation = pm::Reservation::forSurface(kPicture);
    pm::UseReserved use(reservation);
    SDL_free(SDL_malloc(kPicture / 2));  // too small for it
    EXPECT_FALSE(reservation.empty());
    EXPECT_EQ(pm::counts().reserved, 1u);
  }
  EXPECT_EQ(pm::counts().reserved, 0u);
  EXPECT_EQ(pm::counts().reservedBytes, 0u);
  EXPECT_EQ(pm::counts().kept, 2u) << "the small block and the reserved one";
  // A reservation takes a kept block of its size before mapping one.
  const std::size_t mapped = pm::counts().mapped;
  pm::Reservation again = pm::Reservation::forSurface(kPicture);
  EXPECT_EQ(pm::counts().mapped, mapped);
  EXPECT_EQ(pm::counts().kept, 1u);
}

TEST_F(PixelMemoryTest, WhatIsKeptOrReservedStaysWithinItsCapsAndIsGivenBackWhenUnused) {
  // A block larger than a cap is still kept, or reserved, alone.
  const std::size_t large = pm::kKeptBytes + pm::kReservedBytes;
  SDL_free(SDL_malloc(large));
  EXPECT_EQ(pm::counts().kept, 1u);
  pm::releaseKept();
  {
    pm::Reservation alone = pm::Reservation::forSurface(large);
    EXPECT_FALSE(alone.empty());
    EXPECT_TRUE(pm::Reservation::forSurface(kPicture).empty()) << "past the cap";
  }
  pm::releaseKept();

  std::vector<pm::Reservation> reservations;
  for (int i = 0; i < 12; ++i) reservations.push_back(pm::Reservation::forSurface(kPicture));
  EXPECT_LE(pm::counts().reservedBytes, pm::kReservedBytes);
  EXPECT_GT(pm::counts().reserved, 0u);
  reservations.clear();
  EXPECT_EQ(pm::counts().reserved, 0u);

  std::vector<void*> blocks;
  for (int i = 0; i < 12; ++i) blocks.push_back(SDL_malloc(kPicture));
  for (void* b : blocks) SDL_free(b);
  EXPECT_LE(pm::counts().keptBytes, pm::kKeptBytes);
  EXPECT_GT(pm::counts().kept, 0u);
  // Given back by its own thread once unused for a while.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pm::counts().kept > 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(pm::counts().kept, 0u);
  EXPECT_EQ(pm::counts().keptBytes, 0u);
}

#endif

}  // namespace
