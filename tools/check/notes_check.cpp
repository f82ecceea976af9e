// Notes files and passage sets: the text laid out as the program shows it.
#include <map>

#include "tools/check/fields.h"
#include "tools/check/layout.h"

namespace vlmr::check {
namespace {

constexpr int kNotesLastRow = 20;
constexpr int kPassageLastRow = 22;
constexpr int kFrameLastRow = 20;  // the page frame's bottom border is row 21
constexpr int kMarkerWidth = 9;
constexpr int kMaxLineLength = 20 * kTextWidth;  // exclusive

// Reads a page's stored lines and reports lines too long to wrap.
std::vector<std::string> ReadLines(Fields& fields, const std::string& unit, int u, int count) {
  std::vector<std::string> lines;
  for (int l = 1; l <= count; ++l) {
    std::string line = fields.text(Place(unit, u, "line", l));
    if (line.size() >= kMaxLineLength)
      fields.problem(Place(unit, u, "line", l),
                     std::to_string(line.size()) + " characters; a line must be shorter than 1240");
    lines.push_back(std::move(line));
  }
  return lines;
}

// Warns of the blank rows ShowWrapped prints after a line whose words fill
// fewer rows than it counted from the length (62 characters that break
// cleanly at the end of the row, for one).
void WarnBlankRows(Fields& fields, const std::string& place, const Wrapped& wrapped) {
  if (wrapped.blank_rows == 0) return;
  int rows = static_cast<int>(wrapped.lines.size());
  int filled = rows - wrapped.blank_rows;
  fields.warning(place, "its words fill " + std::to_string(filled) +
                            (filled == 1 ? " row" : " rows") + " of the " + std::to_string(rows) +
                            " the game prints for its length, so a blank row shows after it");
}

// Reports text lost by ShowWrapped and the first line that passes last_row.
void CheckLayout(Fields& fields, const std::string& unit, int u,
                 const std::vector<LaidOutLine>& layout, int last_row) {
  for (std::size_t l = 0; l < layout.size(); ++l) {
    const LaidOutLine& line = layout[l];
    int line_number = static_cast<int>(l) + 1;
    WarnBlankRows(fields, Place(unit, u, "line", line_number), line.wrapped);
    if (!line.wrapped.lost.empty())
      fields.problem(Place(unit, u, "line", line_number),
                     "its words need more than " + std::to_string(line.wrapped.lines.size()) +
                         " rows; " + Quote(line.wrapped.lost) + " is not shown");
    int end_row = line.first_row + static_cast<int>(line.wrapped.lines.size()) - 1;
    if (end_row > last_row) {
      fields.problem(Place(unit, u, "line", line_number),
                     "the text runs to row " + std::to_string(end_row) + ", past row " +
                         std::to_string(last_row));
      return;
    }
  }
}

// The character the text puts at a screen cell, or 0 outside the text area.
char TextCell(const std::vector<LaidOutLine>& layout, int row, int col) {
  if (col < kTextColumn || col >= kTextColumn + kTextWidth) return 0;
  for (const LaidOutLine& line : layout) {
    int index = row - line.first_row;
    if (index >= 0 && index < static_cast<int>(line.wrapped.lines.size()))
      return line.wrapped.lines[index][col - kTextColumn];
  }
  return 0;
}

// Warns of a run of underscores wider than the marker that blinks over it:
// the spare ones stay on screen beside the marker and give away the length.
void WarnWideGap(Fields& fields, const std::string& place, const std::vector<LaidOutLine>& layout,
                 int row, int col) {
  int from = col, to = col;
  while (TextCell(layout, row, from - 1) == '_') --from;
  while (TextCell(layout, row, to + 1) == '_') ++to;
  int width = TextCell(layout, row, col) == '_' ? to - from + 1 : 0;
  if (width > kMarkerWidth)
    fields.warning(place, "the gap at row " + std::to_string(row) + ", column " +
                              std::to_string(col) + " is " + std::to_string(width) +
                              " underscores wide, wider than the " + std::to_string(kMarkerWidth) +
                              "-character marker; the spare ones give the word's length away");
}

// Column offset at which the game prints an answer into its gap.
int AnswerOffset(std::size_t length) { return length < 5 ? 2 : length <= 6 ? 1 : 0; }

void CheckGap(Fields& fields, const std::string& place, const std::vector<LaidOutLine>& layout,
              const std::string& answer, int row, int col) {
  if (answer.empty()) return fields.problem(place, "the answer is empty");
  if (answer[0] >= 'a' && answer[0] <= 'z')
    fields.problem(place,
                   "answer " + Quote(answer) +
                       " starts with a small letter; typed letters are compared in capitals");
  if (row < 1 || row > 25 || col < 1 || col + kMarkerWidth - 1 > 80)
    return fields.problem(place, "the marker at row " + std::to_string(row) + ", column " +
                                     std::to_string(col) + " is off the screen");
  int from = col, to = std::max(col + kMarkerWidth - 1, col + AnswerOffset(answer.size()) +
                                                            static_cast<int>(answer.size()) - 1);
  for (int c = from; c <= to; ++c) {
    char cell = TextCell(layout, row, c);
    if (cell != ' ' && cell != '_') {
      std::string under = cell == 0 ? "outside the text" : std::string("on '") + cell + "'";
      return fields.problem(place, "the gap at row " + std::to_string(row) + ", column " +
                                       std::to_string(col) + " is not on a word's place: column " +
                                       std::to_string(c) + " is " + under);
    }
  }
}

// Warns of faults a reader sees on a notes page: a page with no lines, shown
// as an empty frame, and a row cut off from the words it belongs to.
void WarnStrandedRows(Fields& fields, int page, const std::vector<LaidOutLine>& layout) {
  if (layout.empty()) fields.warning(Place("page", page), "the page has no lines");
  for (std::size_t l = 0; l < layout.size(); ++l)
    for (const std::string& row : layout[l].wrapped.lines)
      if (StrandedRow(row))
        fields.warning(Place("page", page, "line", static_cast<int>(l) + 1),
                       "the row " + Quote(row.substr(0, row.find_last_not_of(' ') + 1)) +
                           " is cut off from the words it belongs to");
}

// Warns of passage text on rows 21 and 22, which the game allows but which
// print over the page frame's bottom border.
void WarnTextOverFrame(Fields& fields, int screen, const std::vector<LaidOutLine>& layout) {
  int end_row = LastRow(layout);
  if (end_row > kFrameLastRow && end_row <= kPassageLastRow)
    fields.warning(Place("screen", screen, "line", static_cast<int>(layout.size())),
                   "the text runs to row " + std::to_string(end_row) +
                       ", over the page frame's bottom border on row 21");
}

}  // namespace

void CheckNotes(const std::string& file, std::string_view bytes, Report& report) {
  Fields fields(file, bytes, report);
  Guarded([&] {
    int pages = fields.whole("page count", 1, 17, true);
    for (int p = 1; p <= pages; ++p) {
      int count = fields.whole(Place("page", p) + ": line count", 0, 21, true);
      std::vector<std::string> lines = ReadLines(fields, "page", p, count);
      std::vector<LaidOutLine> layout = LayOutScreen(lines);
      CheckLayout(fields, "page", p, layout, kNotesLastRow);
      WarnStrandedRows(fields, p, layout);
    }
  });
}

void CheckPassages(const std::string& file, std::string_view bytes, Report& report) {
  Fields fields(file, bytes, report);
  Guarded([&] {
    int screens = fields.whole("screen count", 1, 6, true);
    for (int s = 1; s <= screens; ++s) {
      int line_count = fields.whole(Place("screen", s) + ": line count", 0, 20, true);
      int gap_count = fields.whole(Place("screen", s) + ": gap count", 0, 20, true);
      std::vector<std::string> lines = ReadLines(fields, "screen", s, line_count);
      std::vector<LaidOutLine> layout = LayOutScreen(lines);
      CheckLayout(fields, "screen", s, layout, kPassageLastRow);
      WarnTextOverFrame(fields, s, layout);
      for (int g = 1; g <= gap_count; ++g) {
        std::string place = Place("screen", s, "gap", g);
        std::string answer = fields.text(place + ": answer");
        int row = fields.whole(place + ": row", -32768, 32767, false);
        int col = fields.whole(place + ": column", -32768, 32767, false);
        CheckGap(fields, place, layout, answer, row, col);
        WarnWideGap(fields, place, layout, row, col);
      }
    }
  });
}

}  // namespace vlmr::check
