#include "ParseNumber.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace shell {

bool parseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
#else
  // Some standard libraries (the browser build's) read no floating point
  // with from_chars: a stream in the classic locale reads the same numbers.
  if (text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value))
    return false;
  out = value;
  return true;
#endif
}

}  // namespace shell
