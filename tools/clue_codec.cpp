/*
 * Converts five clues between readable text and the stored clue file, whose characters are lowered
 * by ClueShift. Readable lines go through ParsePlainClues and ClueFile to be stored; ReadClueFile
 * and PlainClues bring them back, and Clues carries the readable form between the steps. The plain
 * text has no place for the count of clues seen, so a trip through it resets that count to 0.
 */
#include "tools/clue_codec.h"

#include <cmath>

#include "console/datafile.h"
#include "tools/formats.h"
#include "vlmr/shared.h"

namespace tools {
namespace {

std::string Stored(const std::string& shown, const std::string& file, int line) {
  std::string stored;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // The cast to unsigned char keeps codes 128 to 255 positive where char is signed; without it
    // they would be refused as below 0.
    int code = static_cast<unsigned char>(shown[i]) - ClueShift;
    if (code < 0 || code == '"' || code == 0 || code == 26)
      throw ToolError(
          file + ": line " + std::to_string(line) + ", character " + std::to_string(i + 1) +
          ": code " + std::to_string(code + ClueShift) + " cannot be stored (its stored form " +
          (code < 0 ? "is below 0" : "would be a double quote, byte 0 or byte 26") + ")");
    stored += static_cast<char>(code);
  }
  return stored;
}

}  // namespace

Clues ParsePlainClues(std::string_view text, const std::string& file) {
  Clues clues;
  std::size_t start = 0;
  int count = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // A line break after the fifth clue leaves start at text.size(), so no sixth line is counted.
    // An empty line elsewhere counts as a clue.
    start = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (++count > 5)
      throw ToolError(file + ": line " + std::to_string(count) + ": there are five clues, no more");
    // Called only for its throw: the stored text is dropped and shown keeps the readable line.
    Stored(line, file, count);
    clues.shown[count - 1] = line;
  }
  if (count < 5)
    throw ToolError(file + ": line " + std::to_string(count + 1) + ": five clue lines are needed");
  return clues;
}

std::string ClueFile(const Clues& clues) {
  std::string out = con::RecordLine({static_cast<double>(clues.seen)});
  for (int i = 0; i < 5; ++i) out += con::RecordLine({Stored(clues.shown[i], "clue", i + 1)});
  return out;
}

Clues ReadClueFile(std::string_view bytes, const std::string& file) {
  con::FieldReader reader = con::FieldReader::FromBytes(bytes);
  Clues clues;
  for (int line = 1; line <= 6; ++line) {
    if (reader.at_end())
      throw ToolError(file + ": line " + std::to_string(line) + ": the file ends early");
    if (line == 1) {
      double seen = reader.read_number();
      if (seen != std::floor(seen) || seen < 0 || seen > 5)
        throw ToolError(file + ": line 1: the count of clues seen must be 0 to 5");
      clues.seen = static_cast<int>(seen);
      continue;
    }
    std::string stored = reader.read_text();
    for (std::size_t i = 0; i < stored.size(); ++i) {
      int code = static_cast<unsigned char>(stored[i]) + ClueShift;
      // Tested while still an int, because a code of 256 would wrap to 0 in a char.
      if (code > 255)
        throw ToolError(file + ": line " + std::to_string(line) + ", character " +
                        std::to_string(i + 1) + ": stored code " +
                        std::to_string(code - ClueShift) + " shows as no character (" +
                        std::to_string(code) + " is past 255)");
      stored[i] = static_cast<char>(code);
    }
    clues.shown[line - 2] = stored;
  }
  return clues;
}

std::string PlainClues(const Clues& clues) {
  std::string out;
  for (const std::string& clue : clues.shown) out += clue + "\n";
  return out;
}

}  // namespace tools
