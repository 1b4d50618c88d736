#pragma once

#include <string>
#include <vector>

namespace shell {

// A file named on the command line, with the flag that named it.
struct NamedFile {
  std::string flag;  // "--record"
  std::string path;
};

// Checked before anything is opened for writing: an output that is one of
// the inputs (the settings file, the script being played) or the same file as
// another output, by name or through links, would destroy what it overwrites.
// Returns the complaint, or "" when every output stands alone.
std::string clashingOutputs(const std::vector<NamedFile>& outputs,
                            const std::vector<NamedFile>& inputs);

}  // namespace shell
