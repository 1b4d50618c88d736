/*
 * Runs each submitted job through settingsfile::update and keeps the outcome until takeFinished()
 * collects it. Without threads, submit() does the write itself. With them, submit() appends to a
 * queue that one worker empties from the front, and the running counts tell waitFor() and
 * takeFinished() how far it has got. One mutex guards the queue, the outcomes, the counts and the
 * stop flag.
 */
#include "SettingsWriter.h"

#include <deque>

#ifndef ENGINE_NO_THREADS
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace engine {

namespace {

// Touches no State, which lets run() call it with the mutex released.
SettingsWriter::Done write(const SettingsWriter::Job& job) {
  SettingsWriter::Done done;
  done.writes = job.writes;
  done.ok = settingsfile::update(job.file, job.header, job.changes, done.note, done.error);
  return done;
}

// The first of `finished` is job number `taken` (counted from 0): takes
// those numbered below `jobs`.
std::vector<SettingsWriter::Done> takeUpTo(std::deque<SettingsWriter::Done>& finished,
                                           std::size_t& taken, std::size_t jobs) {
  std::vector<SettingsWriter::Done> out;
  // With `taken` at 2 and jobs 2, 3 and 4 waiting, `jobs` = 4 hands out 2 and 3, leaves 4 and
  // moves `taken` to 4.
  while (!finished.empty() && taken < jobs) {
    out.push_back(std::move(finished.front()));
    finished.pop_front();
    ++taken;
  }
  return out;
}

}  // namespace

#ifdef ENGINE_NO_THREADS

struct SettingsWriter::State {
  std::deque<Done> finished;
  std::size_t submitted = 0;
  std::size_t taken = 0;
};

SettingsWriter::SettingsWriter() : m_state(std::make_unique<State>()) {}
SettingsWriter::~SettingsWriter() = default;
bool SettingsWriter::threadsAvailable() { return false; }
void SettingsWriter::submit(Job job) {
  m_state->finished.push_back(write(job));
  ++m_state->submitted;
}
std::size_t SettingsWriter::submitted() const { return m_state->submitted; }
std::size_t SettingsWriter::finished() const { return m_state->submitted; }
// submit() returns only after its write, so nothing is ever pending here.
void SettingsWriter::waitFor(std::size_t) {}
std::vector<SettingsWriter::Done> SettingsWriter::takeFinished(std::size_t jobs) {
  return takeUpTo(m_state->finished, m_state->taken, jobs);
}

#else

struct SettingsWriter::State {
  std::mutex mutex;
  std::condition_variable wake;  // a job came, or it is time to stop
  std::condition_variable done;  // a job was done with
  std::deque<Job> queue;
  bool stopping = false;
  std::deque<Done> finished;
  std::size_t submitted = 0;
  std::size_t written = 0;  // jobs done with
  std::size_t taken = 0;
  std::thread thread;

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !queue.empty(); });
      if (queue.empty()) return;  // stopping, and everything is written
      Job job = std::move(queue.front());
      queue.pop_front();
      // Released for the disk work, so submit() and the counters are not held up by it.
      lock.unlock();
      Done result = write(job);
      lock.lock();
      finished.push_back(std::move(result));
      ++written;
      done.notify_all();
    }
  }
};

SettingsWriter::SettingsWriter() : m_state(std::make_unique<State>()) {
  // The raw pointer stays valid because the destructor joins the thread before m_state is freed.
  m_state->thread = std::thread([state = m_state.get()] { state->run(); });
}

SettingsWriter::~SettingsWriter() {
  {
    // Set under the mutex, so the change cannot fall between the worker's check of the flag and
    // its sleep, which would lose the wake-up and hang join().
    std::lock_guard lock(m_state->mutex);
    m_state->stopping = true;
  }
  m_state->wake.notify_one();
  m_state->thread.join();
}

bool SettingsWriter::threadsAvailable() { return true; }

void SettingsWriter::submit(Job job) {
  {
    std::lock_guard lock(m_state->mutex);
    m_state->queue.push_back(std::move(job));
    ++m_state->submitted;
  }
  m_state->wake.notify_one();
}

std::size_t SettingsWriter::submitted() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->submitted;
}

std::size_t SettingsWriter::finished() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->written;
}

void SettingsWriter::waitFor(std::size_t jobs) {
  std::unique_lock lock(m_state->mutex);
  // Failed jobs count too, so an error cannot block the caller; a number above submitted() waits
  // for later jobs.
  m_state->done.wait(lock, [&] { return m_state->written >= jobs; });
}

std::vector<SettingsWriter::Done> SettingsWriter::takeFinished(std::size_t jobs) {
  std::lock_guard lock(m_state->mutex);
  return takeUpTo(m_state->finished, m_state->taken, jobs);
}

#endif

}  // namespace engine
