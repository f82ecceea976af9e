// Runs the guide on the scripted host in a fresh folder of fixture files, so
// that a test can look at the screen memory, the files left and the tones;
// and a fresh data folder for tests of a loader's limits.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/screen_text.h"
#include "hosts/headless/scripted_host.h"
#include "tests/console/test_support.h"
#include "vlmr/shared.h"

namespace guide_test {

namespace fs = std::filesystem;

class GuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "DATA");
    // A console with no keys for the procedures a test calls itself; Run
    // puts a fresh one in its place.
    host_ = std::make_unique<con::ScriptedHost>(std::vector<con::ScriptCommand>{},
                                                con::ScriptedHost::Options{}, shown_);
    console_ = std::make_unique<con::Console>(*host_);
    BindConsole(*console_);
  }
  void TearDown() override {
    if (console_) console_->files().abandon_all();
  }

  void Write(const std::string& name, const std::string& bytes) {
    con::testing::WriteFile(dir_ / name, bytes);
  }
  std::string Read(const std::string& name) { return con::testing::FileContents(dir_ / name); }
  // A title picture with no pixels, so that start-up runs through.
  void WriteTitlePicture() {
    Write("mosshall.pic", std::string("\xFD\x00\xB8\x00\x00\x00\x00", 7));
  }
  // The page frame picture: any saved page does for these tests.
  void WriteScreenFile() { Write("DATA/screen", "\xFD" + std::string(6 + 4096, '\0')); }
  void WriteConfig(const std::string& record) { Write("CONFIG.VLM", record + "\r\n"); }
  // A standard start: banner, speed 12, 14 on 1, menu 11, data in DATA.
  void WriteStandardPackage() {
    WriteConfig("\"BANNER\",12,14,1,11,\"DATA\\\"");
    WriteTitlePicture();
    WriteScreenFile();
  }
  // The package as built, for tests that need the games' pictures and data.
  void CopyBuiltPackage() {
    fs::copy(VLMR_PACKAGE_DIR, dir_,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  // Runs the guide until the script is used up (or QUIT); returns the exit status.
  int Run(const std::string& script, con::ScriptedHost::Options options = {}) {
    host_ =
        std::make_unique<con::ScriptedHost>(con::ParseScript(script), std::move(options), shown_);
    console_ = std::make_unique<con::Console>(*host_);
    try {
      return RunGuide(*console_);
    } catch (const con::ProgramEnd& end) {
      return end.status();
    }
  }
  const con::Video& video() const { return console_->video(); }
  // Row r (1-based) of the visible screen as text.
  std::string Row(int r) const { return con::ScreenText(video())[r - 1]; }
  // A cell of a text page.
  int CharAt(int page, int row, int col) const {
    return video().ram[video().cell_offset(page, row, col)];
  }
  int AttributeAt(int page, int row, int col) const {
    return video().ram[video().cell_offset(page, row, col) + 1];
  }
  // count characters of the visible page from row, col, as code page 437 bytes.
  std::string Cells(int row, int col, int count) const {
    std::string text;
    for (int c = col; c < col + count; ++c)
      text += static_cast<char>(CharAt(video().visible_page, row, c));
    return text;
  }
  int VisibleAttribute(int row, int col) const {
    return AttributeAt(video().visible_page, row, col);
  }

  con::testing::WorkFolder folder_{"vlmr-guide"};
  fs::path dir_ = folder_.path();
  std::ostringstream shown_;
  std::unique_ptr<con::ScriptedHost> host_;
  std::unique_ptr<con::Console> console_;
};

// A fresh folder that Settings.DataPath names, for a loader's data files,
// read through a console with no keys.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindConsole(console_);
    Settings = SettingsRecord{};
    Settings.DataPath = dir_.string() + "/";
  }
  void TearDown() override {
    console_.files().abandon_all();
    fs::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& bytes) {
    con::testing::WriteFile(dir_ / name, bytes);
  }
  // The failure number load raises, or 0. A failure leaves the files
  // abandoned, as the handler leaves them.
  template <typename Load>
  static int FailureOf(Load load) {
    try {
      load();
      return 0;
    } catch (const con::Failure& failure) {
      Con().files().abandon_all();
      return failure.number();
    }
  }

  con::testing::WorkFolder folder_{"vlmr-data"};
  fs::path dir_ = folder_.path();
  std::ostringstream shown_;
  con::ScriptedHost host_{{}, {}, shown_};
  con::Console console_{host_};
};

// The wait that lets the title picture and the credit run their time.
inline const std::string kPastTitle = "wait 9\n";

}  // namespace guide_test
