#pragma once

#include "ScriptRunner.h"

#include <string>
#include <vector>

namespace shell {

struct LoadedScripts {
  std::vector<ScriptPart> parts;
  std::string error;  // the whole message after "rookwarden: "; empty on success
};

// Reads and parses a script file ("-" is standard input).
LoadedScripts loadScript(const std::string& file);

// The stored solutions of the given levels, each DIR/levelNN.txt, run in
// turn. A solution that does not choose its level itself starts with it.
LoadedScripts loadSolutions(const std::vector<int>& levels, const std::string& dir);

}  // namespace shell
