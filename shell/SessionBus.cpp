#include "SessionBus.h"

#include <cstdlib>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

bool set(const char* value) { return value && *value; }

// Whether `name` is an executable file in one of PATH's folders.
bool onPath(const SessionBusLookups& look, const std::string& name) {
  const char* path = look.env("PATH");
  if (!set(path)) return false;
  std::istringstream folders(path);
  std::string folder;
  while (std::getline(folders, folder, ':'))
    if (!folder.empty() && look.isProgram(folder + "/" + name)) return true;
  return false;
}

}  // namespace

bool sessionBusWouldFailToLaunch(const SessionBusLookups& look) {
  if (set(look.env("DBUS_SESSION_BUS_ADDRESS"))) return false;  // the desktop's own bus
  if (const char* runtime = look.env("XDG_RUNTIME_DIR");
      set(runtime) && look.exists(std::string(runtime) + "/bus"))
    return false;  // a user bus libdbus finds there by itself
  return !onPath(look, "dbus-launch");
}

void skipHopelessSessionBus() {
  const bool hopeless = sessionBusWouldFailToLaunch(
      {[](const char* name) -> const char* { return std::getenv(name); },
       [](const std::string& file) {
         struct stat info {};
         return stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                access(file.c_str(), X_OK) == 0;
       },
       [](const std::string& file) {
         struct stat info {};
         return stat(file.c_str(), &info) == 0;
       }});
  // An address of a kind libdbus does not know: asking for the bus fails at
  // once, without a fork, and SDL goes on without it as it did before.
  if (hopeless) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

}  // namespace shell
