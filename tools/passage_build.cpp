/*
 * Builds the passage file from a marked-up source in which "[word]" is a gap and "===" separates
 * screens. Each line is turned into text with a run of underscores for every gap, while the words
 * are collected as answers. When a screen ends, its lines are laid out as the game shows them,
 * each gap's row and column is read from that layout, and the answers are joined to the gaps by
 * their order. PassageFile then writes the finished screens as records.
 */
#include "tools/passage_build.h"

#include <algorithm>
#include <optional>

#include "console/cp437.h"
#include "console/datafile.h"
#include "tools/check/fields.h"
#include "tools/check/layout.h"
#include "tools/formats.h"

namespace tools {
namespace {

namespace vc = vlmr::check;

constexpr int kMaxScreens = 6, kMaxLines = 20, kMaxGaps = 20, kLastRow = 22;

// Offsets and widths in runs count bytes of text, which are also screen columns because the text
// is in code page 437.
struct SourceLine {
  std::string text;                                       // gaps replaced by their runs
  std::vector<std::pair<std::size_t, std::size_t>> runs;  // start, width of each gap's run
  int source_line = 0;
};

struct Builder {
  // A reference, so the name passed to ParsePassages must outlive the builder.
  const std::string& file;
  std::vector<PassageScreen> screens;
  std::vector<SourceLine> current;
  int screen_number = 1;
  int last_source_line = 0;  // the source line that ends the current screen

  [[noreturn]] void fail(int source_line, const std::string& what) const {
    throw ToolError(file + ": screen " + std::to_string(screen_number) + ", line " +
                    std::to_string(source_line) + ": " + what);
  }
  SourceLine parse(std::string line, int source_line, std::vector<std::string>& answers) const;
  void finish_screen();
};

// Removes blanks only, not tabs; a text of nothing but blanks becomes empty.
std::string Trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Copies the line and replaces each "[word]" by underscores, noting where they start. "The [cat]
// sat" gives one run at offset 4, and "cat" is appended to answers, which the caller keeps for the
// whole screen. Blanks at the line's ends are lost.
SourceLine Builder::parse(std::string utf8, int source_line,
                          std::vector<std::string>& answers) const {
  SourceLine out{{}, {}, source_line};
  // The source is UTF-8; the file holds code page 437, one byte a column.
  std::optional<std::string> cp437 = con::Utf8ToCp437(utf8);
  if (!cp437) fail(source_line, "not UTF-8, or a character the screen cannot show");
  std::string line = Trim(*cp437);
  for (std::size_t i = 0; i < line.size(); ++i) {
    char ch = line[i];
    // A ']' that closes a gap is skipped at the end of the loop body, so one met here has no
    // partner.
    if (ch == ']') fail(source_line, "a ']' without its '['");
    if (ch == '"' || ch == '\0' || ch == '\x1a')
      fail(source_line, "a double quote, byte 0 or byte 26 cannot be stored");
    if (ch != '[') {
      out.text += ch;
      continue;
    }
    std::size_t close = line.find(']', i);
    std::string word = close == std::string::npos ? "" : line.substr(i + 1, close - i - 1);
    if (close == std::string::npos || word.find('[') != std::string::npos)
      fail(source_line, "a '[' without its ']'");
    if (Trim(word).empty() || Trim(word) != word)
      fail(source_line, "a gap needs a word without blanks around it");
    // The run is never narrower than its answer. It contains no blank even if the answer does, so
    // wrapping finds no word break inside it.
    std::size_t width = std::max<std::size_t>(kMarkerWidth, word.size());
    out.runs.push_back({out.text.size(), width});
    out.text += std::string(width, '_');
    answers.push_back(word);
    i = close;
  }
  return out;
}

// The same text with every gap's run in a byte of its own, so that the wrapped
// rows show where each run landed (SplitLine sees the same blanks).
std::string Shadow(const SourceLine& line, int first_gap) {
  std::string shadow = line.text;
  // Ordinary characters all become 'x', so a text byte of 0x80 or more cannot pass for a gap's
  // tag. Blanks and a leading '*' stay, since they affect the layout. With at most 20 gaps on a
  // screen the tags run from 0x80 to 0x93.
  for (std::size_t i = 0; i < shadow.size(); ++i)
    if (shadow[i] != ' ' && !(i == 0 && shadow[i] == '*')) shadow[i] = 'x';
  for (std::size_t g = 0; g < line.runs.size(); ++g)
    shadow.replace(line.runs[g].first, line.runs[g].second, line.runs[g].second,
                   static_cast<char>(0x80 + first_gap + g));
  return shadow;
}

// Finishes the screen in two passes: the first numbers the gaps across all lines and makes the
// shadows, the second checks each laid-out line and fills in the gap positions. Dropping empty
// lines at the end loses no gap, as a line with a gap has text.
void Builder::finish_screen() {
  while (!current.empty() && current.back().text.empty()) current.pop_back();
  if (current.empty()) fail(last_source_line, "the screen has no text");
  PassageScreen screen;
  std::vector<std::string> shadows;
  for (const SourceLine& line : current) {
    // The gaps counted so far give this line's first gap number, so tags do not repeat within a
    // screen.
    shadows.push_back(Shadow(line, static_cast<int>(screen.gaps.size())));
    screen.lines.push_back(line.text);
    for (std::size_t g = 0; g < line.runs.size(); ++g) screen.gaps.push_back({});
  }
  std::vector<vc::LaidOutLine> layout = vc::LayOutScreen(shadows);
  int gap = 0;
  for (std::size_t l = 0; l < current.size(); ++l) {
    const vc::LaidOutLine& laid = layout[l];
    // The last row is included: 3 rows from row 20 end at 22 and fit, 4 end at 23 and are refused.
    int end_row = laid.first_row + static_cast<int>(laid.wrapped.lines.size()) - 1;
    if (end_row > kLastRow)
      fail(current[l].source_line,
           "the text runs to row " + std::to_string(end_row) + ", past row 22");
    // By length / 62 + 1, 1239 characters make 19 + 1 = 20 rows and 1240 would make 21.
    if (current[l].text.size() >= 20 * vc::kTextWidth)
      fail(current[l].source_line, "a line must be shorter than 1240 characters");
    // ShowWrapped prints a fixed number of rows (length / 62 + 1); words that
    // break badly can need more, and what would follow is never shown.
    if (!laid.wrapped.lost.empty())
      fail(current[l].source_line,
           "its words need more than the " + std::to_string(laid.wrapped.lines.size()) +
               " rows the game prints for it; " +
               vc::Quote(vc::WrapAsShown(current[l].text, vc::kTextWidth).lost) +
               " would be cut off: reword the line");
    for (const auto& run : current[l].runs) {
      char tag = static_cast<char>(0x80 + gap);
      bool placed = false;
      for (std::size_t r = 0; r < laid.wrapped.lines.size() && !placed; ++r) {
        std::size_t at = laid.wrapped.lines[r].find(tag);
        if (at == std::string::npos) continue;
        // Compares the part of the run on this row with its full width. A run of 8 at offsets 10
        // to 17 gives 17 - 10 + 1 = 8 and is whole; a smaller result means the rest went to
        // another row.
        if (laid.wrapped.lines[r].find_last_of(tag) - at + 1 != run.second)
          fail(current[l].source_line,
               "gap " + std::to_string(gap + 1) + " is cut across two rows");
        screen.gaps[gap].row = laid.first_row + static_cast<int>(r);
        screen.gaps[gap].column = vc::kTextColumn + static_cast<int>(at);
        placed = true;
      }
      if (!placed)
        fail(current[l].source_line,
             "gap " + std::to_string(gap + 1) + " falls in words the game does not show");
      ++gap;
    }
  }
  screens.push_back(std::move(screen));
}

}  // namespace

std::vector<PassageScreen> ParsePassages(std::string_view source, const std::string& file) {
  Builder builder{file, {}, {}, 1, 0};
  std::vector<std::string> answers;
  std::size_t start = 0;
  int number = 0;
  // finish_screen must come first, because it appends the screen whose gaps receive the answers.
  // Both lists are then cleared, or the next screen would start with this one's lines and words.
  auto end_screen = [&](int line) {
    builder.last_source_line = std::max(line, 1);
    builder.finish_screen();
    for (std::size_t g = 0; g < answers.size(); ++g)
      builder.screens.back().gaps[g].answer = answers[g];
    answers.clear();
    builder.current.clear();
    // Tested before screen_number goes up, so the message names the seventh screen itself.
    if (builder.screens.size() > static_cast<std::size_t>(kMaxScreens))
      builder.fail(line, "more than 6 screens");
    ++builder.screen_number;
  };
  while (start <= source.size()) {
    std::size_t end = source.find('\n', start);
    std::string line(
        source.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // Going one past the end stops the loop after a last line without a line break; stopping at
    // size() would visit the end again.
    start = end == std::string_view::npos ? source.size() + 1 : end + 1;
    if (end == std::string_view::npos && line.empty()) break;
    // Comment lines are counted too, so the numbers in messages match the source.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only a '#' in the first column makes a comment; the line is dropped and leaves no empty row.
    if (line.starts_with("#")) continue;
    if (Trim(line) == "===") {
      end_screen(number);
      continue;
    }
    builder.current.push_back(builder.parse(line, number, answers));
    // Blank lines beyond the twentieth pass, since they are dropped if nothing follows. Text after
    // them fails, because they count towards the size.
    if (builder.current.size() > static_cast<std::size_t>(kMaxLines) && !Trim(line).empty())
      builder.fail(number, "more than 20 text lines");
    if (answers.size() > static_cast<std::size_t>(kMaxGaps))
      builder.fail(number, "more than 20 gaps");
  }
  // The end of the source closes the last screen, so "===" belongs between screens; one after the
  // last would open a screen without text, which is an error.
  end_screen(number);
  // A member is not moved implicitly on return, so without std::move the screens would be copied.
  return std::move(builder.screens);
}

// Each screen's two counts come before its lines and gaps, so a reader knows how many records of
// each kind follow.
std::string PassageFile(const std::vector<PassageScreen>& screens) {
  std::string out = con::RecordLine({static_cast<double>(screens.size())});
  for (const PassageScreen& screen : screens) {
    out += con::RecordLine(
        {static_cast<double>(screen.lines.size()), static_cast<double>(screen.gaps.size())});
    for (const std::string& line : screen.lines) out += con::RecordLine({line});
    for (const Gap& gap : screen.gaps)
      out += con::RecordLine(
          {gap.answer, static_cast<double>(gap.row), static_cast<double>(gap.column)});
  }
  return out;
}

}  // namespace tools
