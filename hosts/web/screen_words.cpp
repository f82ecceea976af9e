#include "hosts/web/screen_words.h"

#include <array>
#include <cctype>

#include "console/cp437.h"
#include "console/screen_text.h"
#include "hosts/web/screen_layout.h"

namespace con {
namespace {

struct NamedPicture {
  std::string_view file;  // in lower case
  std::string_view words;
};

constexpr NamedPicture kPictures[] = {
    {"mosshall.pic", "The title picture: Moss Hall from Wellgate Street at glimmertide."},
    {"sulvane.pic", "The map of Sulvane."},
    {"street.pic", "The street map of Wellgate Street, Drennock."},
    {"treasure.pic", "The treasure: Nib's tin in the roots of the old oak."},
    {"board.pic", "Tamsy's Journey: the board."},
    {"boardwin.pic", "Tamsy's Journey: Tamsy home at Moss Hall."},
    {"hangman.pic", "Danger: by the old oak at the foot of Wellgate Street, in the storm."},
};

// Cuts at the last slash of either kind, so both "a\Street.PIC" and "a/street.pic" become
// "street.pic" and match the lower-case table.
std::string BaseName(std::string_view path) {
  std::size_t slash = path.find_last_of("\\/");
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name;
}

// The cast matters: a char above 127 may be negative, which isalnum does not accept.
bool HasWord(const std::string& line) {
  for (char ch : line)
    if (std::isalnum(static_cast<unsigned char>(ch))) return true;
  return false;
}

// Removes leading blanks only; the end of the line stays as ScreenText gave it.
std::string Trimmed(const std::string& line) {
  std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

bool IsBlank(std::uint8_t code) { return code == ' ' || code < 32 || IsFrameCode(code); }
bool EndsSentence(char ch) { return std::string_view(".?!:;,").find(ch) != std::string_view::npos; }

// A row of code page 437 as words: frame characters and lone symbols (the
// page frame's marks) dropped, a run of three blanks or more (a gap between
// columns) read as a comma, and the rest of the blanks as single ones.
std::string RowWords(const std::string& row) {
  std::string kept(row.size(), ' ');
  for (std::size_t i = 0; i < row.size(); ++i) {
    auto code = static_cast<std::uint8_t>(row[i]);
    bool lone = code >= 0x80 && (i == 0 || IsBlank(row[i - 1])) &&
                (i + 1 == row.size() || IsBlank(row[i + 1]));
    if (!IsBlank(code) && !lone) kept[i] = row[i];
  }
  std::string words;
  int blanks = 0;
  for (char ch : kept) {
    if (ch == ' ') {
      ++blanks;
      continue;
    }
    if (!words.empty() && blanks > 0)
      words += blanks >= 3 && !EndsSentence(words.back()) ? ", " : " ";
    blanks = 0;
    words += ch;
  }
  return Cp437ToUtf8(words);
}

// Two pieces of text as one sentence or two.
std::string Joined(const std::string& first, const std::string& second, bool goes_on) {
  if (first.empty() || second.empty()) return first + second;
  return first + (goes_on || EndsSentence(first.back()) ? " " : ". ") + second;
}

// Rows with words next to each other, as one text. A row that starts in the
// same column as the row above (a wrapped paragraph) or with a small letter
// goes on with its sentence; any other begins a sentence of its own.
struct Paragraph {
  std::string text;
  int rows = 0;
};

int FirstColumn(const std::string& row) {
  for (std::size_t i = 0; i < row.size(); ++i)
    if (!IsBlank(static_cast<std::uint8_t>(row[i]))) return static_cast<int>(i);
  return -1;
}

std::vector<Paragraph> Paragraphs(const ScreenGrid& grid) {
  std::vector<Paragraph> paragraphs;
  int last_column = -1;  // where the row above began, or -1 after a row without words
  for (const std::string& row : grid.rows) {
    std::string words = RowWords(row);
    int column = words.empty() ? -1 : FirstColumn(row);
    if (column < 0) {
      // no words: the paragraph is over
    } else if (last_column >= 0) {
      bool goes_on = column == last_column || std::islower(static_cast<unsigned char>(words[0]));
      paragraphs.back().text = Joined(paragraphs.back().text, words, goes_on);
      ++paragraphs.back().rows;
    } else {
      paragraphs.push_back({words, 1});
    }
    last_column = column;
  }
  return paragraphs;
}

bool HasWordOf(const std::string& text, std::initializer_list<std::string_view> words) {
  std::string lower = text;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (std::string_view word : words) {
    for (std::size_t at = lower.find(word); at != std::string::npos;
         at = lower.find(word, at + 1)) {
      bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1]));
      std::size_t end = at + word.size();
      bool ends = end == lower.size() || !std::isalpha(static_cast<unsigned char>(lower[end]));
      if (starts && ends) return true;
    }
  }
  return false;
}

// How plainly a short text asks something of the student: a question, a
// prompt, a key named; 0 for none. Longer texts (notes, instructions) and
// the menus' standing "Press H for Help" ask nothing by themselves.
constexpr int kLongestPromptRows = 2;
int PromptRank(const Paragraph& paragraph) {
  const std::string& text = paragraph.text;
  if (paragraph.rows > kLongestPromptRows || text == "Press H for Help") return 0;
  if (text.find('?') != std::string::npos) return 3;
  if (HasWordOf(text, {"press", "any key", "type", "guess", "give"})) return 2;
  if (HasWordOf(text, {"esc", "enter", "pgdn", "pgup", "space"})) return 1;
  return 0;
}

// The lowest of the texts after the first that asks most plainly.
std::string Asks(const std::vector<Paragraph>& paragraphs) {
  std::string asks;
  int best = 0;
  for (std::size_t i = 1; i < paragraphs.size(); ++i) {
    int rank = PromptRank(paragraphs[i]);
    if (rank > 0 && rank >= best) {
      best = rank;
      asks = paragraphs[i].text;
    }
  }
  return asks;
}

// The first words shown: a short first paragraph, or the first row of a long one.
std::string Title(const std::vector<Paragraph>& paragraphs, const ScreenGrid& grid) {
  if (paragraphs.front().rows <= kLongestPromptRows) return paragraphs.front().text;
  for (const std::string& row : grid.rows)
    if (std::string words = RowWords(row); !words.empty()) return words;
  return {};
}

// The quotation quiz's answers, "A. Tov, B. Pelloc, ...", while it asks for one.
std::string AnswerChoices(const ScreenGrid& grid) {
  std::string answers;
  for (const LetterChoice& choice : FindLetterChoices(grid))
    if (choice.words.size() > 3 && choice.words.compare(1, 2, ". ") == 0)
      answers += (answers.empty() ? "" : ", ") + Cp437ToUtf8(choice.words);
  return answers;
}

}  // namespace

std::string PictureWords(std::string_view picture) {
  if (picture.empty()) return "A graphics screen.";
  std::string name = BaseName(picture);
  for (const NamedPicture& named : kPictures)
    if (named.file == name) return std::string(named.words);
  return "A picture (" + name + ").";
}

std::string MirrorText(const Video& video, std::string_view picture) {
  std::vector<std::string> lines = ScreenText(video);
  std::string text;
  if (video.mode == ScreenMode::kText) {
    // The line feed goes before each line but the first, so empty rows are kept and none is added
    // at the end.
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
  }
  text = PictureWords(picture);
  for (const std::string& line : lines)
    if (HasWord(line)) text += "\n" + Trimmed(line);
  return text;
}

ScreenGist GistOf(const Video& video, std::string_view picture) {
  ScreenGist gist;
  if (std::optional<MenuOnScreen> menu = FindMenu(video)) {
    gist.title = menu->title;
    gist.items = menu->items;
    gist.highlighted = menu->highlighted;
    return gist;
  }
  ScreenGrid grid = GridOf(video);
  std::vector<Paragraph> paragraphs = Paragraphs(grid);
  if (video.mode == ScreenMode::kGraphics)
    paragraphs.insert(paragraphs.begin(), {PictureWords(picture), 1});
  if (paragraphs.empty()) return gist;
  gist.title = Title(paragraphs, grid);
  gist.asks = AnswerChoices(grid);
  if (gist.asks.empty()) gist.asks = Asks(paragraphs);
  return gist;
}

std::string Announcement(const ScreenGist& before, const ScreenGist& now) {
  if (now == before) return {};
  if (now.highlighted >= 0) {
    const std::string& item = now.items[now.highlighted];
    if (before.title == now.title && before.items == now.items) return item;
    return now.title + ", " + std::to_string(now.items.size()) + " items: " + item;
  }
  if (now.title == before.title && now.asks == before.asks) return {};
  return now.asks == now.title ? now.title : Joined(now.title, now.asks, false);
}

}  // namespace con
