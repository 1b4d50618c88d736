#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace engine_sdl {

// Decodes the sound effects asked for ahead on a thread of its own. The game
// preloads its effects at launch, and decoding them on the frame thread kept
// the first frame waiting for twenty-odd MP3 decodes; an effect played before
// its turn came is decoded by the caller instead (or waited for, if the
// thread is on it).
class EffectLoader {
 public:
  struct Result {
    Mix_Chunk* chunk = nullptr;
    std::string error;  // why there is no chunk
  };
  // Runs on the loader's thread; must touch nothing the caller's thread
  // changes meanwhile.
  using Decode = std::function<Result(const std::string& path)>;
  // Frees a chunk nobody took.
  using Free = std::function<void(Mix_Chunk*)>;

  // No thread where the platform has none: `available()` is then false.
  EffectLoader(Decode decode, Free free);
  // Finishes the effect being decoded and frees every chunk not taken.
  ~EffectLoader();
  EffectLoader(const EffectLoader&) = delete;
  EffectLoader& operator=(const EffectLoader&) = delete;

  bool available() const { return m_thread.joinable(); }
  // Queues a decode (a path already queued or decoded is left alone).
  void request(const std::string& path);
  // The effect asked for ahead, waiting for it if it is being decoded. False
  // if it was never asked for or not started yet (it is then forgotten, for
  // the caller to decode itself).
  bool take(const std::string& path, Result& out);
  // Every effect decoded since the last call, handed over.
  std::vector<std::pair<std::string, Result>> takeFinished();

 private:
  enum class State { Queued, Decoding, Done };
  struct Job {
    State state = State::Queued;
    Result result;
  };
  void work();

  Decode m_decode;
  Free m_free;
  std::mutex m_mutex;
  std::condition_variable m_wake, m_done;
  std::map<std::string, Job> m_jobs;
  std::deque<std::string> m_queue;
  bool m_stopping = false;
  std::thread m_thread;  // last: started once everything above exists
};

}  // namespace engine_sdl
