// When asking for the session bus could only fork a launcher that is missing.
#include "SessionBus.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// A pretend machine: the test's lookups answer from these containers alone, so the real
// environment and disk have no say in the result.
struct BusCase {
  const char* name;
  std::map<std::string, std::string> env;
  std::set<std::string> programs;  // executable files
  std::set<std::string> files;     // any other files
  // What sessionBusWouldFailToLaunch must return: true when the case offers no address, no bus in
  // the runtime folder and no launcher on PATH.
  bool hopeless;
};

TEST(SessionBus, OnlyABusThatCannotBeFoundOrLaunchedIsSkipped) {
  const BusCase cases[] = {
      {"nothing at all", {{"PATH", "/bin:/usr/bin"}}, {}, {}, true},
      {"no PATH either", {}, {}, {}, true},
      {"the desktop names its bus",
       {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"}, {"PATH", "/usr/bin"}},
       {},
       {},
       false},
      {"an empty address is no address",
       {{"DBUS_SESSION_BUS_ADDRESS", ""}, {"PATH", "/usr/bin"}},
       {},
       {},
       true},
      {"a user bus in the runtime folder",
       {{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"PATH", "/usr/bin"}},
       {},
       {"/run/user/1000/bus"},
       false},
      {"a runtime folder without a bus",
       {{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"PATH", "/usr/bin"}},
       {},
       {},
       true},
      {"dbus-launch installed",
       {{"PATH", "/usr/local/bin:/usr/bin"}},
       {"/usr/bin/dbus-launch"},
       {},
       false},
      {"dbus-launch only outside PATH",
       {{"PATH", "/usr/local/bin"}},
       {"/usr/bin/dbus-launch"},
       {},
       true},
      {"a dbus-launch that is not a program",
       {{"PATH", "/usr/bin"}},
       {},
       {"/usr/bin/dbus-launch"},
       true},
  };
  for (const BusCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The second and third lookups share a signature, so swapping them would still compile: the
    // program check comes first, then the check for any file.
    const shell::SessionBusLookups look{
        [&](const char* name) -> const char* {
          // An unset variable gives null and an empty one gives "", as getenv does, which keeps
          // those two cases apart.
          auto it = c.env.find(name);
          return it == c.env.end() ? nullptr : it->second.c_str();
        },
        [&](const std::string& file) { return c.programs.count(file) > 0; },
        [&](const std::string& file) {
          // A program is a file too, so a case lists it once, under programs.
          return c.files.count(file) > 0 || c.programs.count(file) > 0;
        }};
    EXPECT_EQ(shell::sessionBusWouldFailToLaunch(look), c.hopeless);
  }
}

}  // namespace
