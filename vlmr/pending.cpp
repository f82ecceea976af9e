// Screens whose data and code have not arrived yet: each fails as a missing
// data file would, so the menus that lead to them stay usable. Remove an entry
// when its screen lands.
#include "vlmr/shared.h"

namespace {
[[noreturn]] void NotThereYet(const char* file) {
  throw con::Failure(con::kFileNotFound, std::string(file) + " is not in this package yet");
}
}  // namespace

