// Printed sheets: what the queue is given, and how `lp` is run and judged.
#include "hosts/printer/lp_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "console/failure.h"
#include "tests/console/test_support.h"

namespace fs = std::filesystem;

namespace {

// Calls PrinterSheetText directly, so no `lp` runs here. Esc N goes together with the one byte
// after it: the prologue loses Esc, N and the line feed, but keeps its three carriage returns. One
// byte above 127 can grow into several, as 0x82 becomes C3 A9.
TEST(PrinterSheet, DropsThePerforationSkipAndSpeaksUtf8) {
  struct Case {
    const char* name;
    std::string bytes, expected;
  } cases[] = {
      {"the prologue", std::string("\x1bN\n\r\r\rTITLE\r\n"), "\r\r\rTITLE\r\n"},
      {"plain lines stay as they are", "1. Who?\r\n   \r\n", "1. Who?\r\n   \r\n"},
      {"code page 437 above 127", "caf\x82\r\n", "caf\xC3\xA9\r\n"},
      {"another escape is kept", "\x1b@x", "\x1b@x"},
      {"an Esc N cut short at the end", "ab\x1bN", "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(con::PrinterSheetText(c.bytes), c.expected) << c.name;
}

// A folder that stands in for PATH, holding a fake `lp` when one is written.
class FakeLp : public ::testing::Test {
 protected:
  // PATH is replaced, not extended, so a real `lp` cannot be found and no test prints. The null
  // check matters because a std::string cannot be built from a null pointer.
  void SetUp() override {
    const char* path = std::getenv("PATH");
    saved_path_ = path ? path : "";
    setenv("PATH", dir_.c_str(), 1);
  }
  void TearDown() override { setenv("PATH", saved_path_.c_str(), 1); }
  // An lp that records its arguments and its input, then exits with status.
  void WriteLp(int status) {
    fs::path lp = dir_ / "lp";
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete before it is run. It names /bin/cat in full because PATH holds only this folder.
    // Appending lets a second job show up as a second end marker.
    std::ofstream(lp) << "#!/bin/sh\n"
                      << "echo \"$@\" >> '" << (dir_ / "args").string() << "'\n"
                      << "/bin/cat >> '" << (dir_ / "jobs").string() << "'\n"
                      << "echo '--end of job--' >> '" << (dir_ / "jobs").string() << "'\n"
                      << (status ? "echo 'lp: Error - No default destination.' >&2\n" : "")
                      << "exit " << status << "\n";
    // A newly written file is not executable until this adds the permission.
    fs::permissions(lp, fs::perms::owner_all);
  }
  std::string Read(const char* name) { return con::testing::FileContents(dir_ / name); }

  con::testing::WorkFolder folder_{"vlmr-lp"};
  // Initialised from folder_, so it must stay declared after it.
  fs::path dir_ = folder_.path();
  std::string saved_path_;
};

TEST_F(FakeLp, ASheetIsOneJobOnStandardInput) {
  WriteLp(0);
  std::string sheet(100000, 'x');  // larger than a pipe holds
  sheet += "\r\nend\r\n";
  con::SubmitPrintJob(sheet);
  EXPECT_EQ(Read("jobs"), sheet + "--end of job--\n");
  // echo joins the arguments with spaces, so the title shows without quotes.
  EXPECT_EQ(Read("args"), "-s -t Vellamore Study Guide -o document-format=text/plain\n");
}

TEST_F(FakeLp, NoLpOnThePathIsADeviceFault) {
  try {
    con::SubmitPrintJob("a sheet\r\n");
    FAIL() << "printed without lp";
  } catch (const con::Failure& failure) {
    EXPECT_EQ(failure.number(), con::kDeviceFault);
  }
}

TEST_F(FakeLp, ARefusedJobIsADeviceFaultNamingTheReason) {
  WriteLp(1);
  try {
    con::SubmitPrintJob("a sheet\r\n");
    FAIL() << "a refused job passed";
  } catch (const con::Failure& failure) {
    EXPECT_EQ(failure.number(), con::kDeviceFault);
    EXPECT_NE(std::string(failure.what()).find("No default destination"), std::string::npos)
        << failure.what();
  }
}

// The script exits with 0, so the exit status alone cannot reveal the failure. A megabyte cannot
// fit in a default pipe, so the write meets a closed reader, and an unhandled SIGPIPE would kill
// the test process.
TEST_F(FakeLp, AnLpThatReadsNothingIsAFaultNotABrokenPipe) {
  fs::path lp = dir_ / "lp";
  std::ofstream(lp) << "#!/bin/sh\nexit 0\n";
  fs::permissions(lp, fs::perms::owner_all);
  EXPECT_THROW(con::SubmitPrintJob(std::string(1 << 20, 'x')), con::Failure);
}

}  // namespace
