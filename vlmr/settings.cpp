// The six settings and their one-record file CONFIG.VLM in the current folder.
#include "vlmr/shared.h"

namespace {
constexpr const char* kConfigFile = "CONFIG.VLM";
}

std::string WithFinalBackslash(const std::string& path) {
  if (!path.empty() && path.back() == '\\') return path;
  return path + '\\';
}

// Each field goes straight into the record, so a short file keeps the fields
// read before the failure.
void LoadSettings() {
  OpenDataFile(kConfigFile);
  Settings.BannerText = ReadText();
  Settings.Speed = ReadNumber();
  Settings.TextColour = ReadNumber();
  Settings.TextBackground = ReadNumber();
  Settings.MenuColour = ReadNumber();
  Settings.DataPath = ReadText();
  CloseAll();
  Settings.DataPath = WithFinalBackslash(Settings.DataPath);
}

// The file is written under a temporary name and renamed over the old one
// when closed, so a failed save leaves the old file whole.
void SaveSettings() {
  CreateDataFile(kConfigFile);
  WriteRecord({Settings.BannerText, Settings.Speed, Settings.TextColour, Settings.TextBackground,
               Settings.MenuColour, Settings.DataPath});
  CloseAll();
}
