// PNG files for screenshots and the data-set tools, through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace con {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

// Both throw std::runtime_error with a message naming the file on failure.
void WritePng(const std::string& path, const RgbImage& image);
RgbImage ReadPng(const std::string& path);

}  // namespace con
