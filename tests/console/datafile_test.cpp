// The field reader, the record form and the program's open files.
#include "console/datafile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "console/failure.h"
#include "console/files.h"
#include "tests/console/test_support.h"

namespace con {
namespace {

namespace fs = std::filesystem;
using std::string_literals::operator""s;
using testing::FailureOf;
using testing::FileContents;
using testing::WriteFile;

// A read of one field: T for text, N for a number.
struct Read {
  // Selects both the reader call and the variant alternative that is compared. It must agree with
  // expected, or std::get throws std::bad_variant_access.
  char kind;
  std::variant<std::string, double> expected;
};

struct FieldCase {
  const char* name;
  // A std::string and not a plain pointer, because some inputs hold zero bytes; those rows use the
  // s suffix to keep what follows the zero.
  std::string bytes;
  std::vector<Read> reads;
  bool ends_after;  // at_end() once the reads are done
};

// T and N set kind and value together, so that a table row cannot pair a text read with a number.
Read T(std::string text) { return {'T', std::move(text)}; }
Read N(double value) { return {'N', value}; }

// The rows work as a specification of the reader. For example, 1, line feed, 2 reads as the number
// 12, since a line feed inside a value is dropped, while a carriage return separates fields. The
// one row with ends_after false is A, comma, blank: after A is read the blank still remains, and
// at_end does not count that as the end.
TEST(FieldReaderTest, ReadsFieldsByTheRules) {
  const std::vector<FieldCase> cases = {
      {"quoted text", "\"Hello\"\r\n", {T("Hello")}, true},
      {"unquoted text", "Hello there\r\n", {T("Hello there")}, true},
      {"blanks before a field skipped", "   A\r\n", {T("A")}, true},
      {"A, B gives A and B", "A, B\r\n", {T("A"), T("B")}, true},
      {"quoted comma kept", "\"x, y\",z\r\n", {T("x, y"), T("z")}, true},
      {"quoted line end kept", "\"a\r\nb\"\r\n", {T("a\r\nb")}, true},
      {"blanks after a closing quote skipped", "\"a\"   ,b\r\n", {T("a"), T("b")}, true},
      {"byte after a closing quote starts the next field",
       "\"ab\"cd,e",
       {T("ab"), T("cd"), T("e")},
       true},
      {"trailing blanks dropped", "ABC   \r\nD", {T("ABC"), T("D")}, true},
      {"trailing tab kept", "AB\t\r\n", {T("AB\t")}, true},
      {"leading tab removed", "\tAB\r\n", {T("AB")}, true},
      {"tab before a quote: up to the next quote", "\t\"ab\"cd\r\n", {T("ab")}, true},
      {"tab before a quote with no closing quote", "\t\"ab\r\n", {T("ab")}, true},
      {"byte 0 dropped unquoted", "A\0B\r\n"s, {T("AB")}, true},
      {"byte 0 dropped quoted", "\"A\0B\"\r\n"s, {T("AB")}, true},
      {"line feeds inside a value dropped", "AB\nCD\r\nE", {T("ABCD"), T("E")}, true},
      {"bare line feeds: one long line", "one\ntwo\nthree\n", {T("onetwothree")}, true},
      {"carriage return after line feeds dropped", "AB\n\rCD\r\n", {T("ABCD")}, true},
      {"carriage return after two line feeds dropped", "AB\n\n\rCD\r\n", {T("ABCD")}, true},
      {"bare carriage return separates", "A\rB\r", {T("A"), T("B")}, true},
      {"CR LF separates", "A\r\nB\r\n", {T("A"), T("B")}, true},
      {"empty field between commas", "A,,B", {T("A"), T(""), T("B")}, true},
      {"byte 26 ends the data",
       "A\r\n\x1a"
       "B,C\r\n",
       {T("A")},
       true},
      {"byte 26 inside a quoted field",
       "\"AB\x1a"
       "CD\"",
       {T("AB")},
       true},
      {"last line without a line end", "A\r\nB", {T("A"), T("B")}, true},
      {"last line with a line end", "A\r\nB\r\n", {T("A"), T("B")}, true},
      {"last field followed by blanks only", "A, ", {T("A")}, false},
      {"numbers on separate lines", "3\r\n15\r\n", {N(3), N(15)}, true},
      {"numbers ended by a blank", "12 34\r\n", {N(12), N(34)}, true},
      {"blanks then comma after a number", "12   ,34", {N(12), N(34)}, true},
      {"blank then line end after a number", "12 \r\n34", {N(12), N(34)}, true},
      {"negative number", "-7\r\n", {N(-7)}, true},
      {"explicit plus", "+7", {N(7)}, true},
      {"decimal number", "2.5,", {N(2.5)}, true},
      {"leading point", ".25", {N(0.25)}, true},
      {"exponent", "1.5E2", {N(150)}, true},
      {"negative exponent", "25e-1", {N(2.5)}, true},
      {"D exponent", "3D2", {N(300)}, true},
      {"exponent letter without digits", "4E", {N(4)}, true},
      {"tab and line feed before a number", "\t\n42\r\n", {N(42)}, true},
      {"tab then blank before a number", "\t 42\r\n", {N(42)}, true},
      {"line feed inside a number dropped", "1\n2\r\n", {N(12)}, true},
      {"number field with no number", "abc,5", {N(0), N(5)}, true},
      {"empty number field", ",5", {N(0), N(5)}, true},
      {"quote has no meaning in a number", "\"12\",3", {N(0), N(3)}, true},
      {"hex is not a number", "0x10", {N(0)}, true},
      {"inf is not a number", "inf,nan", {N(0), N(0)}, true},
      {"digits then junk", "12abc,1", {N(12), N(1)}, true},
      {"text then number", "\"ABC\",3,15\r\n", {T("ABC"), N(3), N(15)}, true},
      {"empty file", "", {}, true},
      {"file of byte 26", "\x1a", {}, true},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new reader for each row, so that bytes left over by one case cannot reach the next.
    FieldReader reader = FieldReader::FromBytes(c.bytes);
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      SCOPED_TRACE("read " + std::to_string(i));
      const Read& read = c.reads[i];
      // Stops the test before a read past the end, which would throw, and also catches an at_end
      // that turns true too early.
      ASSERT_FALSE(reader.at_end());
      if (read.kind == 'T') {
        EXPECT_EQ(reader.read_text(), std::get<std::string>(read.expected));
      } else {
        EXPECT_DOUBLE_EQ(reader.read_number(), std::get<double>(read.expected));
      }
    }
    // For the rows without reads, an empty file and a lone byte 26, this is the only check: both
    // are at their end before anything is read.
    EXPECT_EQ(reader.at_end(), c.ends_after);
  }
}

TEST(FieldReaderTest, ReadingPastTheEndIsFailure62) {
  for (const char* bytes : {"", "A\r\n", "A",
                            "A\r\n\x1a"
                            "more"}) {
    SCOPED_TRACE(bytes);
    FieldReader reader = FieldReader::FromBytes(bytes);
    // Takes the one field A where there is one. The empty input is at its end already, so it goes
    // straight to the failing reads.
    if (!reader.at_end()) reader.read_text();
    // Both kinds of read use the same reader, so the second also shows that a failed read leaves
    // it at the end.
    for (bool as_number : {false, true}) {
      try {
        if (as_number)
          reader.read_number();
        else
          reader.read_text();
        ADD_FAILURE() << "no failure";
      } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), kInputPastEnd);
      }
    }
  }
}

TEST(FieldReaderTest, HugeNumberIsOverflowNotACrash) {
  for (const std::string& digits : {std::string(1000, '9'), std::string(60000, '7'), "1E400"s,
                                    "1" + std::string(1000, '0') + "E-995"}) {
    SCOPED_TRACE(digits.substr(0, 12) + "... (" + std::to_string(digits.size()) + " bytes)");
    FieldReader reader = FieldReader::FromBytes(digits + ",5");
    try {
      double value = reader.read_number();
      EXPECT_TRUE(std::isfinite(value));  // a defined result
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), kOverflow);
    }
    EXPECT_EQ(reader.read_number(), 5);  // the field was consumed whole
  }
}

// One read may take at most kMaxFieldBytes bytes, its blanks and separator
// included: up to the bound a field reads as ever, one byte more is failure 9.
TEST(FieldReaderTest, AFieldPastTheBoundIsFailure9) {
  const std::size_t most = FieldReader::kMaxFieldBytes;
  struct Case {
    const char* name;
    std::string field;  // read as text, then END
  } cases[] = {
      {"unquoted", std::string(most - 2, 'x') + "\r\n"},
      {"quoted", "\"" + std::string(most - 4, 'x') + "\"\r\n"},
      {"blanks before it", std::string(most - 3, ' ') + "x\r\n"},
      {"line feeds and bytes 0 it drops",
       std::string(most / 2, '\n') + std::string(most / 2 - 3, '\0') + "x\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.field.size(), most);
    FieldReader reader = FieldReader::FromBytes(c.field + "END");
    EXPECT_EQ(reader.read_text().back(), 'x');
    EXPECT_EQ(reader.read_text(), "END");
    std::string longer = c.field;
    longer.insert(longer.size() - 3, "x");
    FieldReader refused = FieldReader::FromBytes(longer + "END");
    EXPECT_EQ(FailureOf([&] { refused.read_text(); }), kSubscriptOutOfRange);
  }
}

TEST(FieldReaderTest, BinaryJunkReadsToTheEndWithoutCrashing) {
  std::string junk;
  std::uint32_t state = 12345;
  for (int i = 0; i < 50000; ++i) {
    // A generator with a fixed start gives the same 50000 bytes in each run, so a failure can be
    // repeated. Unsigned arithmetic wraps by definition, and the top byte is taken because the low
    // bits of such a generator repeat after a short period.
    state = state * 1103515245u + 12345u;
    char byte = static_cast<char>(state >> 24);
    // Byte 26 would end the data at its first appearance and leave the rest of the junk unread, so
    // it is replaced.
    junk += byte == 26 ? 'z' : byte;
  }
  for (bool as_number : {false, true}) {
    SCOPED_TRACE(as_number ? "numbers" : "texts");
    FieldReader reader = FieldReader::FromBytes(junk);
    int fields = 0;
    while (!reader.at_end()) {
      try {
        if (as_number)
          reader.read_number();
        else
          reader.read_text();
      } catch (const Failure& failure) {
        // Digits in the junk may form a number too large to hold; a failure with another number is
        // an error.
        EXPECT_EQ(failure.number(), kOverflow);
      }
      // A reader that takes at least one byte per field finishes 50000 bytes in about 50000 reads
      // at most. Reaching 60000 means that it no longer advances, and the assertion ends what
      // would be an endless loop.
      ASSERT_LT(++fields, 60000) << "the reader stopped moving";
    }
  }
}

// Texts are quoted, numbers are bare and without a needless decimal point (3.0 becomes 3), commas
// stand between fields, and CR LF ends the record even when it has no fields. Control bytes go out
// as they are, with no escapes.
TEST(RecordLineTest, WritesTheRecordForm) {
  struct Case {
    const char* name;
    std::vector<Field> fields;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"text and numbers", {"ABC"s, 3.0, 15.0}, "\"ABC\",3,15\r\n"},
      {"one text", {"Player"s}, "\"Player\"\r\n"},
      {"negative number", {-4.0}, "-4\r\n"},
      {"zero", {0.0}, "0\r\n"},
      {"fraction", {2.5}, "2.5\r\n"},
      {"control bytes kept", {"a\tb\r\nc\x01"s}, "\"a\tb\r\nc\x01\"\r\n"},
      {"empty text", {""s}, "\"\"\r\n"},
      {"no fields", {}, "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecordLine(c.fields), c.expected);
  }
}

TEST(RecordLineTest, RecordsReadBackUnchanged) {
  // The first text has a comma and a trailing blank, the third a line end of its own; only the
  // quotes keep these from splitting or trimming the field. The second record shows that the first
  // one's line end is used up and yields no extra empty field.
  std::vector<Field> fields = {"x, "s, 7.0, "\x01\x7f\xff\t\r\n end "s, -12.0};
  FieldReader reader = FieldReader::FromBytes(RecordLine(fields) + RecordLine({"next"s}));
  EXPECT_EQ(reader.read_text(), "x, ");
  EXPECT_EQ(reader.read_number(), 7);
  EXPECT_EQ(reader.read_text(), "\x01\x7f\xff\t\r\n end ");
  EXPECT_EQ(reader.read_number(), -12);
  EXPECT_EQ(reader.read_text(), "next");
  EXPECT_TRUE(reader.at_end());
}

TEST(RecordLineTest, RefusesTextThatCannotReadBack) {
  // These three bytes would be changed or cut by the reader: a quote closes the field, a zero byte
  // is dropped, and byte 26 ends the data. The last literal is split after \x1a because b is a hex
  // digit and would be taken into the escape.
  for (const std::string& text : {"a\"b"s, "a\0b"s,
                                  "a\x1a"
                                  "b"s}) {
    // PrintToString escapes the zero and control bytes, so the trace shows the whole text.
    SCOPED_TRACE(::testing::PrintToString(text));
    try {
      RecordLine({text});
      ADD_FAILURE() << "accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), kIllegalFunctionCall);
    }
  }
}

// A temporary folder that is the current directory while a test runs.
class DataFilesTest : public ::testing::Test {
 protected:
  // Drops whatever a test left open, including a test stopped by a failed assertion, so that
  // unfinished writes do not land.
  void TearDown() override { files.abandon_all(); }

  // Declared before files, so it is constructed first and destroyed last: the folder is still
  // there while files is being destroyed.
  testing::WorkFolder folder_{"vlmr-datafiles"};
  DataFiles files;
};

TEST_F(DataFilesTest, ReadsAFileFieldByField) {
  WriteFile("DATA.DTA", "\"Title\",2\r\n10,20\r\n");
  files.open_for_reading("DATA.DTA");
  EXPECT_EQ(files.reader().read_text(), "Title");
  EXPECT_EQ(files.reader().read_number(), 2);
  EXPECT_EQ(files.reader().read_number(), 10);
  EXPECT_EQ(files.reader().read_number(), 20);
  EXPECT_TRUE(files.reader().at_end());
  files.close_all();
  // After close_all there is no file to read, and asking for the reader fails instead of giving
  // back the old one.
  EXPECT_EQ(FailureOf([&] { files.reader(); }), kBadFileNumber);
}

// The 5000 records come to 87780 bytes before byte 26. Their length grows with the number of
// digits, from 12 to 18 bytes, so chunk boundaries do not keep falling at the same place in a
// record.
TEST_F(DataFilesTest, ReadsAFileLargerThanOneChunk) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i)
    bytes += std::to_string(i) + ",\"text " + std::to_string(i) + "\"\r\n";
  WriteFile("BIG.DTA", bytes +
                           "\x1a"
                           "junk after the end");
  files.open_for_reading("BIG.DTA");
  for (int i = 0; i < 5000; ++i) {
    // An assertion that stops at the first mismatch, since one lost byte could otherwise report
    // thousands of failures.
    ASSERT_EQ(files.reader().read_number(), i);
    ASSERT_EQ(files.reader().read_text(), "text " + std::to_string(i));
  }
  EXPECT_TRUE(files.reader().at_end());
}

TEST_F(DataFilesTest, NamesAreFoundThroughBackslashesAndWithoutCase) {
  fs::create_directories("Data/Sub");
  WriteFile("Data/Sub/Notes.Txt", "found\r\n");
  // The first name differs from the stored one in its separators only, the third in case only, and
  // the others in both. Folder names have to be matched without case as well as the file name.
  for (const char* name : {"Data\\Sub\\Notes.Txt", "DATA\\SUB\\NOTES.TXT", "data/sub/notes.txt",
                           "./DATA\\sub\\NOTES.txt"}) {
    SCOPED_TRACE(name);
    files.open_for_reading(name);
    EXPECT_EQ(files.reader().read_text(), "found");
    // Needed in each round, because opening is refused while another file is being read.
    files.close_all();
  }
}

TEST_F(DataFilesTest, OpeningFailuresHaveTheirNumbers) {
  // An ordinary file used as a folder in one of the names below: it exists, but nothing can be
  // found under it, so the failure is path not found.
  WriteFile("plain", "x");
  fs::create_directories("folder");
  struct Case {
    const char* name;
    int failure;
  };
  // The failure depends on which part of the name is wrong. A missing last part in a folder that
  // exists is file not found; a missing folder is path not found. A name that leads to a folder is
  // found, but cannot be read as a file.
  for (const Case& c : std::vector<Case>{{"MISSING.DTA", kFileNotFound},
                                         {"NOWHERE\\x.txt", kPathNotFound},
                                         {"folder\\MISSING.DTA", kFileNotFound},
                                         {"plain\\x.txt", kPathNotFound},
                                         {"", kBadFileName},
                                         {"folder", kPathFileAccessError}}) {
    SCOPED_TRACE(c.name);
    // A failed opening must leave nothing open, or the next row would get the already open failure
    // in place of its own.
    EXPECT_EQ(FailureOf([&] { files.open_for_reading(c.name); }), c.failure);
  }
}

// The descriptors this process has open, by number.
std::vector<std::string> OpenDescriptors() {
  std::vector<std::string> numbers;
  // Listing the folder takes a descriptor itself, and that one is in the list too. It gets the
  // lowest free number, so two lists match as long as nothing was left open between them.
  for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
    numbers.push_back(entry.path().filename().string());
  // Directory order is unspecified, so the lists are sorted before they are compared. The order is
  // that of text, 10 before 2, which is enough for equality.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// However reading ends, the file read is closed: the process holds the same
// descriptors as before.
TEST_F(DataFilesTest, EveryWayOfFinishingWithAReadFileClosesIt) {
  if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "no list of open descriptors here";
  WriteFile("DATA.DTA", "\"Title\",2\r\n");
  struct Case {
    const char* name;
    std::function<void()> read;
  } cases[] = {
      {"read through, then close all",
       [&] {
         files.open_for_reading("DATA.DTA");
         files.reader().read_text();
         files.reader().read_number();
         files.close_all();
       }},
      {"read in part, then close all",
       [&] {
         files.open_for_reading("DATA.DTA");
         files.reader().read_text();
         files.close_all();
       }},
      {"read past the end, then abandon all",
       [&] {
         files.open_for_reading("DATA.DTA");
         // The file has two fields: the first read gives 0 for the quoted title, the second gives
         // 2, and the third runs past the end. FailureOf catches that failure, so abandon_all is
         // still reached.
         for (int i = 0; i < 3; ++i) FailureOf([&] { files.reader().read_number(); });
         files.abandon_all();
       }},
      {"the whole file at once", [] { ReadFileBytes("DATA.DTA", 100); }},
  };
  for (const Case& c : cases) {
    std::vector<std::string> before = OpenDescriptors();
    // Three rounds make a descriptor lost per read show up as three extra numbers, and show that
    // the file can be opened again after each way of finishing.
    for (int i = 0; i < 3; ++i) c.read();
    EXPECT_EQ(OpenDescriptors(), before) << c.name;
  }
}

// Data are read only from regular files: a FIFO, a device or a socket in a
// data file's place, or linked from it, is failure 75 at once, never a wait
// for a writer that does not come or an endless read.
TEST_F(DataFilesTest, WhatIsNoRegularFileIsFailure75AtOnce) {
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  fs::create_symlink("fifo", "Intro.NTS");
  fs::create_symlink("/dev/zero", "zero.NTS");
  fs::create_symlink("/dev/full", "CONFIG.VLM");
  testing::MakeSocket("socket");
  std::vector<std::string> names = {"fifo", "Intro.NTS", "zero.NTS", "CONFIG.VLM", "socket"};
  if (::mknod("null", S_IFCHR | 0600, makedev(1, 3)) == 0) names.push_back("null");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(
        testing::StatusWithin(10, [&] { return FailureOf([&] { files.open_for_reading(name); }); }),
        kPathFileAccessError);
    EXPECT_EQ(testing::StatusWithin(10, [&] { return FailureOf([&] { ReadFileBytes(name, 9); }); }),
              kPathFileAccessError);
  }
  // A regular file still reads after the refusals.
  WriteFile("plain", "1");
  files.open_for_reading("plain");
  EXPECT_EQ(files.reader().read_number(), 1);
}

// A huge file fails as soon as one field passes the bound, with failure 9
// naming the file, instead of being read to its end: 2 GB of nothing (a
// sparse file), a line without end, a quote never closed.
TEST_F(DataFilesTest, AHugeFieldIsFailure9NamingTheFile) {
  struct Case {
    const char* name;
    std::string start;
    std::uintmax_t size;  // zeros after the start
  } cases[] = {
      {"NOTHING.NTS", "", std::uintmax_t{2} << 30},
      {"LONG.NTS", "1\r\n" + std::string(200000, 'x'), 0},
      {"QUOTE.NTS", "\"" + std::string(200000, 'x') + "\r\n", 0},
  };
  for (const Case& c : cases) {
    for (bool as_number : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (as_number ? " as numbers" : " as texts"));
      WriteFile(c.name, c.start);
      if (c.size) fs::resize_file(c.name, c.size);
      files.open_for_reading(c.name);
      try {
        for (int i = 0; i < 2; ++i)
          as_number ? (void)files.reader().read_number() : (void)files.reader().read_text();
        ADD_FAILURE() << "read to the end";
      } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), kSubscriptOutOfRange);
        EXPECT_NE(std::string(failure.what()).find(c.name), std::string::npos) << failure.what();
      }
      files.abandon_all();
      fs::remove(c.name);
    }
  }
}

TEST_F(DataFilesTest, OpeningASecondFileWhileOneIsOpenIsRefused) {
  WriteFile("A.DTA", "1");
  files.open_for_reading("A.DTA");
  EXPECT_EQ(FailureOf([&] { files.open_for_reading("A.DTA"); }), kFileAlreadyOpen);
  files.close_all();
  // The refused opening has no lasting effect: after close_all the same file opens again and is
  // read from its start.
  files.open_for_reading("A.DTA");
  EXPECT_EQ(files.reader().read_number(), 1);
}

TEST_F(DataFilesTest, RewriteLandsOnlyAtCloseAll) {
  WriteFile("clues", "\"old\"\r\n");
  files.create("CLUES");  // found without regard to case: rewrites "clues"
  files.write_record({"one"s, 1.0});
  files.write_record({"two"s});
  // Records are held apart from the target until close_all, so a program that stops halfway leaves
  // the old contents whole.
  EXPECT_EQ(FileContents("clues"), "\"old\"\r\n");
  files.close_all();
  EXPECT_EQ(FileContents("clues"), "\"one\",1\r\n\"two\"\r\n");
  // Relies on a file system that tells case apart; on one that does not, this name would find
  // clues and the check would fail.
  EXPECT_FALSE(fs::exists("CLUES"));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1)
      << "no temporary file left behind";
}

// A file created without any record still lands at close_all, as an empty file, whether or not the
// name existed before.
TEST_F(DataFilesTest, CreateMakesANewFileAndEmptiesAnOldOne) {
  WriteFile("OLD.DTA", "\"a\"\r\n\"b\"\r\n");
  files.create("NEW.DTA");
  files.close_all();
  EXPECT_EQ(FileContents("NEW.DTA"), "");
  files.create("OLD.DTA");
  files.close_all();
  EXPECT_EQ(FileContents("OLD.DTA"), "");
}

// Files written together land as one save, all or none: a failure in the
// second file's save, before its rename or at it, leaves both old files as
// they were (the first put back once replaced, or removed when it is new),
// and nothing beside them.
TEST_F(DataFilesTest, FilesWrittenTogetherLandAllOrNone) {
  using Step = testing::FailingSaveStep;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<Step>()> inject;  // once both files are written
    int failure;
  } cases[] = {
      {"the second flush fails", [] { return std::make_unique<Step>(Step::kFlush, 2, EIO); },
       kDeviceIoError},
      {"the second rename fails", [] { return std::make_unique<Step>(Step::kRename, 2, EIO); },
       kDeviceIoError},
      {"the second has no room", [] { return std::make_unique<Step>(Step::kFlush, 2, ENOSPC); },
       kDiskFull},
      {"the second's folder is gone",
       [] {
         fs::remove_all("SUB");
         return nullptr;
       },
       kPathNotFound},
  };
  for (const Case& c : cases) {
    for (bool first_is_new : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (first_is_new ? ", the first file new" : ""));
      fs::remove("CONFIG.VLM");
      if (!first_is_new) WriteFile("CONFIG.VLM", "\"old\"\r\n");
      fs::create_directories("SUB");
      WriteFile("SUB/screen", "old page");
      files.create("CONFIG.VLM");
      files.write_record({"new"s});
      files.create("SUB\\screen");
      files.write_bytes("new page");
      std::unique_ptr<Step> step = c.inject();
      EXPECT_EQ(FailureOf([&] { files.close_all(); }), c.failure);
      EXPECT_EQ(fs::exists("CONFIG.VLM"), !first_is_new);
      if (!first_is_new) {
        EXPECT_EQ(FileContents("CONFIG.VLM"), "\"old\"\r\n");
      }
      bool sub = fs::exists("SUB");
      if (sub) {
        EXPECT_EQ(FileContents("SUB/screen"), "old page");
        EXPECT_EQ(std::distance(fs::directory_iterator("SUB"), fs::directory_iterator()), 1);
      }
      EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()),
                (first_is_new ? 0 : 1) + (sub ? 1 : 0))
          << "a temporary file was left";
    }
  }
}

TEST_F(DataFilesTest, AbandonAllKeepsTheOldFile) {
  WriteFile("CONFIG.VLM", "\"old\"\r\n");
  files.create("CONFIG.VLM");
  files.write_record({"new"s});
  files.abandon_all();
  EXPECT_EQ(FileContents("CONFIG.VLM"), "\"old\"\r\n");
  // One entry in the folder means that the temporary file was removed as well, not just left
  // unused.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
  files.close_all();  // nothing left to land
  EXPECT_EQ(FileContents("CONFIG.VLM"), "\"old\"\r\n");
}

TEST_F(DataFilesTest, WritingFailures) {
  EXPECT_EQ(FailureOf([&] { files.write_record({"x"s}); }), kBadFileNumber);
  EXPECT_EQ(FailureOf([&] { files.create("NOWHERE\\x.txt"); }), kPathNotFound);
  files.create("A.TXT");
  EXPECT_EQ(FailureOf([&] { files.create("A.TXT"); }), kFileAlreadyOpen);

  // The target became a folder with something in it after the file was
  // created: it cannot land, and its temporary file goes too, and so does
  // A.TXT, which was to land with it.
  files.create("B.DTA");
  files.write_record({"lost"s});
  fs::create_directories("B.DTA/inside");
  EXPECT_EQ(FailureOf([&] { files.close_all(); }), kPathFileAccessError);
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator("."))
    entries.push_back(entry.path().generic_string());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"./B.DTA", "./B.DTA/inside"}));
}

TEST_F(DataFilesTest, ReadOnlyFileOrFolderIsFailure70) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not apply";
  WriteFile("LOCKED.DTA", "\"keep\"\r\n");
  fs::permissions("LOCKED.DTA", fs::perms::owner_read);
  // A write-protected file is refused at create, before any record is written, and not at
  // close_all when the data would be lost.
  EXPECT_EQ(FailureOf([&] { files.create("LOCKED.DTA"); }), kPermissionDenied);
  EXPECT_EQ(FileContents("LOCKED.DTA"), "\"keep\"\r\n");

  fs::create_directories("ro");
  // Execute permission lets names inside the folder be looked up, so the failure comes from the
  // missing write permission and not from the search.
  fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(FailureOf([&] { files.create("ro\\NEW.DTA"); }), kPermissionDenied);
}

// A file that may not be read is a path/file access error; write-protection
// is a matter of writing.
TEST_F(DataFilesTest, UnreadableFileIsFailure75) {
  // The error numbers are passed in directly, so this part also runs as root; only the checks on
  // real files below are skipped there.
  for (int error : {EACCES, EPERM}) {
    EXPECT_EQ(FailureOf([&] { ThrowFileError(error, "X.DTA", FileAccess::kRead); }),
              kPathFileAccessError);
    EXPECT_EQ(FailureOf([&] { ThrowFileError(error, "X.DTA", FileAccess::kWrite); }),
              kPermissionDenied);
  }
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not apply";
  WriteFile("SECRET.DTA", "x");
  fs::permissions("SECRET.DTA", fs::perms::none);
  EXPECT_EQ(FailureOf([&] { files.open_for_reading("SECRET.DTA"); }), kPathFileAccessError);
  // Both ways of reading, through the field reader and as a whole file, must report the same
  // failure.
  EXPECT_EQ(FailureOf([&] { ReadFileBytes("SECRET.DTA", 10); }), kPathFileAccessError);
}

// Every number used as a whole number goes through one conversion: the
// nearest integer, or failure 6 naming the file when no int holds it.
TEST_F(DataFilesTest, WholeNumbersBeyondAnIntAreFailure6NamingTheFile) {
  // The halves show rounding to even: 2.5 gives 2 and 3.5 gives 4. The fourth number of the second
  // line is split by a bare line feed, which the reader drops, so 21845 twice becomes 2184521845,
  // more than the largest int, 2147483647.
  WriteFile("BORDATA.DTA",
            "2147483647,-2147483648,2.5,3.5,-0.6\r\n"
            "2147483648,-2147483649,1E10,21845\n21845\r\n"
            "32767,-32768,32768,-32769,1000000\r\n");
  files.open_for_reading("BORDATA.DTA");
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
  // negating it would give a wider type.
  for (int expected : {2147483647, -2147483647 - 1, 2, 4, -1})
    EXPECT_EQ(files.read_whole(), expected);
  // Each refused number is still consumed. If it were not, the reads would stay on the first one,
  // and the sprite words below would start at the wrong field.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    try {
      files.read_whole();
      ADD_FAILURE() << "accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), kOverflow);
      EXPECT_NE(std::string(failure.what()).find("BORDATA.DTA"), std::string::npos)
          << failure.what();
    }
  }
  // A sprite word is a signed 16-bit number returned as its bit pattern, so -32768 becomes 0x8000.
  // The three that follow are outside -32768 to 32767 and overflow, although an int could hold
  // them.
  EXPECT_EQ(files.read_sprite_word(), 0x7FFF);
  EXPECT_EQ(files.read_sprite_word(), 0x8000);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(FailureOf([&] { files.read_sprite_word(); }), kOverflow);
  EXPECT_TRUE(files.reader().at_end());
}

}  // namespace
}  // namespace con
