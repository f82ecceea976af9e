// vlmr-notes: builds a notes file from a readable source.
//
// The source is UTF-8 text, one stored line per source line; a line holding
// only "====" starts the next page; an empty line is an empty row; a line
// starting with "*" is a heading. Every page must fit the viewer's text area
// (rows 7 to 20) once each line is word-wrapped to 62 columns.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/datafile.h"
#include "console/failure.h"
#include "console/files.h"
#include "vlmr/shared.h"

namespace {

constexpr int kWidth = 62;
constexpr int kRowsPerPage = 14;
constexpr int kMaxPages = 17;
constexpr int kMaxLines = 21;

struct SourceLine {
  std::string text;  // code page 437
  int number = 0;
};
using Page = std::vector<SourceLine>;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  std::exit(1);
}

// Rows that the viewer prints for a stored line, and rows its words need.
std::pair<int, int> Rows(std::string text) {
  if (!text.empty() && text[0] == '*') text.erase(0, 1);
  int printed = ShownLineCount(text, kWidth);
  // Counted no further than 21, one past the 20 rows a line may take.
  int needed = static_cast<int>(WrapLines(text, kWidth, 21).size());
  return {printed, needed};
}

std::vector<Page> ReadSource(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot be read");
  std::vector<Page> pages(1);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string where = path + ":" + std::to_string(number);
    if (raw == "====") {
      pages.emplace_back();
      continue;
    }
    std::size_t end = raw.find_last_not_of(' ');
    raw.erase(end == std::string::npos ? 0 : end + 1);
    auto text = con::Utf8ToCp437(raw);
    if (!text) Fail(where, "a character the screen cannot show");
    if (text->find('"') != std::string::npos)
      Fail(where, "a double quote cannot be stored: use single quotes");
    pages.back().push_back({*text, number});
  }
  return pages;
}

void CheckPage(const std::string& path, const Page& page, int page_number) {
  std::string where = path + ": page " + std::to_string(page_number);
  if (page.size() > kMaxLines) Fail(where, "more than 21 lines");
  int rows = 0;
  for (const SourceLine& line : page) {
    auto [printed, needed] = Rows(line.text);
    std::string at = path + ":" + std::to_string(line.number);
    if (needed > printed)
      Fail(at, "its words need " + std::to_string(needed) + " rows but only " +
                   std::to_string(printed) + " are printed: reword it");
    rows += printed;
  }
  if (rows > kRowsPerPage)
    Fail(where, std::to_string(rows) + " rows of text, more than the 14 the page holds");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vlmr-notes SOURCE.txt OUT\n";
    return 2;
  }
  std::string path = argv[1];
  std::vector<Page> pages = ReadSource(path);
  if (pages.size() > kMaxPages) Fail(path, "more than 17 pages");
  std::string out = con::RecordLine({static_cast<double>(pages.size())});
  for (std::size_t p = 0; p < pages.size(); ++p) {
    CheckPage(path, pages[p], static_cast<int>(p + 1));
    out += con::RecordLine({static_cast<double>(pages[p].size())});
    for (const SourceLine& line : pages[p]) out += con::RecordLine({line.text});
  }
  try {
    con::WriteFileAtomically(argv[2], out);
  } catch (const con::Failure& failure) {
    Fail(argv[2], failure.what());
  }
  return 0;
}
