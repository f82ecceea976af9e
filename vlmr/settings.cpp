// The six settings and their one-record file CONFIG.VLM in the current folder.
#include <optional>

#include "vlmr/shared.h"

namespace {

// A configuration the screens cannot use (a colour they cannot show, a delay
// they cannot keep, a text that could not be written back) is refused as a
// whole: the starting values stand, as for a missing file, so that SETUP and
// QUIT can be reached.
[[noreturn]] void RefuseConfiguration(const std::string& what) {
  Settings = SettingsRecord{};
  RefuseData(con::kInputPastEnd, what);
}

std::string ReadStorableText(const char* field) {
  std::string text = ReadText();
  if (!con::Storable(text)) RefuseConfiguration(std::string(field) + " holds a double quote");
  return text;
}

// The delay factor of the speed screen, 0 to 24: a negative one makes the
// games' silent pauses impossible, a huge one makes their pauses endless.
double ReadSpeed() {
  double value = ReadNumber();
  if (!(value >= 0 && value <= 24)) RefuseConfiguration("the speed is not a delay from 0 to 24");
  return value;
}

// A colour stays as read; its nearest whole number must be one of the 16.
double ReadColour(const char* field) {
  double value = ReadNumber();
  int colour = 0;
  try {
    colour = con::WholeNumber(value, kConfigFile);
  } catch (const con::Failure&) {
    Settings = SettingsRecord{};
    throw;
  }
  if (colour < 0 || colour > 15)
    RefuseConfiguration(std::string(field) + " is not a colour from 0 to 15");
  return value;
}

}  // namespace

std::string WithFinalBackslash(const std::string& path) {
  if (!path.empty() && path.back() == '\\') return path;
  return path + '\\';
}

// Each field goes straight into the record, so a short file keeps the fields
// read before the failure.
void LoadSettings() {
  OpenDataFile(kConfigFile);
  Settings.BannerText = ReadStorableText("the banner");
  Settings.Speed = ReadSpeed();
  Settings.TextColour = ReadColour("the text colour");
  Settings.TextBackground = ReadColour("the text background");
  Settings.MenuColour = ReadColour("the menu colour");
  Settings.DataPath = ReadStorableText("the data path");
  CloseAll();
  Settings.DataPath = WithFinalBackslash(Settings.DataPath);
}

// ---- saving, with the changes another copy saved since ----------------------
// Another copy of the guide (a second window, another browser tab) may have
// saved the file since this one last read or wrote it. A save keeps the
// fields that copy changed, unless this copy changed the same field itself,
// so that both changes stand.

namespace {

// CONFIG.VLM as this copy last read or wrote it; none before start-up.
std::optional<SettingsRecord> StoredSettings;

// The record the file holds now, read as start-up reads it; none when the
// file is missing or one the screens cannot use.
std::optional<SettingsRecord> ReadStoredSettings() {
  SettingsRecord own = Settings;
  std::optional<SettingsRecord> stored;
  try {
    LoadSettings();
    stored = Settings;
  } catch (const con::Failure&) {
    CloseAll();
  }
  Settings = own;
  return stored;
}

// Calls visit with each of the six fields, as a pointer to the member.
template <typename Visit>
void ForEachField(Visit visit) {
  visit(&SettingsRecord::BannerText);
  visit(&SettingsRecord::Speed);
  visit(&SettingsRecord::TextColour);
  visit(&SettingsRecord::TextBackground);
  visit(&SettingsRecord::MenuColour);
  visit(&SettingsRecord::DataPath);
}

// A field that this copy has left as it last stored it, and another copy has
// changed, takes the other copy's value.
SettingsRecord WithOtherCopysChanges(const SettingsRecord& record) {
  SettingsRecord merged = record;
  if (!StoredSettings) return merged;
  std::optional<SettingsRecord> read = ReadStoredSettings();
  if (!read) return merged;
  const SettingsRecord& base = *StoredSettings;
  const SettingsRecord& stored = *read;
  ForEachField([&](auto field) {
    if (merged.*field == base.*field && stored.*field != base.*field) merged.*field = stored.*field;
  });
  return merged;
}

}  // namespace

void LoadSettingsAtStart() {
  try {
    LoadSettings();
  } catch (const con::Failure&) {
    StoredSettings = Settings;
    throw;
  }
  StoredSettings = Settings;
}

// The file is written under a temporary name and renamed over the old one
// when closed, so a failed save leaves the old file whole.
void SaveSettings(const SettingsRecord& record) {
  SettingsRecord merged = WithOtherCopysChanges(record);
  CreateDataFile(kConfigFile);
  WriteRecord({merged.BannerText, merged.Speed, merged.TextColour, merged.TextBackground,
               merged.MenuColour, merged.DataPath});
  CloseAll();
  StoredSettings = merged;
  // What the other copy changed is this copy's setting from now on.
  ForEachField([&](auto field) {
    if (merged.*field != record.*field) Settings.*field = merged.*field;
  });
}

void SaveSettings() { SaveSettings(Settings); }
