/*
 * Converts a sheet in one pass, dropping one printer command and re-encoding high bytes singly.
 */
#include "hosts/printer/sheet_text.h"

#include "console/cp437.h"

namespace con {
namespace {

constexpr char kEsc = '\x1b';

}  // namespace

std::string PrinterSheetText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == kEsc && i + 1 < bytes.size() && bytes[i + 1] == 'N') {
      // The loop's own ++i passes the third byte; a missing count just ends the loop.
      i += 2;  // Esc, "N" and its count
      continue;
    }
    // Where char is signed, high bytes would be negative and pass the test below.
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 128) {
      text.push_back(static_cast<char>(byte));
    } else {
      text += Cp437ToUtf8(std::string_view(&bytes[i], 1));
    }
  }
  return text;
}

}  // namespace con
