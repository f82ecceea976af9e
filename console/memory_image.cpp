/*
 * Builds the seven-byte header in front of a saved block of video memory and splits it off again,
 * both ways through one pair of helpers that put a word's low byte first.
 */
#include "console/memory_image.h"

#include <stdexcept>

namespace con {
namespace {

void AppendWord(std::string& bytes, std::uint16_t word) {
  bytes += static_cast<char>(word & 0xFF);
  bytes += static_cast<char>(word >> 8);
}

std::uint16_t WordAt(std::string_view bytes, std::size_t at) {
  // Without the casts a byte such as 0xA0 would be sign-extended where char is signed, filling the
  // high byte with ones.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

}  // namespace

std::string EncodeMemoryImage(std::uint16_t offset, std::string_view body) {
  // The length field is one word, so 65536 would be stored as 0.
  if (body.size() > 0xFFFF) throw std::length_error("a memory image holds at most 65535 bytes");
  std::string bytes(1, static_cast<char>(kMemoryImageId));
  AppendWord(bytes, kVideoSegment);
  AppendWord(bytes, offset);
  AppendWord(bytes, static_cast<std::uint16_t>(body.size()));
  bytes.append(body);
  return bytes;
}

MemoryImage DecodeMemoryImage(std::string_view bytes) {
  if (bytes.size() < kMemoryImageHeaderBytes) return {ImageFault::kShorterThanHeader, 0, 0, 0, {}};
  if (static_cast<unsigned char>(bytes[0]) != kMemoryImageId)
    return {ImageFault::kNotAnImage, 0, 0, 0, {}};
  // The body is a view into the caller's bytes, which must outlive it.
  return {ImageFault::kNone, WordAt(bytes, 1), WordAt(bytes, 3), WordAt(bytes, 5),
          bytes.substr(kMemoryImageHeaderBytes)};
}

}  // namespace con
