/*
 * Keeps integer settings in memory, loads them from one file on first use, and saves each change
 * as it is made, either directly or through a background writer. The result of each stored value
 * goes to onWrite, at once or held until a deliver call. Held reports and writer jobs are consumed
 * from the front, and m_dues records how many of each belong to a postponed delivery, so order
 * must be kept throughout. After a failed save the values live in memory only.
 */
#include "SettingsFile.h"
#include "SettingsWriter.h"

#include <engine/EventLog.h>
#include <engine/Log.h>
#include <engine/Settings.h>

#include <utility>

namespace engine {

namespace sf = settingsfile;

Settings::Settings() = default;

Settings::~Settings() {
  // The hook captures this object, so it must not outlive it.
  if (!m_dues.empty()) EventLog::beforeNextEvent(nullptr);  // nothing left to call back
}

Settings& Settings::instance() {
  static Settings* settings = new Settings;
  return *settings;
}

void Settings::setApplicationName(const std::string& name) { m_appName = name; }

std::string Settings::header() const {
  return m_appName.empty() ? "# settings" : "# " + m_appName + " settings";
}

bool Settings::parse(const std::string& text, std::map<std::string, int>& out) {
  return sf::parse(text, out);
}

std::string Settings::serialise(const std::map<std::string, int>& values) {
  return sf::serialise("# settings", values);
}

void Settings::setPath(const std::string& path) {
  // The flush runs while m_file still names the old file; clearing m_loaded then makes
  // ensureLoaded start over with the new path.
  flush();
  m_path = path;
  m_loaded = false;
  ensureLoaded();
}

bool Settings::setWriteMode(WriteMode mode) {
  if (mode == WriteMode::Background && !SettingsWriter::threadsAvailable()) return false;
  if (mode == writeMode()) return true;
  if (mode == WriteMode::Background) {
    m_writer = std::make_unique<SettingsWriter>();
  } else {
    // Flush before dropping the writer: deliver can collect the results of its jobs only while it
    // exists.
    flush();
    m_writer.reset();
  }
  return true;
}

void Settings::deliverReports() {
  // Postponed reports are older, so they go out before the rest. This call blocks until every
  // submitted job is done.
  settleReports();
  deliver(m_writer ? m_writer->submitted() : 0, m_heldReports.size());
}

void Settings::deliverReportsLater(std::uint64_t frame) {
  // Delivers what has finished without waiting. If nothing is then outstanding the new reports go
  // out now; otherwise a due is queued for them.
  deliverDues(false);
  const std::size_t jobs = m_writer ? m_writer->submitted() : 0;
  std::size_t heldInDues = 0;
  for (const Due& due : m_dues) heldInDues += due.held;
  // Earlier dues already claim the front of m_heldReports. With five held and three claimed, only
  // two belong to this call.
  const std::size_t held = m_heldReports.size() - heldInDues;
  if (m_dues.empty() && (!m_writer || m_writer->finished() >= jobs)) {
    deliver(jobs, held);
    return;
  }
  // Job counts are running totals, so a call that brings no held report and no job beyond the last
  // due adds nothing.
  if (held > 0 || m_dues.empty() || jobs > m_dues.back().jobs)
    m_dues.push_back({jobs, held, frame});
  EventLog::beforeNextEvent([this] { settleReports(); });
}

void Settings::settleReports() { deliverDues(true); }

void Settings::deliverDues(bool waitForWrites) {
  if (m_dues.empty()) return;
  // Each report's own event must not make the later ones wait.
  EventLog::beforeNextEvent(nullptr);
  while (!m_dues.empty() &&
         (waitForWrites || !m_writer || m_writer->finished() >= m_dues.front().jobs)) {
    // Copied and popped before delivery, because onWrite may save again and come back into this
    // loop through settleReports.
    const Due due = m_dues.front();
    m_dues.pop_front();
    const EventLog::LateFrame late(due.frame);
    deliver(due.jobs, due.held);
  }
  if (!m_dues.empty()) EventLog::beforeNextEvent([this] { settleReports(); });
}

void Settings::deliver(std::size_t jobs, std::size_t held) {
  std::vector<Report> reports(m_heldReports.begin(), m_heldReports.begin() + std::ptrdiff_t(held));
  // Taken out before any callback runs, since a callback can add new held reports.
  m_heldReports.erase(m_heldReports.begin(), m_heldReports.begin() + std::ptrdiff_t(held));
  if (m_writer) {
    m_writer->waitFor(jobs);
    for (const SettingsWriter::Done& done : m_writer->takeFinished(jobs)) {
      if (!done.note.empty()) Log::warn("settings", done.note);
      // Only the first failure warns, as cannotSave clears m_writable.
      if (!done.ok && m_writable)
        cannotSave("cannot write " + m_file + " (" + done.error +
                   "); settings are kept in memory only");
      for (const auto& [key, value] : done.writes) reports.push_back({key, value, done.ok});
    }
  }
  for (const Report& r : reports)
    if (onWrite) onWrite(r.key, r.value, r.stored);
}

void Settings::report(const std::string& key, int value, bool stored) {
  if (m_holdReports)
    m_heldReports.push_back({key, value, stored});
  else if (onWrite)
    onWrite(key, value, stored);
}

// Saving stays off until another load sets m_writable again; until then each save only reports its
// value as not stored.
void Settings::cannotSave(const std::string& warning) {
  m_writable = false;
  Log::warn("settings", warning);
}

void Settings::ensureLoaded() {
  if (m_loaded) return;
  // Set before the work, so a load that fails is not tried again on each access.
  m_loaded = true;
  m_values.clear();
  m_changes.clear();
  m_setAside.clear();
  m_writable = true;
  m_lastLoad = LoadResult::Missing;
  if (m_path.empty()) {
    m_file.clear();
    m_writable = false;  // the caller has said why
    return;
  }

  // Links are followed first so that later writes replace the file itself and leave the link in
  // place.
  const sf::Target target = sf::resolve(m_path);
  m_file = target.file;
  if (!target.usable) {
    m_lastLoad = LoadResult::Corrupt;
    return cannotSave(target.warning);
  }
  if (!target.warning.empty()) Log::warn("settings", target.warning);
  sf::removeDeadTemporaries(m_file);

  std::string text, why;
  switch (sf::read(m_file, text, why)) {
    case sf::ReadStatus::Missing:
      // Still writable: the first save creates the file.
      return;
    case sf::ReadStatus::TooLarge:
      return setAsideBadFile("too large");
    case sf::ReadStatus::NotRegular:
    case sf::ReadStatus::Unreadable:
      // We cannot tell what is in it, so we must not replace it either.
      m_lastLoad = LoadResult::Corrupt;
      return cannotSave("cannot read " + m_path + "; settings will not be saved this run (" + why +
                        ")");
    case sf::ReadStatus::Ok:
      break;
  }
  if (!sf::parse(text, m_values)) return setAsideBadFile("damaged");
  m_lastLoad = LoadResult::Ok;
  // The values just loaded stay usable; only saving is turned off.
  if (sf::readOnly(m_file))
    cannotSave(m_path +
               " is read-only; it is left as it is and settings will not be saved this run");
}

void Settings::setAsideBadFile(const std::string& why) {
  m_lastLoad = LoadResult::Corrupt;
  m_values.clear();
  m_setAside = sf::setAside(m_file);
  if (m_setAside.empty()) {
    // Replacing it would lose what may still be recovered from it.
    cannotSave(m_path + " is " + why + " and could not be moved aside; starting empty");
  } else {
    // With the bad file out of the way m_writable stays true, so the next save starts a fresh one.
    Log::warn("settings", m_path + " is " + why + "; moved to " + m_setAside + ", starting empty");
  }
}

void Settings::save(const std::string& key, std::optional<int> value) {
  // A write reported failed makes this one fail too: that news comes first.
  settleReports();
  // Every change of this run is kept and applied again on each write, on top of what the file then
  // holds. If another writer added b=2 and this run sets a=5, the file ends up with both. An empty
  // value means the key is to be erased.
  m_changes[key] = value;
  std::vector<std::pair<std::string, int>> writes;
  // A removal adds no entry here, so onWrite is not told about it.
  if (value) writes.emplace_back(key, *value);
  if (!m_writable) {
    for (const auto& [k, v] : writes) report(k, v, false);
    return;
  }
  if (m_writer) {
    m_writer->submit({m_file, header(), m_changes, std::move(writes)});
    return;
  }
  std::string note, error;
  const bool ok = sf::update(m_file, header(), m_changes, note, error);
  if (!note.empty()) Log::warn("settings", note);
  if (!ok)
    cannotSave("cannot write " + m_file + " (" + error + "); settings are kept in memory only");
  for (const auto& [k, v] : writes) report(k, v, ok);
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) {
  return find(key).value_or(defaultValue);
}

std::optional<int> Settings::find(const std::string& key) {
  ensureLoaded();
  auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
  return it->second;
}

void Settings::setIntegerForKey(const std::string& key, int value) {
  ensureLoaded();
  if (!sf::validKey(key)) {
    // Such a key would make the file unreadable on the next start.
    Log::warn("settings", "ignoring invalid key '" + key + "'");
    return;
  }
  // Memory is updated before saving, so reads return the new value even when the write fails or is
  // still waiting.
  m_values[key] = value;
  save(key, value);
}

void Settings::removeKey(const std::string& key) {
  ensureLoaded();
  // Removed on disk even when this run never saw it: another writer may
  // have stored it since we loaded.
  m_values.erase(key);
  save(key, std::nullopt);
}

}  // namespace engine
