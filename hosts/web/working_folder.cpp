#include "hosts/web/working_folder.h"

namespace con {
namespace fs = std::filesystem;

bool KeptOnUpdate(const fs::path& relative) {
  if (relative == "CONFIG.VLM" || relative == "clues") return true;
  // Counts only inside a folder: "data/screen" is kept, a top-level "screen" is overwritten.
  return relative.has_parent_path() && relative.filename() == "screen";
}

std::optional<fs::path> RewrittenFile(const fs::path& path, const fs::path& work) {
  fs::path relative = fs::absolute(path).lexically_normal().lexically_relative(work);
  if (relative.empty() || *relative.begin() == ".." || !KeptOnUpdate(relative)) return std::nullopt;
  return relative;
}

int UpdateWorkingFolder(const fs::path& bundle, const fs::path& work) {
  int copied = 0;
  for (const auto& entry : fs::recursive_directory_iterator(bundle)) {
    if (!entry.is_regular_file()) continue;
    fs::path relative = fs::relative(entry.path(), bundle);
    fs::path target = work / relative;
    // On a first visit the target is absent, so kept files are copied too.
    if (KeptOnUpdate(relative) && fs::exists(target)) continue;
    fs::create_directories(target.parent_path());
    fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    ++copied;
  }
  return copied;
}

}  // namespace con
