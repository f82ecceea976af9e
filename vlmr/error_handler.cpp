// The single error handler: a full screen naming the failure and its usual
// cause, then back to the main menu.
#include <vector>

#include "console/colours.h"
#include "vlmr/shared.h"

namespace {

constexpr const char* kHelpLine = "01632 960 418";

// The first string says what went wrong and the rest give the remedy. HandleFailure prints them
// from row 8, so three strings reach row 10. A fourth would still fit inside the frame, but a
// fifth would land on the key prompt in row 12.
std::vector<std::string> MessageLines(int number) {
  switch (number) {
    case con::kIllegalFunctionCall:
      return {"Illegal Function Call", "This programme requires a CGA card or better.",
              "Try again on a colour-capable display."};
    case con::kDeviceFault:
      return {"Device fault.", "Check that printer is on and try again."};
    case con::kOutOfPaper:
      return {"Out of paper.", "Insert paper in printer and try again."};
    case con::kFileNotFound:
      return {"File not found.", "Check you have correct disk inserted and that",
              "Drive/Directory are correct in SetUp option."};
    case con::kBadFileName:
      return {"Bad file name.", "Use SETUP to check Drive/Directory option."};
    case con::kPermissionDenied:
      return {"Write protect error. The programme needs ",
              "to write to the disk. Please remove the", "write-protect tab, and try again."};
    case con::kDiskNotReady:
      return {"Disk not ready.", "Check that the drive door is shut and try again."};
    case con::kPathFileAccessError:
      return {"Path/File access error.", "Use SETUP to check Drive/Directory option."};
    case con::kPathNotFound:
      return {"Path not found.", "Use SETUP to check Drive/Directory option."};
    // Any number without a case of its own ends here. The advice to note the number works because
    // HandleFailure has already printed it on row 7.
    default:
      return {"Unexpected error.", "If it persists, note the error number and call",
              std::string(kHelpLine) + " for help."};
  }
}

}  // namespace

// Files left open by the abandoned activity are dropped first; a file that was
// being written never replaces the old one.
void HandleFailure(const con::Failure& failure) {
  auto& c = Con();
  c.files().abandon_all();
  // The failure may come from a graphics screen such as the street map, or while a menu is drawing
  // on page 1, so mode and page are both reset before anything is printed.
  c.set_text_mode();
  c.set_page(0);
  c.color(std::nullopt, con::kBlack);
  c.cls();
  c.color(con::kYellow, con::kRed);
  // The frame blanks its interior, so it has to come before the texts; the title and the prompt
  // then overprint its top and bottom borders.
  DrawFrame(5, 14, 12, 67);
  PrintAt(5, 37, " ERROR ");
  PrintAt(7, 30, "ERROR # " + con::NumberForm(failure.number()));
  std::vector<std::string> lines = MessageLines(failure.number());
  for (std::size_t i = 0; i < lines.size(); ++i) PrintAt(8 + static_cast<int>(i), 18, lines[i]);
  PrintAt(12, 24, " Press any key to return to Main Menu ");
  WaitKey();
}
