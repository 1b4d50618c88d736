// Fuzz target: the settings file reader. Whatever the bytes, parse() must
// return (no crash, no undefined behaviour), and what it accepts must survive
// a write and a read back unchanged.
#include <engine/Settings.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, int> values;
  if (!engine::Settings::parse(text, values)) return 0;
  std::map<std::string, int> again;
  if (!engine::Settings::parse(engine::Settings::serialise(values), again)) std::abort();
  if (again != values) std::abort();
  return 0;
}
