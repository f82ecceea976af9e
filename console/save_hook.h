// What happens after a save: a file the program rewrites whole (settings,
// clues, the page frame) has landed under its name. A host whose working
// folder lives in other storage sets a hook that stores the folder there, so
// the save is kept before the program goes on. No hook by default.
#pragma once

namespace con {

using SavedHook = void (*)();
void SetSavedHook(SavedHook hook);  // nullptr removes it
void NotifySaved();

}  // namespace con
