// The screen in words: the page's text mirror that screen readers read and
// students can select and copy, and the short news of what changed that a
// live region announces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// A screen in brief: its title and what it asks, or a menu's title, items and
// highlighted item. Box lines and blank runs are left out.
struct ScreenGist {
  std::string title;               // the first words shown (a graphics screen: its picture)
  std::string asks;                // the last question or prompt, or the choices to answer
  std::vector<std::string> items;  // a menu's items
  int highlighted = -1;            // the item under a menu's bar, or -1: no menu
  bool operator==(const ScreenGist&) const = default;
};
ScreenGist GistOf(const Video& video, std::string_view picture);

// What the live region says when the screen goes from `before` to `now`:
// the item newly under the bar of the same menu; for a new menu its title,
// its number of items and the highlighted one; for any other new screen its
// title and what it asks; nothing when none of that changed.
std::string Announcement(const ScreenGist& before, const ScreenGist& now);

}  // namespace con
