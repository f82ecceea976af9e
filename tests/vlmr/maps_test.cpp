// The street map: the region table, the figure's steering and wrap-around,
// the move clear of the panel, and street notes too big for their lists.
#include "vlmr/maps.h"

#include "tests/vlmr/guide_fixture.h"
#include "vlmr/street_figure.h"

namespace guide_test {
namespace {

TEST(RegionAt, TheLastRowThatAppliesWins) {
  struct Case {
    int x, y, region;
    const char* why;
  } cases[] = {
      {11, 11, 10, "rows 9 and 10 apply"},
      {119, 9, 3, "rows 1 and 3 apply"},
      {119, 8, 1, "row 1 alone"},
      {251, 51, 11, "the river"},
      {297, 177, 11, "row 11 at the far corner"},
      {195, 55, 14, "no row applies"},
      {137, 55, 2, "x 137 is not inside row 7"},
      {141, 55, 7, "the roadway"},
      {147, 119, 14, "the treasure's place: below the roadway, above the oak"},
      {147, 123, 5, "the oak"},
      {147, 116, 7, "the roadway's last row"},
      {1, 55, 9, "x 1 is inside Moss Hall"},
      {0, 55, 14, "x 0 is on no row's inside"},
      {51, 19, 10, "the wicket's corner"},
      {52, 19, 9, "x 52 is not inside the wicket"},
      {119, 37, 3, "Miss Olwena's last row"},
      {119, 38, 2, "Mrs Prask's first row"},
      {119, 69, 12, "a neighbour on the west side"},
      {171, 20, 12, "a neighbour on the east side"},
      {171, 70, 12, "neighbours below Tamsy's house"},
      {171, 16, 13, "the pump"},
      {171, 61, 6, "Tamsy's house"},
      {160, 155, 8, "the lock-up"},
      {153, 150, 14, "x 153 is not inside the lock-up, y 150 below the oak"},
      {55, 177, 4, "the school"},
      {120, 140, 5, "the oak over the school"},
      {299, 55, 14, "x 299 is not inside the river"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RegionAt(c.x, c.y), c.region) << "(" << c.x << ", " << c.y << "): " << c.why;
}

// A street map with a blank picture, a 2x2 figure and notes naming their region.
class StreetMapTest : public GuideTest {
 protected:
  void WriteStreet(const std::string& notes) {
    WriteStandardPackage();
    Write("DATA/STREET.PIC", std::string("\xFD\x00\xB8\x00\x00\x00\x00", 7));
    std::string sprite = "4,2,-3856";
    for (int i = 3; i < kMapSpriteWords; ++i) sprite += ",0";
    Write("DATA/TAMSY.IMG", sprite + "\r\n");
    Write("DATA/STREET.NTS", notes);
  }
  static std::string RegionNames() {
    std::string notes = "14\r\n";
    for (int k = 1; k <= 14; ++k) notes += "\"REGION " + std::to_string(k) + "\"\r\n";
    return notes;
  }
  // Runs the guide to the street map, then the keys.
  void RunOnStreet(const std::string& keys) {
    Run(kPastTitle + "key Down 3\nkey Enter\nkey Enter\n" + keys);
  }
};

TEST_F(StreetMapTest, ArrowsAndTheirLettersStepAndWrapAtEveryEdge) {
  struct Case {
    const char* keys;
    int x, y;
  } cases[] = {
      {"", 55, 55},
      {"key Left\n", 51, 55},
      {"type k\n", 51, 55},
      {"type K\n", 51, 55},
      {"key Right\n", 59, 55},
      {"type m\n", 59, 55},
      {"key Up\n", 55, 53},
      {"type h\n", 55, 53},
      {"key Down\n", 55, 57},
      {"type P\n", 55, 57},
      {"key Left 13\n", 3, 55},
      {"key Left 14\n", 297, 55},           // 3 - 4 is below 1
      {"key Left 14\nkey Right\n", 1, 55},  // 297 + 4 is above 297
      {"key Left 15\n", 293, 55},
      {"key Right 60\nkey Right\n", 1, 55},  // from 295
      {"key Up 27\n", 55, 1},
      {"key Up 28\n", 55, 177},  // 1 - 2 is below 1
      {"key Down 61\n", 55, 177},
      {"key Down 62\n", 55, 1},  // 177 + 2 is above 177
      {"type x\nkey Home\nkey Tab\n", 55, 55},
  };
  for (const Case& c : cases) {
    WriteStreet(RegionNames());
    RunOnStreet(c.keys);
    EXPECT_EQ(SpriteX, c.x) << c.keys;
    EXPECT_EQ(SpriteY, c.y) << c.keys;
  }
}

TEST_F(StreetMapTest, ANoteRightOfX195MovesTheFigure160ToTheLeftAndKeepsItsRegion) {
  WriteStreet(RegionNames());
  RunOnStreet("key Right 49\nkey Up 2\nkey Enter\n");  // (251, 51)
  EXPECT_EQ(SpriteX, 91);
  EXPECT_EQ(SpriteY, 51);
  EXPECT_EQ(Row(3).substr(28), "REGION 11");
  EXPECT_EQ(video().pixel(91, 51), 3);   // the figure stands at its new place
  EXPECT_EQ(video().pixel(251, 51), 0);  // and no longer at the old one
}

TEST_F(StreetMapTest, EveryEntryStartsAfreshAt55_55) {
  WriteStreet(RegionNames());
  RunOnStreet("key Right 3\nkey Esc\nkey Enter\n");
  EXPECT_EQ(SpriteX, 55);
  EXPECT_EQ(video().pixel(55, 55), 3);
  EXPECT_EQ(video().pixel(67, 55), 0);
}

// The shipped street picture's frame stands just outside the rectangle a note
// clears, so it stays whole, and nothing of the picture's own panel text
// survives below the note.
TEST_F(StreetMapTest, TheShippedPanelFrameStaysWholeAroundANote) {
  WriteStreet(RegionNames());
  const fs::path shipped =
      fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "package" / "DATA";
  for (const char* name : {"STREET.PIC", "TAMSY.IMG", "STREET.NTS"})
    fs::copy_file(shipped / name, dir_ / "DATA" / name, fs::copy_options::overwrite_existing);
  RunOnStreet("key Right 49\nkey Enter\n");  // the river: the figure moves to (91, 55) first
  ASSERT_EQ(SpriteX, 91);
  for (int y = 7; y <= 140; ++y) {
    EXPECT_EQ(video().pixel(220, y), 3) << "left frame, y " << y;
    EXPECT_EQ(video().pixel(313, y), 3) << "right frame, y " << y;
  }
  for (int x = 220; x <= 313; ++x) {
    EXPECT_EQ(video().pixel(x, 7), 3) << "top frame, x " << x;
    EXPECT_EQ(video().pixel(x, 140), 3) << "bottom frame, x " << x;
  }
  int lines = 0;
  while (lines < 20 && Row(3 + lines).size() > 28) ++lines;  // the note's lines
  ASSERT_GT(lines, 0);
  for (int y = 8 * (2 + lines); y <= 138; ++y)
    for (int x = 222; x <= 311; ++x)
      ASSERT_EQ(video().pixel(x, y), 0) << "(" << x << ", " << y << ")";
}

// Fourteen notes, all "short" but the one of `region`.
std::string NotesWith(int region, const std::string& note) {
  std::string notes = "14\r\n";
  for (int k = 1; k <= 14; ++k)
    notes += "\"" + (k == region ? note : std::string("short")) + "\"\r\n";
  return notes;
}

// "longline1 longline2 ... longlineN ": one panel line each.
std::string LinesOfWords(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "longline" + std::to_string(i) + " ";
  return text;
}

TEST_F(StreetMapTest, NotesTooManyForTheirListsAreRefusedWithFailure9) {
  struct Case {
    const char* name;
    std::string notes;
    const char* keys;  // that lead to the failure once the map is read
  } cases[] = {
      {"a count above 15", "16\r\n", ""},
      {"a note of 21 lines", NotesWith(9, LinesOfWords(21)), "key Enter\n"},
  };
  for (const Case& c : cases) {
    WriteStreet(c.notes);
    RunOnStreet(c.keys + std::string("show\n"));
    EXPECT_NE(shown_.str().find("ERROR #  9"), std::string::npos) << c.name;
    shown_.str("");
  }
}

// Each file of the street map is needed; a failure leads through the error
// screen back to the MAIN MENU.
TEST_F(StreetMapTest, AMissingOrShortStreetFileFailsAndTheMainMenuFollows) {
  struct Case {
    const char* name;
    const char* file;  // removed, or cut short when `cut_short`
    bool cut_short;
    const char* number;
  } cases[] = {
      {"no picture", "DATA/STREET.PIC", false, "ERROR #  53"},
      {"no figure", "DATA/TAMSY.IMG", false, "ERROR #  53"},
      {"no notes", "DATA/STREET.NTS", false, "ERROR #  53"},
      {"a figure of too few words", "DATA/TAMSY.IMG", true, "ERROR #  62"},
      {"fewer notes than the count", "DATA/STREET.NTS", true, "ERROR #  62"},
  };
  for (const Case& c : cases) {
    WriteStreet(RegionNames());
    bool notes = std::string(c.file) == "DATA/STREET.NTS";
    if (!c.cut_short)
      fs::remove(c.file);
    else
      Write(c.file, notes ? "14\r\n\"one\"\r\n\"two\"\r\n" : "4,2,-3856,0\r\n");
    RunOnStreet("show\nkey Space\nshow\n");
    std::string text = shown_.str();
    std::size_t error = text.find(c.number);
    EXPECT_NE(error, std::string::npos) << c.name;
    EXPECT_NE(text.find("MAIN MENU", error), std::string::npos) << c.name;
    shown_.str("");
  }
}

TEST_F(StreetMapTest, ACountOf15AndANoteOf20LinesAreShownWholeBelowThePanel) {
  std::string notes = NotesWith(9, LinesOfWords(20));
  notes[1] = '5';  // "15": one more note
  WriteStreet(notes + "\"spare\"\r\n");
  RunOnStreet("key Enter\n");
  EXPECT_EQ(RegionNotes[15], "spare");
  EXPECT_EQ(Row(3).substr(28), "longline1");
  EXPECT_EQ(Row(22).substr(28), "longline20");
}

}  // namespace
}  // namespace guide_test
