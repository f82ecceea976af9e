// The configuration file, the page frame, pictures and sprites.
#include <cmath>
#include <cstdint>

#include "console/memory_image.h"
#include "tools/check/fields.h"
#include "vlmr/shared.h"

namespace vlmr::check {
namespace {

void CheckMemoryImage(const std::string& file, std::string_view bytes, int length, Report& report) {
  // The expected file size is the header plus the body, so 4096 bytes of body make a file of 4103.
  const std::string file_size = std::to_string(con::kMemoryImageHeaderBytes + length);
  con::MemoryImage image = con::DecodeMemoryImage(bytes);
  if (image.fault == con::ImageFault::kShorterThanHeader)
    return report.add(file, "",
                      std::to_string(bytes.size()) +
                          " bytes, shorter than the 7-byte header; it must be " + file_size);
  // Both faults above return at once, since without a valid header the length and body say nothing
  // useful.
  if (image.fault == con::ImageFault::kNotAnImage)
    return report.add(file, "byte 0", "not a memory image (0xFD expected)");
  if (image.length != length)
    report.add(file, "header length",
               std::to_string(image.length) + "; it must be " + std::to_string(length));
  // The length stated in the header and the bytes present are compared separately, so one file can
  // be reported for both.
  if (image.body.size() != static_cast<std::size_t>(length))
    report.add(file, "", std::to_string(bytes.size()) + " bytes; it must be " + file_size);
}

}  // namespace

std::optional<std::string> CheckConfig(const std::string& file, std::string_view bytes,
                                       Report& report) {
  Fields fields(file, bytes, report);
  std::optional<std::string> data_path;
  Guarded([&] {
    if (fields.text("field 1 (BannerText)").size() > kLongestBanner)
      fields.problem("field 1 (BannerText)",
                     "longer than " + std::to_string(kLongestBanner) +
                         " characters, so the missing-words score screen cannot centre it");
    fields.whole("field 2 (Speed)", 0, 24, false);
    fields.whole("field 3 (TextColour)", 0, 15, false);
    fields.whole("field 4 (TextBackground)", 0, 15, false);
    fields.whole("field 5 (MenuColour)", 0, 15, false);
    std::string path = fields.text("field 6 (DataPath)");
    data_path = path;
    if (!path.empty() && (path[0] == '\\' || path[0] == '/' || path.find(':') != std::string::npos))
      fields.problem(
          "field 6 (DataPath)",
          Quote(path) + " is not a folder inside the package; use a relative one such as DATA\\");
  });
  return data_path;
}

void CheckPageFrame(const std::string& file, std::string_view bytes, Report& report) {
  CheckMemoryImage(file, bytes, 4096, report);
}

void CheckPicture(const std::string& file, std::string_view bytes, Report& report) {
  CheckMemoryImage(file, bytes, 16384, report);
}

void CheckSprite(const std::string& file, std::string_view bytes, const SpriteLimits& limits,
                 Report& report) {
  Fields fields(file, bytes, report);
  Guarded([&] {
    std::vector<int> words;
    for (int i = 0; i < limits.words; ++i)
      words.push_back(fields.whole(Place("word", i), -32768, 32767, false));
    int width_bits = words[0], height = words[1];
    if (width_bits < 2 || width_bits % 2 != 0 || height < 1)
      fields.stop("words 0 and 1", "width " + std::to_string(width_bits) + " bits and height " +
                                       std::to_string(height) + " are not a sprite's size");
    int width = width_bits / 2;
    std::string size = std::to_string(width) + "x" + std::to_string(height) + " pixels";
    if (limits.exact && (width != limits.max_width_px || height != limits.max_height_px))
      fields.problem("words 0 and 1", "the sprite is " + size + "; it must be " +
                                          std::to_string(limits.max_width_px) + "x" +
                                          std::to_string(limits.max_height_px));
    else if (width > limits.max_width_px || height > limits.max_height_px)
      fields.problem("words 0 and 1", "the sprite is " + size + "; at most " +
                                          std::to_string(limits.max_width_px) + "x" +
                                          std::to_string(limits.max_height_px) + " fits");
    std::size_t needed = con::SpriteWords(width_bits, height);
    if (needed > static_cast<std::size_t>(limits.words))
      fields.problem("words 0 and 1", "a sprite of " + size + " needs " + std::to_string(needed) +
                                          " words; the file gives " + std::to_string(limits.words));
  });
}

}  // namespace vlmr::check
