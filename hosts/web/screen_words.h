// The screen in words, for the page's text mirror that screen readers read
// and students can select and copy.
#pragma once

#include <string>
#include <string_view>

#include "console/video.h"

namespace con {

// A text screen exactly as the headless runner's `show` prints it (25 lines,
// trailing blanks removed, joined by line feeds). A graphics screen as a line
// naming its picture, then each line of its text grid that has a letter or a
// digit on it, without the blanks around it.
std::string MirrorText(const Video& video, std::string_view picture);

// A short description of a picture file of the data set, by its name (any
// folder, any case); empty name: a graphics screen without a picture.
std::string PictureWords(std::string_view picture);

}  // namespace con
