// Saves with real files in a temporary folder: links planted where the
// temporary file goes, leftovers of a killed save, the mode and a linked
// target kept.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/datafile.h"
#include "console/failure.h"
#include "console/files.h"
#include "tests/console/test_support.h"

namespace con {
namespace {

namespace fs = std::filesystem;
using std::string_literals::operator""s;
using testing::FileContents;
using testing::WriteFile;

class SavesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(outside_);
    WriteFile(outside_ / "victim", "precious");
  }
  void TearDown() override {
    files_.abandon_all();
    fs::remove_all(outside_);
  }
  void Save(const std::string& name, const std::string& text) {
    files_.create(name);
    files_.write_record({text});
    files_.close_all();
  }
  static std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static unsigned Mode(const fs::path& path) {
    struct stat info;
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  }

  testing::WorkFolder folder_{"vlmr-saves"};
  fs::path outside_ =
      fs::temp_directory_path() / ("vlmr-saves-outside-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  DataFiles files_;
};

// The old fixed name NAME.new, linked to a file outside the folder, is never
// written through, and the saved file is a plain file.
TEST_F(SavesTest, ALinkAtTheOldTemporaryNameIsNotFollowed) {
  for (const char* name : {"CONFIG.VLM", "clues", "screen"}) {
    SCOPED_TRACE(name);
    WriteFile(name, "\"old\"\r\n");
    fs::create_symlink(outside_ / "victim", std::string(name) + ".new");
    if (std::string(name) == "screen") {
      WriteFileAtomically(name, "new page");
    } else {
      Save(name, "new");
    }
    EXPECT_EQ(FileContents(outside_ / "victim"), "precious");
    EXPECT_FALSE(fs::is_symlink(name));
    EXPECT_EQ(FileContents(name), std::string(name) == "screen" ? "new page" : "\"new\"\r\n");
    EXPECT_TRUE(fs::is_symlink(std::string(name) + ".new"));  // not ours: left alone
  }
}

// Whatever names are tried, an existing entry is never opened: a link and a
// plain file at the first two names are passed over, untouched.
TEST_F(SavesTest, TheTemporaryFileIsCreatedOnlyWhereNothingIsThere) {
  fs::create_symlink(outside_ / "victim", "first");
  WriteFile("second", "someone else's");
  std::vector<std::string> names = {"first", "second", "third"};
  std::size_t next = 0;
  NewFile file = CreateExclusively(
      ".", [&] { return names.at(next++); }, 0600);
  ASSERT_GE(file.descriptor, 0);
  EXPECT_EQ(file.path.filename(), "third");
  ASSERT_EQ(::write(file.descriptor, "x", 1), 1);
  ::close(file.descriptor);
  EXPECT_EQ(FileContents(outside_ / "victim"), "precious");
  EXPECT_EQ(FileContents("second"), "someone else's");
  EXPECT_EQ(FileContents("third"), "x");

  // A dangling link is no free name either.
  fs::create_symlink(outside_ / "not yet there", "dangling");
  EXPECT_EQ(testing::FailureOf([] {
              CreateExclusively(
                  ".", [] { return "dangling"s; }, 0600);
            }),
            kPathFileAccessError);
  EXPECT_FALSE(fs::exists(outside_ / "not yet there"));
}

// A save killed after writing leaves its temporary file; the next save of
// the same file removes it, and nothing that merely looks like one.
TEST_F(SavesTest, TheNextSaveRemovesTheLeftoversOfAKilledSave) {
  WriteFile("CONFIG.VLM", "\"old\"\r\n");
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicFile file("CONFIG.VLM");
    file.write("\"half");
    ::_exit(0);  // as if killed: nothing is abandoned or committed
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  std::vector<std::string> after_kill = Entries(".");
  ASSERT_EQ(after_kill.size(), 2u);
  std::string leftover = after_kill[1];
  EXPECT_TRUE(IsSaveLeftover(leftover, "CONFIG.VLM")) << leftover;
  EXPECT_EQ(FileContents("CONFIG.VLM"), "\"old\"\r\n");

  const std::vector<std::string> look_alikes = {
      "CONFIG.VLM.new",         "CONFIG.VLM.ab12c.vlmr-save",  "CONFIG.VLM.ab12cd.vlmr-save.txt",
      "clues.ab12cd.vlmr-save", "CONFIG.VLM.ab-12c.vlmr-save", "XCONFIG.VLM.ab12cd.vlmr-save"};
  for (const std::string& name : look_alikes) WriteFile(name, "keep");
  fs::create_symlink(outside_ / "victim", "CONFIG.VLM.zz99zz.vlmr-save");

  Save("CONFIG.VLM", "new");
  std::vector<std::string> expected = look_alikes;
  expected.push_back("CONFIG.VLM");
  expected.push_back("CONFIG.VLM.zz99zz.vlmr-save");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries("."), expected);
  EXPECT_EQ(FileContents("CONFIG.VLM"), "\"new\"\r\n");
  EXPECT_EQ(FileContents(outside_ / "victim"), "precious");
}

// A save still being written, in this process or another, is never taken for
// a leftover; once its process is killed, its file is one.
TEST_F(SavesTest, ALiveSavesFileIsNeverTakenForALeftover) {
  WriteFile("CONFIG.VLM", "\"old\"\r\n");
  AtomicFile live("CONFIG.VLM");
  live.write("\"mine\"\r\n");
  RemoveSaveLeftovers("CONFIG.VLM");
  Save("CONFIG.VLM", "between");  // another save of the same file comes and goes
  ASSERT_EQ(Entries(".").size(), 2u) << "the live save's file went";
  live.commit();
  EXPECT_EQ(FileContents("CONFIG.VLM"), "\"mine\"\r\n");

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicFile file("CONFIG.VLM");
    file.write("\"half");
    if (::write(ready[1], "x", 1) != 1) ::_exit(1);
    ::pause();  // until killed
    ::_exit(0);
  }
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  RemoveSaveLeftovers("CONFIG.VLM");
  EXPECT_EQ(Entries(".").size(), 2u) << "the other process's live save went";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  RemoveSaveLeftovers("CONFIG.VLM");
  EXPECT_EQ(Entries("."), std::vector<std::string>{"CONFIG.VLM"});
  EXPECT_EQ(FileContents("CONFIG.VLM"), "\"mine\"\r\n");
  ::close(ready[0]);
  ::close(ready[1]);
}

// Two copies of the program saving the same file in one folder, many times
// over: every save of both succeeds, the file read between them is always
// one whole save, the last one wins, and nothing is left beside it.
TEST_F(SavesTest, TwoProcessesSavingInOneFolderBothSucceed) {
  constexpr int kRounds = 300;
  auto copy = [&](const std::string& name) {
    pid_t child = ::fork();
    if (child == 0) {
      int failed = 0;
      for (int round = 0; round < kRounds; ++round)
        failed +=
            testing::FailureOf([&] { Save("CONFIG.VLM", name + std::to_string(round)); }) != 0;
      ::_exit(std::min(failed, 255));
    }
    return child;
  };
  WriteFile("CONFIG.VLM", "\"A0\"\r\n");
  pid_t a = copy("A"), b = copy("B");
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  auto whole = [](const std::string& text) {
    return text.size() >= 6 && (text[1] == 'A' || text[1] == 'B') && text.front() == '"' &&
           text.substr(text.size() - 3) == "\"\r\n";
  };
  int reads = 0;
  std::vector<std::string> torn;
  for (int alive = 2; alive > 0;) {
    std::string text = FileContents("CONFIG.VLM");
    ++reads;
    if (!whole(text)) torn.push_back(text);
    int status = 0;
    for (pid_t child : {a, b}) {
      if (::waitpid(child, &status, WNOHANG) != child) continue;
      --alive;
      EXPECT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0) << "saves failed in copy " << (child == a ? "A" : "B");
    }
  }
  EXPECT_EQ(torn, std::vector<std::string>{}) << "of " << reads << " reads";
  std::string last = FileContents("CONFIG.VLM");
  EXPECT_TRUE(last == "\"A" + std::to_string(kRounds - 1) + "\"\r\n" ||
              last == "\"B" + std::to_string(kRounds - 1) + "\"\r\n")
      << last;
  EXPECT_EQ(Entries("."), std::vector<std::string>{"CONFIG.VLM"});
}

TEST_F(SavesTest, RemovingLeftoversByNameTouchesOnlyThatFilesLeftovers) {
  fs::create_directories("DATA");
  for (const char* name : {"DATA/screen.Ab3dE9.vlmr-save", "DATA/other.Ab3dE9.vlmr-save",
                           "DATA/screen.new", "DATA/screen", "screen.Ab3dE9.vlmr-save"})
    WriteFile(name, "x");
  RemoveSaveLeftovers("DATA\\SCREEN");  // found without regard to case, as a save finds it
  EXPECT_EQ(Entries("DATA"),
            (std::vector<std::string>{"other.Ab3dE9.vlmr-save", "screen", "screen.new"}));
  EXPECT_TRUE(fs::exists("screen.Ab3dE9.vlmr-save"));
  RemoveSaveLeftovers("");  // a name that could not be saved: nothing happens
}

// The saved file keeps the old one's mode; a linked file is replaced where
// it lies and the link stays.
TEST_F(SavesTest, ASaveKeepsTheModeAndTheLink) {
  struct Case {
    const char* name;
    const char* link;  // what CONFIG.VLM links to, or null for a plain file
    unsigned mode;
  } cases[] = {
      {"private plain file", nullptr, 0600},      {"group-writable plain file", nullptr, 0664},
      {"relative link", "real/config.txt", 0600}, {"link to a link", "hop", 0640},
      {"absolute link", "ABSOLUTE", 0644},
  };
  mode_t old_umask = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("real");
    fs::remove("CONFIG.VLM");
    fs::remove("hop");
    fs::create_directories("real");
    fs::path target = "CONFIG.VLM";
    if (c.link) {
      target = outside_ / "config.txt";
      if (std::string(c.link) == "real/config.txt") {
        target = "real/config.txt";
        fs::create_symlink(target, "CONFIG.VLM");
      } else if (std::string(c.link) == "hop") {
        fs::create_symlink("real/config.txt", "hop");
        fs::create_symlink("hop", "CONFIG.VLM");
        target = "real/config.txt";
      } else {
        fs::create_symlink(target, "CONFIG.VLM");
      }
    }
    WriteFile(target, "\"old\"\r\n");
    fs::permissions(target, static_cast<fs::perms>(c.mode));
    Save("CONFIG.VLM", "new");
    EXPECT_EQ(FileContents(target), "\"new\"\r\n");
    EXPECT_EQ(Mode(target), c.mode);
    EXPECT_EQ(fs::is_symlink("CONFIG.VLM"), c.link != nullptr);
    EXPECT_EQ(Entries("real").size(), target.parent_path() == "real" ? 1u : 0u);
  }
  ::umask(old_umask);
}

// A disk that takes only part of the file (a file size limit stands in for
// a full disk): the save fails with 61 and leaves the old file and nothing else.
TEST_F(SavesTest, AWriteTheDiskRefusesLeavesTheOldFileAndNoTemporaryFile) {
  WriteFile("CONFIG.VLM", "\"old\"\r\n");
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(testing::FailureOf([] { WriteFileAtomically("CONFIG.VLM", std::string(100, 'x')); }));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kDiskFull);
  EXPECT_EQ(FileContents("CONFIG.VLM"), "\"old\"\r\n");
  EXPECT_EQ(Entries("."), std::vector<std::string>{"CONFIG.VLM"});
}

// A save whose target is no regular file (a FIFO, a socket, a device node,
// in CONFIG.VLM's place or linked from it) is refused with 75: the node and
// the link stay as they were, and nothing is left beside them.
TEST_F(SavesTest, ASaveWhoseTargetIsNoRegularFileIsRefused) {
  struct Kind {
    const char* name;
    std::function<bool()> make;  // at "node"; false when it cannot be made here
  } kinds[] = {
      {"FIFO", [] { return ::mkfifo("node", 0600) == 0; }},
      {"socket",
       [] {
         testing::MakeSocket("node");
         return fs::exists(fs::symlink_status("node"));
       }},
      {"private null device", [] { return ::mknod("node", S_IFCHR | 0600, makedev(1, 3)) == 0; }},
  };
  for (const Kind& kind : kinds) {
    for (bool linked : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (linked ? ", linked" : ""));
      fs::remove("node");
      fs::remove("CONFIG.VLM");
      if (!kind.make()) continue;  // a device node needs the right to make one
      if (linked)
        fs::create_symlink("node", "CONFIG.VLM");
      else
        fs::rename("node", "CONFIG.VLM");
      fs::path node = linked ? "node" : "CONFIG.VLM";
      fs::file_type type = fs::symlink_status(node).type();
      EXPECT_EQ(testing::FailureOf([&] { Save("CONFIG.VLM", "new"); }), kPathFileAccessError);
      EXPECT_EQ(testing::FailureOf([&] { WriteFileAtomically("CONFIG.VLM", "new"); }),
                kPathFileAccessError);
      EXPECT_EQ(fs::symlink_status(node).type(), type);
      EXPECT_EQ(fs::is_symlink("CONFIG.VLM"), linked);
      EXPECT_EQ(Entries(".").size(), linked ? 2u : 1u) << "a temporary file was left";
    }
  }
}

// The new file reaches the disk before it replaces the old one: a flush that
// fails fails the save as the disk does, before any rename, and leaves the
// old file and nothing beside it.
TEST_F(SavesTest, AFailedFlushFailsTheSaveBeforeTheRename) {
  using Step = testing::FailingSaveStep;
  struct Case {
    int error;
    int failure;
  } cases[] = {{EIO, kDeviceIoError}, {ENOSPC, kDiskFull}, {EDQUOT, kDiskFull}};
  WriteFile("CONFIG.VLM", "\"old\"\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Step step(Step::kFlush, 1, c.error);
    EXPECT_EQ(testing::FailureOf([&] { Save("CONFIG.VLM", "new"); }), c.failure);
    EXPECT_EQ(Step::renames(), 0);
    EXPECT_EQ(FileContents("CONFIG.VLM"), "\"old\"\r\n");
    EXPECT_EQ(Entries("."), std::vector<std::string>{"CONFIG.VLM"});
  }
  Step none(Step::kFlush, 0, 0);
  Save("CONFIG.VLM", "new");
  EXPECT_EQ(Step::flushes(), 1);
  EXPECT_EQ(Step::renames(), 1);
  EXPECT_EQ(FileContents("CONFIG.VLM"), "\"new\"\r\n");
}

TEST_F(SavesTest, ANewFileTakesTheUsualMode) {
  mode_t old_umask = ::umask(022);
  Save("NEW.DTA", "x");
  EXPECT_EQ(Mode("NEW.DTA"), 0644u);
  ::umask(old_umask);
}

}  // namespace
}  // namespace con
