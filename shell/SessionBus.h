#pragma once

#include <functional>
#include <string>

namespace shell {

// SDL asks libdbus for the desktop's session bus as it starts (for the
// screen saver and input methods). With no bus address set and no bus
// socket in the user's runtime folder, libdbus forks to run dbus-launch,
// which finds or starts a bus for the X display. Where dbus-launch is not
// installed (a bare X server, a CI box) the fork can only fail, and costs
// 2-3 ms before the first frame. True when that is all it would do.
struct SessionBusLookups {
  std::function<const char*(const char*)> env;        // an environment variable, or null
  std::function<bool(const std::string&)> isProgram;  // an executable file
  std::function<bool(const std::string&)> exists;     // any file
};
bool sessionBusWouldFailToLaunch(const SessionBusLookups& look);

// Names no session bus (DBUS_SESSION_BUS_ADDRESS) when asking for one could
// only fork a launcher that is not there.
void skipHopelessSessionBus();

}  // namespace shell
