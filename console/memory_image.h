// The saved-memory file: an id byte, then three little-endian words (the
// memory segment, the offset within it and the length), then that many bytes.
// Pictures are the whole graphics memory; saved text pages are one page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace con {

inline constexpr std::uint8_t kMemoryImageId = 0xFD;
inline constexpr std::size_t kMemoryImageHeaderBytes = 7;
inline constexpr std::uint16_t kVideoSegment = 0xB800;  // the display adapter's memory

// What makes a file no memory image: too short for the header, or a first
// byte other than the id.
enum class ImageFault { kNone, kShorterThanHeader, kNotAnImage };

struct MemoryImage {
  ImageFault fault = ImageFault::kNone;
  std::uint16_t segment = 0, offset = 0, length = 0;  // as the header says; 0 on a fault
  std::string_view body;  // every byte after the header, whatever the length says
};

// A file of body saved from video memory at offset: the header, then body.
std::string EncodeMemoryImage(std::uint16_t offset, std::string_view body);
// The header and body of a file. Only the id is checked: the length and the
// body's size are the caller's to compare, since callers differ on that.
MemoryImage DecodeMemoryImage(std::string_view bytes);

}  // namespace con
