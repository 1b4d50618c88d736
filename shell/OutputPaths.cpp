#include "OutputPaths.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace shell {

namespace {

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  const bool haveA = ::stat(a.c_str(), &sa) == 0;
  const bool haveB = ::stat(b.c_str(), &sb) == 0;
  if (haveA && haveB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (haveA != haveB) return false;
  // Neither is there yet: the same name once folders and links are followed.
  std::error_code ec;
  const fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

// Standard input is a stream, not a file that an output could overwrite.
bool isFile(const NamedFile& f) { return !f.path.empty() && f.path != "-"; }

}  // namespace

std::string clashingOutputs(const std::vector<NamedFile>& outputs,
                            const std::vector<NamedFile>& inputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const NamedFile& out = outputs[i];
    if (!isFile(out)) continue;
    for (const NamedFile& in : inputs)
      if (isFile(in) && sameFile(out.path, in.path))
        return out.flag + ": " + out.path + " is the " + in.flag + " file; it would be overwritten";
    for (std::size_t j = 0; j < i; ++j)
      if (isFile(outputs[j]) && sameFile(out.path, outputs[j].path))
        return out.flag + ": " + out.path + " is also the " + outputs[j].flag + " file";
  }
  return {};
}

}  // namespace shell
