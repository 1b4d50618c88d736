// Fuzz target: the play script reader. Whatever the text, parseScript() must
// return; a rejected script names a line inside the text, and an accepted
// one holds only commands whose numbers are in range.
#include "Script.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const shell::ParsedScript parsed = shell::parseScript(text);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  if (!parsed.ok()) {
    require(parsed.commands.empty());
    require(parsed.errorLine >= 1 && std::size_t(parsed.errorLine) <= lines);
    require(!parsed.error.empty());
    return 0;
  }
  int previousLine = 0;
  for (const shell::Command& c : parsed.commands) {
    require(c.line > previousLine && std::size_t(c.line) <= lines);
    previousLine = c.line;
    require(std::isfinite(c.from.x) && std::isfinite(c.from.y));
    require(std::isfinite(c.to.x) && std::isfinite(c.to.y));
    require(std::isfinite(c.seconds) && c.seconds >= 0);
    require(c.number >= 0);
    if (c.op == shell::Command::Op::Level) require(c.number <= std::numeric_limits<int>::max());
    require(shell::commandName(c.op)[0] != '?');
  }
  return 0;
}
