// The working folder in the browser's storage brought up to date from the
// bundled data set, keeping what the student has made their own.
#include "hosts/web/working_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/console/test_support.h"

namespace con {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WorkingFolder, FirstVisitCopiesAllAndLaterOnesKeepTheStudentsFiles) {
  testing::WorkFolder folder("vlmr-web-folder");
  const fs::path bundle = "bundle", work = "work";
  for (const char* name : {"CONFIG.VLM", "clues", "mosshall.pic", "DATA/screen", "DATA/Intro.NTS"})
    Write(bundle / name, std::string("shipped ") + name);

  EXPECT_EQ(UpdateWorkingFolder(bundle, work), 5);
  EXPECT_EQ(Read(work / "DATA/screen"), "shipped DATA/screen");

  for (const char* name : {"CONFIG.VLM", "clues", "DATA/screen", "DATA/Intro.NTS"})
    Write(work / name, std::string("the student's ") + name);
  Write(bundle / "DATA/Intro.NTS", "new notes");
  EXPECT_EQ(UpdateWorkingFolder(bundle, work), 2);  // the notes and the title picture
  EXPECT_EQ(Read(work / "CONFIG.VLM"), "the student's CONFIG.VLM");
  EXPECT_EQ(Read(work / "clues"), "the student's clues");
  EXPECT_EQ(Read(work / "DATA/screen"), "the student's DATA/screen");
  EXPECT_EQ(Read(work / "DATA/Intro.NTS"), "new notes");

  fs::remove(work / "clues");  // a kept file that went missing comes back
  UpdateWorkingFolder(bundle, work);
  EXPECT_EQ(Read(work / "clues"), "shipped clues");
}

TEST(WorkingFolder, OnlyTheFilesTheGuideRewritesAreKept) {
  struct Case {
    const char* path;
    bool kept;
  } cases[] = {
      {"CONFIG.VLM", true},  {"clues", true},           {"DATA/screen", true},
      {"screen", false},     {"DATA/clues", false},     {"DATA/CONFIG.VLM", false},
      {"config.vlm", false}, {"DATA/Intro.NTS", false}, {"mosshall.pic", false},
  };
  for (const Case& c : cases) EXPECT_EQ(KeptOnUpdate(c.path), c.kept) << c.path;
}

// Before the guide reads a file, the host asks whether it is one the guide
// rewrites, named relative to the working folder.
TEST(WorkingFolder, AFileOpenedIsNamedInTheFolderWhenTheGuideRewritesIt) {
  const fs::path work = fs::current_path() / "vellamore";
  struct Case {
    fs::path opened;
    const char* rewritten;  // "" for none
  } cases[] = {
      {"CONFIG.VLM", ""},  // relative to the current folder, which here is not the working one
      {work / "CONFIG.VLM", "CONFIG.VLM"},
      {work / "DATA/../clues", "clues"},
      {work / "DATA/screen", "DATA/screen"},
      {work / "DATA/Intro.NTS", ""},
      {work / ".." / "CONFIG.VLM", ""},
      {fs::path("/elsewhere/DATA/screen"), ""},
  };
  for (const Case& c : cases) {
    std::optional<fs::path> found = RewrittenFile(c.opened, work);
    EXPECT_EQ(found ? found->string() : "", c.rewritten) << c.opened;
  }
}

}  // namespace
}  // namespace con
