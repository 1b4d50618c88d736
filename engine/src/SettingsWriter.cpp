#include "SettingsWriter.h"

#include <deque>

#ifndef ENGINE_NO_THREADS
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace engine {

namespace {

SettingsWriter::Done write(const SettingsWriter::Job& job) {
  SettingsWriter::Done done;
  done.writes = job.writes;
  done.ok = settingsfile::update(job.file, job.header, job.changes, done.note, done.error);
  return done;
}

}  // namespace

#ifdef ENGINE_NO_THREADS

struct SettingsWriter::State {
  std::vector<Done> finished;
};

SettingsWriter::SettingsWriter() : m_state(std::make_unique<State>()) {}
SettingsWriter::~SettingsWriter() = default;
bool SettingsWriter::threadsAvailable() { return false; }
void SettingsWriter::submit(Job job) { m_state->finished.push_back(write(job)); }
void SettingsWriter::waitIdle() {}
std::vector<SettingsWriter::Done> SettingsWriter::takeFinished() {
  return std::exchange(m_state->finished, {});
}

#else

struct SettingsWriter::State {
  std::mutex mutex;
  std::condition_variable wake;  // a job came, or it is time to stop
  std::condition_variable idle;  // the queue ran dry
  std::deque<Job> queue;
  bool busy = false;
  bool stopping = false;
  std::vector<Done> finished;
  std::thread thread;

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !queue.empty(); });
      if (queue.empty()) return;  // stopping, and everything is written
      Job job = std::move(queue.front());
      queue.pop_front();
      busy = true;
      lock.unlock();
      Done done = write(job);
      lock.lock();
      finished.push_back(std::move(done));
      busy = false;
      if (queue.empty()) idle.notify_all();
    }
  }
};

SettingsWriter::SettingsWriter() : m_state(std::make_unique<State>()) {
  m_state->thread = std::thread([state = m_state.get()] { state->run(); });
}

SettingsWriter::~SettingsWriter() {
  {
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
  }
  m_state->wake.notify_one();
}

void SettingsWriter::waitIdle() {
  std::unique_lock lock(m_state->mutex);
  m_state->idle.wait(lock, [this] { return m_state->queue.empty() && !m_state->busy; });
}

std::vector<SettingsWriter::Done> SettingsWriter::takeFinished() {
  std::lock_guard lock(m_state->mutex);
  return std::exchange(m_state->finished, {});
}

#endif

}  // namespace engine
