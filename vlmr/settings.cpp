// The six settings and their one-record file CONFIG.VLM in the current folder.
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

void WriteSettings(const SettingsRecord& record) {
  CreateDataFile(kConfigFile);
  WriteRecord({record.BannerText, record.Speed, record.TextColour, record.TextBackground,
               record.MenuColour, record.DataPath});
}

// The file is written under a temporary name and renamed over the old one
// when closed, so a failed save leaves the old file whole.
void SaveSettings(const SettingsRecord& record) {
  WriteSettings(record);
  CloseAll();
}

void SaveSettings() { SaveSettings(Settings); }
