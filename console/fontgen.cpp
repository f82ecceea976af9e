// Build-time generator of the code page 437 glyph tables: takes each code's
// glyph from the VGA console faces (PSF1 or PSF2, looked up through their
// Unicode tables) and, where a face lacks the character, from Unifont.
//
//   vlmr-fontgen VGA16.psf VGA8.psf unifont.hex out.cpp
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace {

using Bitmap = std::vector<std::uint8_t>;  // one byte per row, bit 7 leftmost
using GlyphMap = std::map<char32_t, Bitmap>;

// A console face: each character maps to a glyph, and each glyph has the
// character listed first for it, the one it was drawn for. The faces also
// list stand-ins (a single-line box piece for a double one, an arrow for a
// triangle), which are recognisable as glyphs drawn for another character.
struct Face {
  int height = 0;
  std::vector<Bitmap> bitmaps;
  std::vector<char32_t> drawn_for;
  std::map<char32_t, std::size_t> glyph_of;
};

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
  throw std::runtime_error(path + ": " + why);
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot open");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le32(const std::vector<std::uint8_t>& data, std::size_t at) {
  return data[at] | data[at + 1] << 8 | data[at + 2] << 16 | std::uint32_t{data[at + 3]} << 24;
}

void AddBitmap(Face& face, const std::vector<std::uint8_t>& data, std::size_t offset) {
  auto begin = data.begin() + static_cast<std::ptrdiff_t>(offset);
  face.bitmaps.emplace_back(begin, begin + face.height);
  face.drawn_for.push_back(0);
}

// Lists ch for the newest glyph unless an earlier glyph already claimed ch.
void AddCharacter(Face& face, char32_t ch) {
  std::size_t glyph = face.bitmaps.size() - 1;
  if (face.drawn_for[glyph] == 0) face.drawn_for[glyph] = ch;
  face.glyph_of.emplace(ch, glyph);
}

// The face's glyph for ch, unless the face has only a stand-in drawn for
// another code page character.
const Bitmap* FaceGlyph(const Face& face, char32_t ch) {
  auto found = face.glyph_of.find(ch);
  if (found == face.glyph_of.end()) return nullptr;
  char32_t drawn_for = face.drawn_for[found->second];
  if (drawn_for != ch && con::UnicodeToCp437(drawn_for)) return nullptr;
  return &face.bitmaps[found->second];
}

// PSF1: 4-byte header, 256 or 512 glyphs 8 wide, then per glyph UCS-2 entries
// ended by 0xFFFF; 0xFFFE introduces combining sequences, which are skipped.
Face ReadPsf1(const std::string& path, const std::vector<std::uint8_t>& data) {
  int mode = data[2];
  Face face;
  face.height = data[3];
  std::size_t count = (mode & 1) ? 512 : 256;
  std::size_t table = 4 + count * face.height;
  if (!(mode & 6)) Fail(path, "PSF1 font has no Unicode table");
  if (face.height == 0 || data.size() < table) Fail(path, "PSF1 font is truncated");
  std::size_t at = table;
  for (std::size_t glyph = 0; glyph < count; ++glyph) {
    AddBitmap(face, data, 4 + glyph * face.height);
    bool in_sequence = false;
    for (;;) {
      if (at + 2 > data.size()) Fail(path, "PSF1 Unicode table is truncated");
      unsigned entry = data[at] | data[at + 1] << 8;
      at += 2;
      if (entry == 0xFFFF) break;
      if (entry == 0xFFFE) in_sequence = true;
      if (!in_sequence) AddCharacter(face, entry);
    }
  }
  return face;
}

// Decodes one UTF-8 character of a PSF2 Unicode table.
char32_t NextUtf8(const std::string& path, const std::vector<std::uint8_t>& data, std::size_t& at) {
  std::uint8_t lead = data[at++];
  int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (at >= data.size()) Fail(path, "PSF2 Unicode table is truncated");
    ch = ch << 6 | (data[at++] & 0x3F);
  }
  return ch;
}

// PSF2: 32-byte little-endian header; the Unicode table holds UTF-8 per glyph
// ended by 0xFF, with 0xFE introducing sequences (skipped).
Face ReadPsf2(const std::string& path, const std::vector<std::uint8_t>& data) {
  if (data.size() < 32) Fail(path, "PSF2 header is truncated");
  std::uint32_t header = Le32(data, 8), flags = Le32(data, 12), count = Le32(data, 16);
  std::uint32_t bytes = Le32(data, 20), height = Le32(data, 24), width = Le32(data, 28);
  if (width != 8 || bytes != height) Fail(path, "glyphs are not 8 pixels wide");
  if (!(flags & 1)) Fail(path, "PSF2 font has no Unicode table");
  std::size_t at = header + std::size_t{count} * bytes;
  if (height == 0 || data.size() < at) Fail(path, "PSF2 font is truncated");
  Face face;
  face.height = static_cast<int>(height);
  for (std::size_t glyph = 0; glyph < count; ++glyph) {
    AddBitmap(face, data, header + glyph * bytes);
    bool in_sequence = false;
    for (;;) {
      if (at >= data.size()) Fail(path, "PSF2 Unicode table is truncated");
      if (data[at] == 0xFF) {
        ++at;
        break;
      }
      if (data[at] == 0xFE) {
        ++at;
        in_sequence = true;
        continue;
      }
      char32_t ch = NextUtf8(path, data, at);
      if (!in_sequence) AddCharacter(face, ch);
    }
  }
  return face;
}

Face ReadPsf(const std::string& path, int expected_height) {
  auto data = ReadFile(path);
  Face face;
  if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
    face = ReadPsf1(path, data);
  } else if (data.size() >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A &&
             data[3] == 0x86) {
    face = ReadPsf2(path, data);
  } else {
    Fail(path, "not a PSF font");
  }
  if (face.height != expected_height)
    Fail(path, "glyphs are " + std::to_string(face.height) + " rows, expected " +
                   std::to_string(expected_height));
  return face;
}

// Unifont lines are "XXXX:<32 hex digits>" for 8x16 glyphs; 16-wide glyphs
// (64 digits) are of no use to an 8-pixel cell and are ignored.
GlyphMap ReadUnifont(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, "cannot open");
  GlyphMap glyphs;
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0)
      Fail(path, "line " + std::to_string(line_number) + " is not \"code:bitmap\"");
    std::string hex = line.substr(colon + 1);
    if (hex.size() != 32) continue;
    char32_t ch = std::stoul(line.substr(0, colon), nullptr, 16);
    Bitmap rows(16);
    for (int row = 0; row < 16; ++row)
      rows[row] = static_cast<std::uint8_t>(std::stoul(hex.substr(2 * row, 2), nullptr, 16));
    glyphs.emplace(ch, rows);
  }
  if (glyphs.empty()) Fail(path, "holds no 8x16 glyphs");
  return glyphs;
}

// Squashes 16 rows to 8 by OR-ing each pair, so thin strokes survive.
Bitmap Squash(const Bitmap& rows16) {
  Bitmap rows8(8);
  for (int row = 0; row < 8; ++row) rows8[row] = rows16[2 * row] | rows16[2 * row + 1];
  return rows8;
}

struct Tables {
  std::array<Bitmap, 256> glyph16;
  std::array<Bitmap, 256> glyph8;
  std::map<int, std::vector<int>> from_unifont;  // codes, by glyph height
};

bool IsBlank(int code) { return code == 0 || code == 32 || code == 255; }

std::string CodeName(int code) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d (U+%04X)", code,
                static_cast<unsigned>(con::Cp437ToUnicode(static_cast<std::uint8_t>(code))));
  return buffer;
}

// Picks each code's glyph from a face, falling back to Unifont; reports
// every fallback and every code left blank for want of a glyph.
Tables BuildTables(const Face& face16, const Face& face8, const GlyphMap& unifont) {
  Tables tables;
  for (int code = 0; code < 256; ++code) {
    tables.glyph16[code] = Bitmap(16);
    tables.glyph8[code] = Bitmap(8);
    if (IsBlank(code)) continue;
    char32_t ch = con::Cp437ToUnicode(static_cast<std::uint8_t>(code));
    auto fallback = unifont.find(ch);
    for (auto [face, table, size] :
         {std::tuple{&face16, &tables.glyph16, 16}, std::tuple{&face8, &tables.glyph8, 8}}) {
      if (const Bitmap* glyph = FaceGlyph(*face, ch)) {
        (*table)[code] = *glyph;
      } else if (fallback != unifont.end()) {
        (*table)[code] = size == 16 ? fallback->second : Squash(fallback->second);
        tables.from_unifont[size].push_back(code);
      } else {
        std::cerr << "vlmr-fontgen: no " << size << "-row glyph for code " << CodeName(code)
                  << "\n";
      }
    }
  }
  return tables;
}

int Distance(const Bitmap& a, const Bitmap& b) {
  int bits = 0;
  for (std::size_t row = 0; row < a.size(); ++row) bits += std::popcount<unsigned>(a[row] ^ b[row]);
  return bits;
}

// Some 8x8 face slots hold a copy of another character's glyph (a box piece
// under a Greek letter). Of the codes sharing a bitmap, the one whose 16-row
// glyph it resembles most keeps it; the others take Unifont's.
void ReplaceCopiedGlyphs(Tables& tables, const GlyphMap& unifont) {
  std::map<Bitmap, std::vector<int>> codes_of;
  for (int code = 0; code < 256; ++code)
    if (!IsBlank(code)) codes_of[tables.glyph8[code]].push_back(code);
  for (const auto& [bitmap, codes] : codes_of) {
    if (codes.size() < 2) continue;
    int keeper = codes[0];
    for (int code : codes)
      if (Distance(Squash(tables.glyph16[code]), bitmap) <
          Distance(Squash(tables.glyph16[keeper]), bitmap))
        keeper = code;
    for (int code : codes) {
      if (code == keeper) continue;
      auto fallback = unifont.find(con::Cp437ToUnicode(static_cast<std::uint8_t>(code)));
      if (fallback == unifont.end()) continue;
      tables.glyph8[code] = Squash(fallback->second);
      tables.from_unifont[8].push_back(code);
    }
  }
}

void ReportUnifontGlyphs(const Tables& tables) {
  for (const auto& [size, codes] : tables.from_unifont) {
    std::cerr << "vlmr-fontgen: " << codes.size() << " glyphs of " << size
              << " rows from Unifont, codes";
    for (int code : codes) std::cerr << " " << code;
    std::cerr << "\n";
  }
}

void WriteTable(std::ostream& out, const char* name, int rows, const std::array<Bitmap, 256>& t) {
  out << "const std::uint8_t " << name << "[256][" << rows << "] = {\n";
  char buffer[8];
  for (int code = 0; code < 256; ++code) {
    out << "    {";
    for (int row = 0; row < rows; ++row) {
      std::snprintf(buffer, sizeof buffer, "0x%02X", t[code][row]);
      out << buffer << (row + 1 < rows ? ", " : "");
    }
    out << "},  // " << code << "\n";
  }
  out << "};\n\n";
}

void WriteSource(const std::string& path, const Tables& tables) {
  std::ostringstream out;
  out << "// generated by vlmr-fontgen from the VGA console faces and Unifont; do not edit.\n"
      << "#include \"console/font.h\"\n\nnamespace con {\n\n";
  WriteTable(out, "kFont8x16", 16, tables.glyph16);
  WriteTable(out, "kFont8x8", 8, tables.glyph8);
  out << "}  // namespace con\n";
  std::ofstream file(path, std::ios::binary);
  if (!(file << out.str()) || !file.flush()) Fail(path, "cannot write");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: vlmr-fontgen VGA16.psf VGA8.psf unifont.hex out.cpp\n";
    return 2;
  }
  try {
    Face face16 = ReadPsf(argv[1], 16);
    Face face8 = ReadPsf(argv[2], 8);
    GlyphMap unifont = ReadUnifont(argv[3]);
    Tables tables = BuildTables(face16, face8, unifont);
    ReplaceCopiedGlyphs(tables, unifont);
    ReportUnifontGlyphs(tables);
    WriteSource(argv[4], tables);
  } catch (const std::exception& error) {
    std::cerr << "vlmr-fontgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
