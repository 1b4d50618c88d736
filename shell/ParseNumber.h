#pragma once

#include <string_view>

namespace shell {

// A whole string read as a finite decimal number ("0.6", "-3", "1e2"), the
// same on every platform and in every locale; false for anything else.
bool parseNumber(std::string_view text, double& out);

}  // namespace shell
