// The text screen: the memory image, printing, scrolling, pages and modes,
// and saved page files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/failure.h"
#include "tests/console/recording_host.h"
#include "tests/console/test_support.h"

namespace con {
namespace {

using testing::FailureOf;
using testing::FileContents;
using testing::WriteFile;

class TextScreenTest : public ::testing::Test {
 protected:
  // Reads memory directly, without the console's own row and column arithmetic, so the layout is
  // checked independently of char_at.
  std::uint8_t Ram(int offset) const { return console.video().ram[offset]; }
  // The characters of a row of the active page, trailing blanks removed.
  std::string Row(int row) {
    std::string text;
    // Follows the current width, so the helper also works with 40 columns.
    for (int col = 1; col <= console.video().columns; ++col)
      text += static_cast<char>(console.char_at(row, col));
    // For a blank row the search returns npos, and adding 1 wraps to 0, which gives an empty
    // string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  testing::RecordingHost host;
  Console console{host};
};

TEST_F(TextScreenTest, CellsAndAttributesLieWhereTheMemoryImageSays) {
  // A cell lies at 4096 * page + 2 * ((row - 1) * 80 + column - 1), character first and attribute
  // after it. The attribute holds the low four bits of the foreground, three bits of background
  // above them and blink on top. Foreground 28 on 0 gives 0x0C plus 0x80, so 0x8C; background 9
  // loses its high bit and gives 0x17.
  struct Case {
    const char* name;
    int page, row, col, fg, bg;
    int offset;
    std::uint8_t attribute;
  };
  const std::vector<Case> cases = {
      {"top left, white on black", 0, 1, 1, 7, 0, 0, 0x07},
      {"row 2 col 3", 0, 2, 3, 14, 4, 2 * (80 + 2), 0x4E},
      {"bottom right", 0, 25, 80, 15, 1, 2 * (24 * 80 + 79), 0x1F},
      {"blinking", 0, 10, 40, 16 + 12, 0, 2 * (9 * 80 + 39), 0x8C},
      {"background 9 shows as 1", 0, 3, 1, 7, 9, 2 * (2 * 80), 0x17},
      {"background 15 shows as 7", 0, 3, 2, 0, 15, 2 * (2 * 80 + 1), 0x70},
      {"page 1", 1, 1, 1, 2, 0, 4096, 0x02},
      {"page 3 bottom right", 3, 25, 80, 31, 7, 3 * 4096 + 2 * (24 * 80 + 79), 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the page written to changes; page 0 stays visible, so the cases also show that hidden
    // pages can be written and read.
    console.set_pages(c.page, 0);
    console.color(c.fg, c.bg);
    console.locate(c.row, c.col);
    console.print("Q");
    EXPECT_EQ(Ram(c.offset), 'Q');
    EXPECT_EQ(Ram(c.offset + 1), c.attribute);
    EXPECT_EQ(console.char_at(c.row, c.col), 'Q');
    EXPECT_EQ(console.attribute_at(c.row, c.col), c.attribute);
  }
}

TEST_F(TextScreenTest, TextRunsOnPastTheLastColumn) {
  console.locate(3, 75);
  // Columns 75 to 80 take six characters, and the other four open row 4, leaving the cursor at
  // column 5.
  console.print("abcdefghij");
  EXPECT_EQ(Row(3).substr(74), "abcdef");
  EXPECT_EQ(Row(4), "ghij");
  EXPECT_EQ(console.row(), 4);
  EXPECT_EQ(console.column(), 5);
}

TEST_F(TextScreenTest, FillingTheLastRowDoesNotScrollUntilTheNextCharacter) {
  console.locate(1, 1);
  console.print("top");
  console.locate(25, 1);
  console.print(std::string(80, 'z'));
  EXPECT_EQ(Row(1), "top") << "printing up to column 80 of row 25 does not scroll";
  EXPECT_EQ(Row(25), std::string(80, 'z'));
  // The wrap is held back until another character needs room. If it happened at once, filling the
  // last cell of the screen would push row 1 off the top.
  EXPECT_EQ(console.row(), 25);
  console.print("!");
  EXPECT_EQ(Row(1), "") << "the next character wraps and scrolls";
  EXPECT_EQ(Row(24), std::string(80, 'z'));
  EXPECT_EQ(Row(25), "!");
  EXPECT_EQ(console.column(), 2);
}

TEST_F(TextScreenTest, FullRowThenLineEndAdvancesOneRow) {
  console.locate(5, 1);
  // The row is exactly full, so a wrap is pending when the line end comes. The two must merge into
  // one move, or row 6 would be left blank.
  console.print_line(std::string(80, 'x'));
  EXPECT_EQ(console.row(), 6);
  EXPECT_EQ(console.column(), 1);
  console.print("next");
  EXPECT_EQ(Row(6), "next");
}

TEST_F(TextScreenTest, PrintLineScrollsAtTheBottom) {
  for (int i = 1; i <= 26; ++i) console.print_line("line " + std::to_string(i));
  EXPECT_EQ(Row(1), "line 3");
  EXPECT_EQ(Row(24), "line 26");
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(console.row(), 25);
  EXPECT_EQ(console.column(), 1);
}

TEST_F(TextScreenTest, ScrollingFillsTheNewRowWithTheCurrentBackground) {
  console.color(7, 1);
  console.locate(25, 1);
  console.print_line("x");
  // Shifts before masking, which leaves the three background bits without the blink bit. Column 40
  // was never printed on, so its colour comes from the scroll.
  EXPECT_EQ(console.attribute_at(25, 40) >> 4 & 7, 1);
  EXPECT_EQ(console.char_at(25, 40), ' ');
}

// A number starts with a minus sign or a space in its place and ends with a space; the zero before
// a decimal point is dropped. Negative zero counts as not negative.
TEST_F(TextScreenTest, NumberForm) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{0, " 0 "},
                                         {7, " 7 "},
                                         {-3, "-3 "},
                                         {0.5, " .5 "},
                                         {-0.25, "-.25 "},
                                         {1234, " 1234 "},
                                         {100000, " 100000 "},
                                         {2.5, " 2.5 "},
                                         {-0.0, " 0 "}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(NumberForm(c.value), c.text);
  }
  console.locate(7, 30);
  console.print("ERROR # ");
  console.print_number(62);
  EXPECT_EQ(Row(7).substr(29), "ERROR #  62");
  // Starts at 30, then 8 columns of text and 4 for " 62 ". The trailing space moves the cursor
  // although Row trims it from the text.
  EXPECT_EQ(console.column(), 30 + 8 + 4);
}

TEST_F(TextScreenTest, PrintSpacesWritesBlanksInTheCurrentColours) {
  console.locate(2, 1);
  console.print("XXXXXXXX");
  console.color(0, 7);
  console.locate(2, 3);
  console.print_spaces(4);
  console.print_spaces(0);
  console.print_spaces(-2);
  EXPECT_EQ(Row(2), "XX    XX");
  EXPECT_EQ(console.attribute_at(2, 3), 0x70);
  EXPECT_EQ(console.attribute_at(2, 7), 0x07);
  // Only the first call moved the cursor, from 3 to 7; counts of zero and below write nothing and
  // raise no failure.
  EXPECT_EQ(console.column(), 7);
}

TEST_F(TextScreenTest, ClsClearsTheActivePageToTheCurrentBackground) {
  console.print("page0");
  console.set_pages(2, 0);
  console.print("page2");
  console.color(14, 4);
  console.cls();
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(console.attribute_at(1, 1) >> 4 & 7, 4);
  EXPECT_EQ(console.attribute_at(25, 80) >> 4 & 7, 4);
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.column(), 1);
  // Makes page 0 both active and visible, which is needed because Row reads the active page.
  console.set_page(0);
  EXPECT_EQ(Row(1), "page0") << "other pages are untouched";
}

TEST_F(TextScreenTest, ActiveAndVisiblePages) {
  console.set_pages(1, 0);
  console.print("hidden");
  EXPECT_EQ(console.video().active_page, 1);
  EXPECT_EQ(console.video().visible_page, 0);
  EXPECT_EQ(Ram(4096), 'h');
  // A text page at rest is filled with blanks, not with zero bytes.
  EXPECT_EQ(Ram(0), ' ');
  console.set_page(3);
  EXPECT_EQ(console.video().active_page, 3);
  EXPECT_EQ(console.video().visible_page, 3);
  // The valid pages are 0 to 3, and each argument is checked on its own.
  for (auto [active, visible] : std::vector<std::pair<int, int>>{{4, 0}, {0, 4}, {-1, 0}}) {
    SCOPED_TRACE(std::to_string(active) + "," + std::to_string(visible));
    EXPECT_EQ(FailureOf([&] { console.set_pages(active, visible); }), kIllegalFunctionCall);
  }
}

TEST_F(TextScreenTest, CopyPageCopiesCharactersAndAttributes) {
  console.color(12, 1);
  console.locate(10, 10);
  console.print("copied");
  console.copy_page(0, 2);
  // The copy does not change the active page, so it has to be selected before its cells can be
  // read.
  console.set_page(2);
  EXPECT_EQ(Row(10).substr(9), "copied");
  EXPECT_EQ(console.attribute_at(10, 10), 0x1C);
  EXPECT_EQ(FailureOf([&] { console.copy_page(0, 4); }), kIllegalFunctionCall);
}

TEST_F(TextScreenTest, LocateOutOfRangeIsFailure5) {
  struct Case {
    // An empty value leaves that coordinate as it is, but the other one is still checked: column
    // 81 fails even without a row. An expected failure of 0 means the call is accepted.
    std::optional<int> row, col;
    int failure;
  };
  for (const Case& c : std::vector<Case>{{0, 1, 5},
                                         {26, 1, 5},
                                         {1, 0, 5},
                                         {1, 81, 5},
                                         {25, 80, 0},
                                         {std::nullopt, 81, 5},
                                         {26, std::nullopt, 5},
                                         {std::nullopt, std::nullopt, 0}}) {
    SCOPED_TRACE(std::to_string(c.row.value_or(-1)) + "," + std::to_string(c.col.value_or(-1)));
    EXPECT_EQ(FailureOf([&] { console.locate(c.row, c.col); }), c.failure);
  }
  console.locate(4, 9);
  // Keeps row 4, moves only the column and turns the cursor on.
  console.locate(std::nullopt, 20, true);
  EXPECT_EQ(console.row(), 4);
  EXPECT_EQ(console.column(), 20);
  EXPECT_TRUE(console.video().cursor_visible);
}

TEST_F(TextScreenTest, BadColoursAreFailure5) {
  for (auto [fg, bg] : std::vector<std::pair<int, int>>{{32, 0}, {-1, 0}, {7, 16}, {7, -1}}) {
    SCOPED_TRACE(std::to_string(fg) + " on " + std::to_string(bg));
    EXPECT_EQ(FailureOf([&] { console.color(fg, bg); }), kIllegalFunctionCall);
  }
  console.color(std::nullopt, 3);
  // Still the starting colour, so neither the refused calls nor the omitted argument changed the
  // foreground.
  EXPECT_EQ(console.foreground(), 7);
  EXPECT_EQ(console.background(), 3);
}

TEST_F(TextScreenTest, ModeSwitchesClearTheScreen) {
  console.print("before");
  console.set_graphics_mode();
  EXPECT_EQ(console.video().mode, ScreenMode::kGraphics);
  // Graphics mode clears to zero bytes over the whole video memory, since the text mode blank,
  // 0x20 with an attribute, would show as pixels.
  for (int i = 0; i < kVideoBytes; ++i) ASSERT_EQ(Ram(i), 0) << "graphics memory cleared at " << i;
  // Fills the whole 320 by 200 picture, so that leftover bytes would show up as characters if the
  // switch to text mode did not clear them.
  console.fill_box(0, 0, 319, 199, 3);
  console.set_text_mode();
  EXPECT_EQ(console.video().mode, ScreenMode::kText);
  EXPECT_EQ(console.video().columns, 80);
  // All the pages share the video memory that graphics mode used, so each one has to be cleared
  // and not just the first.
  for (int page = 0; page < kTextPages; ++page) {
    console.set_page(page);
    for (int row = 1; row <= 25; ++row)
      ASSERT_EQ(Row(row), "") << "page " << page << " row " << row;
  }
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.column(), 1);
}

TEST_F(TextScreenTest, FortyColumns) {
  console.print("x");
  console.set_width(40);
  EXPECT_EQ(console.video().columns, 40);
  EXPECT_EQ(Row(1), "") << "a width change clears the screen";
  console.locate(2, 38);
  console.print("abcde");
  // Row 2 starts after 40 cells, not 80, so column 38 is cell 40 + 37. The characters d and e do
  // not fit and go to row 3.
  EXPECT_EQ(Ram(2 * (40 + 37)), 'a');  // rows are 40 cells long
  EXPECT_EQ(Row(3), "de");
  // The limit for columns follows the width in force: 41 is refused here, while 80 is accepted
  // again after the switch back.
  EXPECT_EQ(FailureOf([&] { console.locate(1, 41); }), kIllegalFunctionCall);
  EXPECT_EQ(FailureOf([&] { console.set_width(60); }), kIllegalFunctionCall);
  console.set_width(80);
  EXPECT_EQ(console.video().columns, 80);
  EXPECT_NO_THROW(console.locate(1, 80));
}

class SavedPageTest : public TextScreenTest {
 protected:
  // Makes a temporary folder the current directory, so bare names such as "screen" are created
  // there and removed with it.
  testing::WorkFolder folder_{"vlmr-pages"};
};

TEST_F(SavedPageTest, SaveWritesTheHeaderAndThePage) {
  for (int page = 0; page < kTextPages; ++page) {
    SCOPED_TRACE(page);
    console.set_pages(page, 0);
    // A different colour and text for each page, so saving the wrong page would show in the bytes.
    console.color(page + 1, 0);
    console.locate(1, 1);
    console.print("P" + std::to_string(page));
    console.save_page(page, "screen");
    std::string bytes = FileContents("screen");
    // The 80 by 25 cells need only 4000 bytes; the file holds the full 4096 that a page occupies
    // in memory.
    ASSERT_EQ(bytes.size(), 7u + 4096u);
    int offset = 4096 * page;
    // The header is a 0xFD mark, then segment 0xB800, offset and length, low byte first. Page 3
    // has offset 12288, which is 0x3000 and is stored as 00 30; the length 0x1000 is 4096. It is
    // built from single characters because it contains NUL bytes.
    const std::string header = {
        '\xFD', '\x00', '\xB8', static_cast<char>(offset & 0xFF), static_cast<char>(offset >> 8),
        '\x00', '\x10'};
    EXPECT_EQ(bytes.substr(0, 7), header);
    EXPECT_EQ(
        bytes.substr(7),
        std::string(reinterpret_cast<const char*>(console.video().ram.data()) + offset, 4096));
    EXPECT_EQ(bytes[7], 'P');
    EXPECT_EQ(bytes[8], static_cast<char>(page + 1));
  }
}

TEST_F(SavedPageTest, LoadIgnoresTheHeaderAndLandsOnThePageAsked) {
  console.locate(12, 30);
  console.print("saved from page 0");
  console.save_page(0, "screen");
  std::string bytes = FileContents("screen");
  // The header now reads segment 0xB812, offset 0x0034 and length 0x1001. The load must go by the
  // page argument instead, or the text would land elsewhere.
  bytes[1] = '\x12';  // another segment, offset and length
  bytes[3] = '\x34';
  bytes[5] = '\x01';
  WriteFile("screen", bytes);
  // The file was saved in lower case, so the name has to be matched without regard to case.
  console.load_page(2, "SCREEN");
  console.set_page(2);
  EXPECT_EQ(Row(12).substr(29), "saved from page 0");
  for (int i = 0; i < 4096; ++i) ASSERT_EQ(Ram(2 * 4096 + i), Ram(i)) << i;
}

TEST_F(SavedPageTest, TruncatedAndForeignFiles) {
  console.set_page(1);
  console.print("old text on page one");
  // A header that promises 4096 bytes, followed by only two cells. The length of 7 is given
  // because the literal contains NUL bytes.
  std::string partial = std::string("\xFD\x00\xB8\x00\x10\x00\x10", 7) +
                        "A\x1e"
                        "B\x1e";
  WriteFile("short", partial);
  console.load_page(1, "short");
  EXPECT_EQ(Row(1), "ABd text on page one") << "only the bytes present are copied";
  EXPECT_EQ(console.attribute_at(1, 2), 0x1E);
  EXPECT_EQ(console.attribute_at(1, 3), 0x07);
  WriteFile("header", std::string("\xFD\x00\xB8\x00\x10\x00\x10", 7));
  // A complete header with no data is accepted and copies nothing.
  EXPECT_NO_THROW(console.load_page(1, "header"));
  // Converting the literal to a string stops at the NUL, so the file is a single byte, too short
  // for a header.
  WriteFile("tiny", "\xFD\x00");
  EXPECT_NE(FailureOf([&] { console.load_page(1, "tiny"); }), 0);
  // Long enough to hold a header, so it has to be rejected by its first byte and not by its size.
  WriteFile("text", "plain text, not an image");
  EXPECT_NE(FailureOf([&] { console.load_page(1, "text"); }), 0);
  EXPECT_EQ(FailureOf([&] { console.load_page(1, "missing"); }), kFileNotFound);
  // The file exists and loads elsewhere, so the failure can only come from the page number.
  EXPECT_EQ(FailureOf([&] { console.load_page(4, "short"); }), kIllegalFunctionCall);
  // The header without data and all the refused loads left the page as the first load made it.
  EXPECT_EQ(Row(1), "ABd text on page one");
}

}  // namespace
}  // namespace con
