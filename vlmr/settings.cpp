// The six settings and their one-record file CONFIG.VLM in the current folder.
#include <optional>

#include "vlmr/shared.h"

namespace {

// The first field of the file that the screens cannot use: its failure, shown
// once the whole record is read.
std::optional<con::Failure> FirstBadField;

// A field the screens cannot use takes its starting value, and the failure
// (62 as for a short file, 6 for a number no whole number holds) is kept for
// after the record; the good fields stay as read.
template <typename Value>
Value BadField(int number, const std::string& what, Value starting_value) {
  if (!FirstBadField) FirstBadField.emplace(number, std::string(kConfigFile) + ": " + what);
  return starting_value;
}

// A text that the rewrite could store in its quoted field.
std::optional<std::string> ReadStorableText(const char* field) {
  std::string text = ReadText();
  if (!con::Storable(text))
    return BadField(con::kInputPastEnd, std::string(field) + " holds a double quote",
                    std::optional<std::string>());
  return text;
}

// The banner is centred, a blank each side, on the missing-words score screen.
std::string ReadBanner() {
  std::string banner = ReadStorableText("the banner").value_or("");
  if (banner.size() > kLongestBanner)
    return BadField(con::kInputPastEnd,
                    "the banner is longer than " + std::to_string(kLongestBanner) + " characters",
                    std::string());
  return banner;
}

// The delay factor of the speed screen, 0 to 24: a negative one makes the
// games' silent pauses impossible, a huge one makes their pauses endless.
double ReadSpeed() {
  double value = ReadNumber();
  if (!(value >= 0 && value <= 24))
    return BadField(con::kInputPastEnd, "the speed is not a delay from 0 to 24", 0.0);
  return value;
}

// A colour stays as read; its nearest whole number must be one of the 16.
double ReadColour(const char* field) {
  double value = ReadNumber();
  int colour = 0;
  try {
    colour = con::WholeNumber(value, kConfigFile);
  } catch (const con::Failure& failure) {
    return BadField(failure.number(), std::string(field) + " is too large", 0.0);
  }
  if (colour < 0 || colour > 15)
    return BadField(con::kInputPastEnd, std::string(field) + " is not a colour from 0 to 15", 0.0);
  return value;
}

}  // namespace

std::string WithFinalBackslash(const std::string& path) {
  if (!path.empty() && path.back() == '\\') return path;
  return path + '\\';
}

// Each field goes straight into the record, so a short file keeps the fields
// read before the failure. A field the screens cannot use takes its starting
// value and is reported once the record is read; the others stay as read, the
// data path with its final backslash.
void LoadSettings() {
  FirstBadField.reset();
  OpenDataFile(kConfigFile);
  Settings.BannerText = ReadBanner();
  Settings.Speed = ReadSpeed();
  Settings.TextColour = ReadColour("the text colour");
  Settings.TextBackground = ReadColour("the text background");
  Settings.MenuColour = ReadColour("the menu colour");
  std::optional<std::string> data_path = ReadStorableText("the data path");
  CloseAll();
  Settings.DataPath = data_path ? WithFinalBackslash(*data_path) : std::string();
  if (FirstBadField) throw *FirstBadField;
}

// ---- saving, with the changes another copy saved since ----------------------
// Another copy of the guide (a second window, another browser tab) may have
// saved the file since this one last read or wrote it. A save keeps the
// fields that copy changed, unless this copy changed the same field itself,
// so that both changes stand.

namespace {

// CONFIG.VLM as this copy read it at start-up or last saved it; none
// before start-up.
std::optional<SettingsRecord> StoredSettings;
// What this copy wrote last, which becomes StoredSettings once it has landed.
std::optional<SettingsRecord> WrittenSettings;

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
  const SettingsRecord &base = *StoredSettings, &stored = *read;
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

// CONFIG.VLM written with what another copy saved since; what that copy
// changed is this copy's setting from now on, so that the page frame is
// painted in the colours saved.
void WriteSettings(const SettingsRecord& record) {
  SettingsRecord merged = WithOtherCopysChanges(record);
  CreateDataFile(kConfigFile);
  WriteRecord({merged.BannerText, merged.Speed, merged.TextColour, merged.TextBackground,
               merged.MenuColour, merged.DataPath});
  ForEachField([&](auto field) {
    if (merged.*field != record.*field) Settings.*field = merged.*field;
  });
  WrittenSettings = merged;
}

void SettingsLanded() { StoredSettings = WrittenSettings; }

// The file is written under a temporary name and renamed over the old one
// when closed, so a failed save leaves the old file whole.
void SaveSettings(const SettingsRecord& record) {
  WriteSettings(record);
  CloseAll();
  SettingsLanded();
}

void SaveSettings() { SaveSettings(Settings); }
