#include "hosts/web/screen_words.h"

#include <cctype>

#include "console/screen_text.h"

namespace con {
namespace {

struct NamedPicture {
  std::string_view file;  // in lower case
  std::string_view words;
};

constexpr NamedPicture kPictures[] = {
    {"mosshall.pic", "The title picture: Moss Hall from Wellgate Street at glimmertide."},
    {"sulvane.pic", "The map of Sulvane."},
    {"street.pic", "The street map of Wellgate Street, Drennock."},
    {"treasure.pic", "The treasure: Nib's tin in the roots of the old oak."},
    {"board.pic", "Tamsy's Journey: the board."},
    {"boardwin.pic", "Tamsy's Journey: Tamsy home at Moss Hall."},
    {"hangman.pic", "Danger: by the old oak at the foot of Wellgate Street, in the storm."},
};

std::string BaseName(std::string_view path) {
  std::size_t slash = path.find_last_of("\\/");
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name;
}

bool HasWord(const std::string& line) {
  for (char ch : line)
    if (std::isalnum(static_cast<unsigned char>(ch))) return true;
  return false;
}

std::string Trimmed(const std::string& line) {
  std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

}  // namespace

std::string PictureWords(std::string_view picture) {
  if (picture.empty()) return "A graphics screen.";
  std::string name = BaseName(picture);
  for (const NamedPicture& named : kPictures)
    if (named.file == name) return std::string(named.words);
  return "A picture (" + name + ").";
}

std::string MirrorText(const Video& video, std::string_view picture) {
  std::vector<std::string> lines = ScreenText(video);
  std::string text;
  if (video.mode == ScreenMode::kText) {
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
  }
  text = PictureWords(picture);
  for (const std::string& line : lines)
    if (HasWord(line)) text += "\n" + Trimmed(line);
  return text;
}

}  // namespace con
