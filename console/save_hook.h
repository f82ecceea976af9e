// The program's files in storage beside the file system. After a save: a
// file the program rewrites whole (settings, clues, the page frame) has
// landed under its name. Before a data file is opened for reading: another
// copy of the guide sharing that storage (another tab of the browser) may
// have stored it since. A host whose working folder lives in such storage
// sets hooks that store the folder there, so the save is kept before the
// program goes on, and that bring a file up to date from there before it is
// read. No hooks by default.
#pragma once

#include <string_view>

namespace con {

using SavedHook = void (*)();
void SetSavedHook(SavedHook hook);  // nullptr removes it
void NotifySaved();

using OpeningHook = void (*)(std::string_view name);
void SetOpeningHook(OpeningHook hook);  // nullptr removes it
void NotifyOpening(std::string_view name);

}  // namespace con
