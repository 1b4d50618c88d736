/*
 * Decodes queued paths one at a time on a worker thread and keeps each result in a job until the
 * caller collects it. A job goes from Queued to Decoding to Done, and one mutex guards the job
 * map, the queue and the stop flag. Requests wake the worker through m_wake; a finished decode
 * wakes a waiting take() through m_done.
 */
#include "EffectLoader.h"

#include <SDL.h>

#include <utility>

namespace engine_sdl {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHaveThreads = false;
#else
constexpr bool kHaveThreads = true;
#endif

}  // namespace

EffectLoader::EffectLoader(Decode decode, Free free)
    : m_decode(std::move(decode)), m_free(std::move(free)) {
  if (!kHaveThreads) return;
  m_thread = std::thread([this] {
    work();
    // SDL keeps per-thread error text for threads it did not start.
    SDL_TLSCleanup();
  });
}

EffectLoader::~EffectLoader() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set under the mutex, so the worker cannot miss the wake between testing the flag and falling
    // asleep.
    m_stopping = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
  for (auto& [path, job] : m_jobs)
    if (job.result.chunk) m_free(job.result.chunk);
}

void EffectLoader::request(const std::string& path) {
  if (!available()) return;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping || !m_jobs.try_emplace(path).second) return;
    m_queue.push_back(path);
  }
  m_wake.notify_one();
}

void EffectLoader::work() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
    if (m_stopping) return;
    const std::string path = std::move(m_queue.front());
    m_queue.pop_front();
    auto it = m_jobs.find(path);
    // A path taken back and requested again is in the queue twice: the first entry decodes it, and
    // the second is skipped if the job is Done or gone.
    if (it == m_jobs.end() || it->second.state != State::Queued) continue;  // taken back
    it->second.state = State::Decoding;
    // Decoding runs unlocked, so request() and takeFinished() need not wait for it.
    lock.unlock();
    Result result = m_decode(path);
    lock.lock();
    // Jobs are only erased by take(), which waits while one is decoding.
    Job& job = m_jobs.at(path);
    job.result = std::move(result);
    job.state = State::Done;
    m_done.notify_all();
  }
}

bool EffectLoader::take(const std::string& path, Result& out) {
  std::unique_lock<std::mutex> lock(m_mutex);
  auto it = m_jobs.find(path);
  if (it == m_jobs.end()) return false;
  m_done.wait(lock, [&] { return it->second.state != State::Decoding; });
  const bool done = it->second.state == State::Done;
  // A failed decode is Done too, so true can come with a null chunk.
  if (done) out = std::move(it->second.result);
  // Not started yet: decoding it at once beats waiting behind the others.
  m_jobs.erase(it);
  return done;
}

std::vector<std::pair<std::string, EffectLoader::Result>> EffectLoader::takeFinished() {
  std::vector<std::pair<std::string, Result>> finished;
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto it = m_jobs.begin(); it != m_jobs.end();)
    if (it->second.state == State::Done) {
      finished.emplace_back(it->first, std::move(it->second.result));
      it = m_jobs.erase(it);
    } else {
      ++it;
    }
  return finished;
}

}  // namespace engine_sdl
