#include "console/save_hook.h"

namespace con {
namespace {

SavedHook saved_hook = nullptr;
OpeningHook opening_hook = nullptr;

}  // namespace

void SetSavedHook(SavedHook hook) { saved_hook = hook; }

void NotifySaved() {
  if (saved_hook) saved_hook();
}

void SetOpeningHook(OpeningHook hook) { opening_hook = hook; }

void NotifyOpening(std::string_view name) {
  if (opening_hook) opening_hook(name);
}

}  // namespace con
