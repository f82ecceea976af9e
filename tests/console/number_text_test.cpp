// Numbers in data files are written with the fewest digits that read back as
// them; the web build's library, which lacks std::to_chars for double, must
// write the same text.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "console/datafile.h"

namespace con {
namespace {

TEST(NumberText, PortableShortestTextIsWhatToCharsWrites) {
  const double values[] = {
      0.5,     -0.25,   0.1,       1.0 / 3, 2.5e-7,  1e-5,    0.0001,
      123.456, 1e15,    1.5e15,    1e16,    1e20,    1.25e21, 123456789012345678.0,
      -7.5e-9, 36000.5, 86399.999, 1e-300,  1.7e308, 5e-324,  -0.0};
  for (double value : values) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value);
    EXPECT_EQ(PortableShortestText(value), std::string(text, result.ptr)) << value;
  }
}

}  // namespace
}  // namespace con
