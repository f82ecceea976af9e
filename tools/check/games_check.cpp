// The game and quiz data files, each against the screen room its texts get.
#include <climits>

#include "plotswap/plot_swap.h"
#include "tools/check/fields.h"
#include "tools/check/layout.h"
#include "vlmr/shared.h"

namespace vlmr::check {
namespace {

// Reports a text that SplitLine cuts into more than max_lines lines of width.
void FitsSplit(Fields& fields, const std::string& place, const std::string& text, int width,
               int max_lines) {
  // Splitting goes on until no text is left, so this is the number of lines the words really need,
  // whatever the limit.
  int lines = static_cast<int>(SplitUntilEmpty(text, width).size());
  if (lines > max_lines)
    fields.problem(place, "takes " + std::to_string(lines) + " lines of " + std::to_string(width) +
                              "; at most " + std::to_string(max_lines) + " fit");
}

// Reports a text that ShowWrapped at width does not show whole in max_lines.
void FitsShown(Fields& fields, const std::string& place, const std::string& text, int width,
               int max_lines) {
  // The line count here comes from the length, so there are two ways to fail: too many rows, or
  // words that break early and leave a remainder. At width 52 with 6 rows, 312 characters count as
  // 312 / 52 + 1 = 7 rows and are reported.
  Wrapped wrapped = WrapAsShown(text, width);
  if (static_cast<int>(wrapped.lines.size()) > max_lines || !wrapped.lost.empty())
    fields.problem(
        place, "does not fit " + std::to_string(max_lines) + " lines of " + std::to_string(width) +
                   (wrapped.lost.empty() ? "" : ": " + Quote(wrapped.lost) + " is not shown"));
}

}  // namespace

// The layout is fixed: 48 pairs of x and y, then 20 pairs of statement and answer. No count steers
// the reading, so a bad value is reported without stopping and the fields after it still line up.
void CheckBoard(const std::string& file, std::string_view bytes, Report& report) {
  Fields fields(file, bytes, report);
  Guarded([&] {
    for (int s = 0; s < 48; ++s) {
      int x = fields.whole(Place("square", s) + ": x", 0, 281, false);
      int y = fields.whole(Place("square", s) + ": y", 0, 165, false);
      if (s == 0 && (x != 0 || y != 165))
        fields.problem("square 0",
                       "the start is (0, 165), where the board picture draws the token");
    }
    for (int q = 1; q <= 20; ++q) {
      std::string statement = fields.text(Place("question", q) + ": statement");
      std::string first = statement, rest;
      SplitLine(first, rest, 32);
      // SplitLine leaves in rest what did not go into the first 32 columns. A statement has two
      // rows, so rest must fit the second one without another cut.
      if (rest.size() > 32)
        fields.problem(Place("question", q) + ": statement",
                       "its second line " + Quote(rest) + " is longer than 32 characters");
      std::string answer = fields.text(Place("question", q) + ": answer");
      if (answer != "T" && answer != "F")
        fields.problem(Place("question", q) + ": answer", Quote(answer) + " is neither T nor F");
    }
  });
}

void CheckDanger(const std::string& file, std::string_view bytes, Report& report) {
  Fields fields(file, bytes, report);
  Guarded([&] {
    // Fatal because the count drives the loop: with a wrong one, the records could not be matched
    // to their places in the file.
    int count = fields.whole("word count", 0, INT_MAX, true);
    for (int w = 1; w <= count; ++w) {
      std::string word = fields.text(Place("record", w) + ": word");
      // An empty word also gives npos and so passes as capitals, which is why the test below asks
      // for empty separately.
      bool capitals = word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
      if (word.empty() || word.size() > 18 || !capitals)
        fields.problem(Place("record", w) + ": word",
                       Quote(word) + " is not 1 to 18 capitals A to Z");
      std::string definition = fields.text(Place("record", w) + ": definition");
      FitsShown(fields, Place("record", w) + ": definition", definition, 52, 6);
    }
  });
}

void CheckQuotations(const std::string& file, std::string_view bytes, Report& report) {
  Fields fields(file, bytes, report);
  Guarded([&] {
    int count = fields.whole("quotation count", 0, INT_MAX, true);
    for (int r = 1; r <= count; ++r) {
      std::string record = Place("record", r);
      std::string quotation = fields.text(record + ": quotation");
      if (quotation.empty()) fields.problem(record + ": quotation", "is empty");
      FitsSplit(fields, record + ": quotation", quotation, 50, 20);
      // These four texts have no limit to meet, but they must still be read, in this order, to
      // bring the reader to the context field.
      for (const char* name : {"speaker", "decoy 1", "decoy 2", "decoy 3"})
        fields.text(record + ": " + name);
      std::string context = fields.text(record + ": context");
      // The context must pass both measures. FitsSplit counts the rows its words need; FitsShown
      // counts the rows printed for its length. A text that fills six rows of 52 exactly passes
      // the first and fails the second, which counts seven.
      FitsSplit(fields, record + ": context", context, 52, 6);
      FitsShown(fields, record + ": context", context, 52, 6);
      fields.whole(record + ": chapter", 1, 31, false);
      fields.whole(record + ": page", 0, INT_MAX, false);
    }
  });
}

void CheckClues(const std::string& file, std::string_view bytes, Report& report) {
  Fields fields(file, bytes, report);
  Guarded([&] {
    fields.whole("line 1 (clues seen)", 0, 5, false);
    for (int c = 1; c <= 5; ++c) {
      std::string place = Place("line", c + 1) + " (clue " + std::to_string(c) + ")";
      std::string clue = fields.text(place);
      for (std::size_t i = 0; i < clue.size(); ++i) {
        // The cast keeps codes above 127 positive. Where char is signed they would turn negative
        // and slip under the 255 limit once ClueShift is added.
        int code = static_cast<unsigned char>(clue[i]);
        if (code == '"' || code + ClueShift > 255)
          fields.problem(place, "character " + std::to_string(i + 1) + " (code " +
                                    std::to_string(code) + ") cannot be a stored clue character");
      }
    }
  });
  // This searches the raw bytes because the reader drops byte 0, so the loop above cannot see it.
  // It stands outside Guarded and therefore runs even when the field check stopped early. Only the
  // first such byte is reported, with its offset counted from 0.
  std::size_t zero = bytes.find('\0');
  if (zero != std::string_view::npos)
    report.add(file, "byte " + std::to_string(zero), "byte 0 is dropped when the clue is read");
}

void CheckPlotSwap(const std::string& file, std::string_view bytes, Report& report) {
  Fields fields(file, bytes, report);
  Guarded([&] {
    // The limits are the game's own constants, so a change there moves this check with it.
    int count = fields.whole("item count", kBoxCount, kMostPlotItems, true);
    for (int i = 1; i <= count; ++i)
      FitsSplit(fields, Place("item", i), fields.text(Place("item", i)), 18, 4);
  });
}

void CheckPrintedQuiz(const std::string& file, std::string_view bytes, Report& report) {
  Fields fields(file, bytes, report);
  int records = 0;
  Guarded([&] {
    // The file holds no count, so records are read until the end. An odd number of fields makes
    // the answer read stop the check, and the test of the total below is then skipped.
    while (!fields.at_end()) {
      ++records;
      std::string record = Place("record", records);
      FitsSplit(fields, record + ": question", fields.text(record + ": question"), 60, 20);
      FitsSplit(fields, record + ": answer", fields.text(record + ": answer"), 60, 20);
    }
    if (records < 20 || records > 125)
      fields.problem("", std::to_string(records) + " records; the quiz needs 20 to 125");
  });
}

void CheckStreetNotes(const std::string& file, std::string_view bytes, Report& report) {
  Fields fields(file, bytes, report);
  Guarded([&] {
    int count = fields.whole("note count", 14, 15, true);
    for (int n = 1; n <= count; ++n)
      FitsSplit(fields, Place("note", n), fields.text(Place("note", n)), 11, 15);
  });
}

}  // namespace vlmr::check
