/*
 * Keeps one process-wide hook, which NotifySaved calls unless it is null.
 */
#include "console/save_hook.h"

namespace con {
namespace {

SavedHook saved_hook = nullptr;

}  // namespace

void SetSavedHook(SavedHook hook) { saved_hook = hook; }

void NotifySaved() {
  if (saved_hook) saved_hook();
}

}  // namespace con
