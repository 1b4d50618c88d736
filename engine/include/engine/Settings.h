#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SettingsWriter;

// Integers by key, kept in one human-readable file ("key=value" lines) whose
// place the application chooses. Each save re-reads the file under a lock and
// changes only the keys this run changed, so another copy of the program or a
// hand edit keeps its keys; the new file is written beside the old one,
// synced, and renamed over it, so a crash leaves one or the other. A symbolic
// link is written through to its target, and the target keeps its
// permissions. A missing file means no values. A corrupt file gives one
// warning, is moved aside under a new name that never overwrites anything,
// and the store starts empty. A file that cannot be read or written (a
// folder, a FIFO, a read-only file, a loop of links) gives one warning and is
// left alone: values then live in memory for the run.
class Settings {
 public:
  Settings();
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  static Settings& instance();
  // Names the application on the first line of the file.
  void setApplicationName(const std::string& name);
  // Changing the path reloads; "" keeps values in memory only.
  void setPath(const std::string& path);
  const std::string& path() const { return m_path; }

  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  std::optional<int> find(const std::string& key);
  void setIntegerForKey(const std::string& key, int value);
  void removeKey(const std::string& key);

  // Immediate writes the file before setIntegerForKey returns. Background
  // hands each write to a thread of its own, in order. False if the program
  // was built without threads.
  enum class WriteMode { Immediate, Background };
  bool setWriteMode(WriteMode mode);
  WriteMode writeMode() const { return m_writer ? WriteMode::Background : WriteMode::Immediate; }
  // With reports held, onWrite is called only from deliverReports(), the same
  // way in either write mode: an event log is then the same whichever was
  // used. Without (the default), an immediate write reports at once.
  void holdReports(bool hold) { m_holdReports = hold; }
  // Waits until every write made so far is on disk or has failed, and
  // reports it. Called once a frame, a background write has the time from
  // one frame to the next; before exit, it leaves nothing unwritten.
  void deliverReports();
  void flush() { deliverReports(); }
  // Reports what deliverReports() would report now, but without waiting
  // for a background write still on its way to the disk: its reports are
  // given once it is there, as events of `frame` (EventLog::LateFrame), in
  // order, at the latest just before the next event is logged (waiting
  // then if need be), or by a later call here or to flush. The frames
  // meanwhile go on while the disk does its work. Writes asked for from now
  // on are not among them.
  void deliverReportsLater(std::uint64_t frame);
  // Gives every report deliverReportsLater() left due, now, waiting for
  // their writes.
  void settleReports();

  // What happened at the last load (for tests and messages).
  enum class LoadResult { NotLoaded, Missing, Ok, Corrupt };
  LoadResult lastLoad() const { return m_lastLoad; }
  const std::string& setAsidePath() const { return m_setAside; }
  // False once the store knows it cannot save (its warning has been given).
  bool writable() const { return m_writable; }

  // Called once per setIntegerForKey: when the value is durably on disk
  // (`stored`), or when it could not be stored.
  std::function<void(const std::string& key, int value, bool stored)> onWrite;

  // Parses file text; false if it is not a well-formed settings file.
  static bool parse(const std::string& text, std::map<std::string, int>& out);
  // File text holding `values`, as an unnamed application would write it.
  static std::string serialise(const std::map<std::string, int>& values);

 private:
  void ensureLoaded();
  void setAsideBadFile(const std::string& why);
  void cannotSave(const std::string& warning);
  void save(const std::string& key, std::optional<int> value);
  void report(const std::string& key, int value, bool stored);
  // Reports the first `held` held reports, then the first `jobs` background
  // writes (waiting for them).
  void deliver(std::size_t jobs, std::size_t held);
  // Gives the reports due, in order, as events of their frames: all of them,
  // waiting for their writes, or those whose writes are done with.
  void deliverDues(bool waitForWrites);
  std::string header() const;

  std::string m_path;
  std::string m_file;  // where writes go: m_path with links followed
  std::string m_appName;
  bool m_loaded = false;
  bool m_writable = true;
  LoadResult m_lastLoad = LoadResult::NotLoaded;
  std::string m_setAside;
  std::map<std::string, int> m_values;
  std::map<std::string, std::optional<int>> m_changes;  // this run's, for the merge
  std::unique_ptr<SettingsWriter> m_writer;
  bool m_holdReports = false;
  struct Report {
    std::string key;
    int value;
    bool stored;
  };
  std::vector<Report> m_heldReports;
  // What each deliverReportsLater() left to report: the background writes
  // submitted until then, its share of the held reports, and the frame its
  // reports belong to.
  struct Due {
    std::size_t jobs;
    std::size_t held;
    std::uint64_t frame;
  };
  std::deque<Due> m_dues;
};

}  // namespace engine
