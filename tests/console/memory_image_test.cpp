// The memory-image codec: the header's bytes and what makes a file none.
#include "console/memory_image.h"

#include <gtest/gtest.h>

namespace {

// Checks the codec in both directions against bytes written out by hand. The first test encodes a
// body, compares the header and decodes the result; the second decodes hand-made files, so a
// mistake shared by encoder and decoder would still show.
TEST(MemoryImage, TheHeaderIsTheIdThenSegmentOffsetAndLengthLowByteFirst) {
  std::string file = con::EncodeMemoryImage(0x3000, std::string(0x1234, 'p'));
  // The explicit count of 7 keeps the zero bytes, at which a plain literal would end.
  EXPECT_EQ(file.substr(0, 7), std::string("\xFD\x00\xB8\x00\x30\x34\x12", 7));
  EXPECT_EQ(file.size(), 7u + 0x1234);

  con::MemoryImage image = con::DecodeMemoryImage(file);
  EXPECT_EQ(image.fault, con::ImageFault::kNone);
  EXPECT_EQ(image.segment, 0xB800);
  EXPECT_EQ(image.offset, 0x3000);
  EXPECT_EQ(image.length, 0x1234);
  EXPECT_EQ(image.body, std::string(0x1234, 'p'));
}

// The length is reported, not enforced: each reader decides what a short or
// long body means.
TEST(MemoryImage, DecodingChecksOnlyTheSizeOfTheHeaderAndTheId) {
  struct Case {
    const char* name;
    std::string bytes;
    con::ImageFault fault;
    std::size_t body;
  } cases[] = {
      {"nothing", "", con::ImageFault::kShorterThanHeader, 0},
      {"six bytes", std::string("\xFD\x00\xB8\x00\x00\x00", 6), con::ImageFault::kShorterThanHeader,
       0},
      {"another id", std::string("\xFE\x00\xB8\x00\x00\x10\x00", 7), con::ImageFault::kNotAnImage,
       0},
      {"header only", std::string("\xFD\x00\xB8\x00\x00\x10\x00", 7), con::ImageFault::kNone, 0},
      {"body past the length", std::string("\xFD\x00\xB8\x00\x00\x01\x00xyz", 10),
       con::ImageFault::kNone, 3},
  };
  // The body is whatever follows the seven header bytes: the last case has 10 - 7 = 3 although its
  // length field says 1, and that is no fault.
  for (const Case& c : cases) {
    con::MemoryImage image = con::DecodeMemoryImage(c.bytes);
    EXPECT_EQ(image.fault, c.fault) << c.name;
    EXPECT_EQ(image.body.size(), c.body) << c.name;
  }
}

}  // namespace
