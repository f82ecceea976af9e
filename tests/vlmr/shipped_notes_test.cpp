// The notes sources read as a student meets them, against the story bible:
// a quotation that gives its page is the bible's own words from that page,
// every chapter-and-page reference lies inside its chapter, and no row on
// screen holds only a page reference or a number, torn from its sentence.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tools/check/layout.h"
#include "tools/formats.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(VLMR_TEST_DIR) / ".." / "package" / "src";

std::string ReadFile(const fs::path& path) { return tools::ReadWholeFile(path.string()); }

struct Quotation {
  std::string text;  // double quotes written as single, as the notes store them
  int chapter = 0;
  int page = 0;
};

struct Bible {
  std::vector<Quotation> quotations;
  std::map<int, std::pair<int, int>> chapter_pages;  // chapter -> first and last page
};

Bible ReadBible(const std::string& text) {
  Bible bible;
  static const std::regex quotation(
      R"re(\n\d+\. \*"([^\n]*)"\*\n\s+- Speaker: [^\n]*?Ch\. (\d+), p\. (\d+)\.)re");
  for (std::sregex_iterator m(text.begin(), text.end(), quotation), end; m != end; ++m) {
    std::string words = (*m)[1];
    std::replace(words.begin(), words.end(), '"', '\'');
    bible.quotations.push_back({words, std::stoi((*m)[2]), std::stoi((*m)[3])});
  }
  static const std::regex chapter(R"(\*\*Chapter (\d+): [^\n]*?\(pp\. (\d+)-(\d+)\)\.\*\*)");
  for (std::sregex_iterator m(text.begin(), text.end(), chapter), end; m != end; ++m)
    bible.chapter_pages[std::stoi((*m)[1])] = {std::stoi((*m)[2]), std::stoi((*m)[3])};
  return bible;
}

// One notes page as running text: its rows joined, the heading star and any
// line number in front of a row (an extract's, a list's) left out.
std::string RunningText(const std::vector<std::string>& rows) {
  static const std::regex line_number(R"(^\s*\d+(-\d+)?\s\s+)");
  std::string text;
  for (std::string row : rows) {
    if (!row.empty() && row[0] == '*') row.erase(0, 1);
    text += std::regex_replace(row, line_number, "") + " ";
  }
  return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// What is wrong with one quoted span followed by a page, or nothing.
std::optional<std::string> CitationFault(const Bible& bible, std::string span,
                                         std::optional<int> chapter, int page) {
  while (!span.empty() && (span.back() == '.' || span.back() == ' ')) span.pop_back();
  bool found = false;
  for (const Quotation& q : bible.quotations) {
    if (q.text.find(span) == std::string::npos) continue;
    found = true;
    if (q.page == page && (!chapter || q.chapter == *chapter)) return std::nullopt;
  }
  if (!found) return "'" + span + "' is not the bible's words";
  return "'" + span + "' is cited at the wrong chapter or page";
}

// Every fault of the quotations on one page that give their page.
std::vector<std::string> QuotationFaults(const Bible& bible, const std::string& text) {
  // A span opens on a quote after a blank or a bracket, and closes on a
  // quote that no letter follows (an apostrophe inside a word is skipped).
  static const std::regex span(
      R"((^|[\s(\[])'([A-Za-z0-9.](?:[^']|'(?=[A-Za-z]))*?)'(?=[\s,.;:)!?]|$))");
  static const std::regex citation(R"(^\s*\((?:(?!Ch\. )[^(),]*, )?(?:Ch\. (\d+), )?p\. (\d+)\))");
  std::vector<std::string> faults;
  for (std::sregex_iterator m(text.begin(), text.end(), span), end; m != end; ++m) {
    std::string after = text.substr(m->position() + m->length(), 80);
    std::smatch cited;
    if (!std::regex_search(after, cited, citation)) continue;
    std::optional<int> chapter;
    if (cited[1].matched) chapter = std::stoi(cited[1]);
    if (auto fault = CitationFault(bible, (*m)[2], chapter, std::stoi(cited[2])))
      faults.push_back(*fault);
  }
  return faults;
}

std::vector<std::string> PageRangeFaults(const Bible& bible, const std::string& text) {
  static const std::regex reference(R"(Ch\. (\d+), pp?\. (\d+))");
  std::vector<std::string> faults;
  for (std::sregex_iterator m(text.begin(), text.end(), reference), end; m != end; ++m) {
    auto range = bible.chapter_pages.find(std::stoi((*m)[1]));
    int page = std::stoi((*m)[2]);
    if (range == bible.chapter_pages.end() || page < range->second.first ||
        page > range->second.second)
      faults.push_back(m->str() + " is outside the chapter's pages");
  }
  return faults;
}

struct NotesPage {
  std::string where;  // file and page, for messages
  std::vector<std::string> lines;
};

std::vector<NotesPage> NotesPages() {
  std::vector<NotesPage> pages;
  for (const auto& entry : fs::directory_iterator(kSources / "notes")) {
    if (entry.path().extension() != ".txt") continue;
    std::istringstream source(ReadFile(entry.path()));
    std::string name = entry.path().filename().string();
    int page = 1;
    pages.push_back({name + ", page 1", {}});
    for (std::string line; std::getline(source, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line == "====")
        pages.push_back({name + ", page " + std::to_string(++page), {}});
      else
        pages.back().lines.push_back(line);
    }
  }
  return pages;
}

const Bible& TheBible() {
  static const Bible bible = ReadBible(ReadFile(kSources / "STORY_BIBLE.md"));
  return bible;
}

// Every numbered quotation of the bible is read with its chapter and page, and
// every chapter with its pages: otherwise the checks below would pass on nothing.
TEST(ShippedNotes, TheWholeBibleIsRead) {
  std::string text = ReadFile(kSources / "STORY_BIBLE.md");
  static const std::regex entry(R"re(\n\d+\. \*")re");
  auto numbered = std::distance(std::sregex_iterator(text.begin(), text.end(), entry), {});
  EXPECT_GT(numbered, 0);
  EXPECT_EQ(static_cast<long>(TheBible().quotations.size()), numbered);
  EXPECT_EQ(TheBible().chapter_pages.size(), 31u);
}

TEST(ShippedNotes, CitationsAreJudgedAgainstTheBible) {
  struct Case {
    const char* text;
    int faults;
  } cases[] = {
      {"Corwynd: 'Drink before trade' (Ch. 1, p. 7).", 0},
      {"'Drink before trade, Tamsy.' (Corwynd, Ch. 1, p. 7)", 0},
      {"his 'small gift' (p. 103) and", 0},
      {"'You've not seen Vellamore till you've stood on their step' (Ch. 4, p. 31)", 0},
      {"'Drink befre trade' (Ch. 1, p. 7)", 1},
      {"'Drink before trade' (Ch. 1, p. 8)", 1},
      {"'Drink before trade' (Ch. 2, p. 7)", 1},
      {"the word 'gossock', with no page", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuotationFaults(TheBible(), c.text).size(), static_cast<size_t>(c.faults)) << c.text;
  EXPECT_EQ(PageRangeFaults(TheBible(), "(Ch. 4, p. 31) and (Ch. 4, p. 38)").size(), 1u);
}

TEST(ShippedNotes, QuotationsWithTheirPageAreTheBiblesWords) {
  for (const NotesPage& page : NotesPages()) {
    std::string text = RunningText(page.lines);
    for (const std::string& fault : QuotationFaults(TheBible(), text))
      ADD_FAILURE() << page.where << ": " << fault;
    for (const std::string& fault : PageRangeFaults(TheBible(), text))
      ADD_FAILURE() << page.where << ": " << fault;
  }
}

TEST(ShippedNotes, NoRowOnScreenIsAStrandedReference) {
  for (const NotesPage& page : NotesPages())
    for (const auto& line : vlmr::check::LayOutScreen(page.lines))
      for (const std::string& row : line.wrapped.lines)
        if (vlmr::check::StrandedRow(row))
          ADD_FAILURE() << page.where << ": the row '"
                        << row.substr(0, row.find_last_not_of(' ') + 1) << "'";
}

}  // namespace
