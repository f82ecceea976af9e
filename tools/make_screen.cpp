// vlmr-make-screen: draws the notes viewer's page frame picture with the
// console model and saves it as a text page file.
//   vlmr-make-screen OUTPUT [TEXT_COLOUR TEXT_BACKGROUND]
// The text area is what the text colour screen repaints; around it go the
// page labels of row 2 and the paging hints of row 24, which the viewer
// blanks on the first and last page.
#include <cstdlib>
#include <iostream>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/failure.h"
#include "tools/idle_host.h"
#include "vlmr/shared.h"

namespace {

// Outside the text area: the guide's name and the page labels on row 2, the
// hints on row 24, within the columns the viewer blanks.
void DrawSurroundings() {
  auto& c = Con();
  c.color(con::kLightCyan, con::kBlack);
  PrintAt(2, 9, "VELLAMORE  -  STUDY NOTES");
  c.color(con::kLightRed, con::kBlack);
  PrintAt(2, 65, "Page");
  PrintAt(2, 73, "of");
  c.color(con::kWhite, con::kBlack);
  PrintAt(24, 3, "PgDn: next page");       // columns 3-17, under both next-page blankings
  PrintAt(24, 31, "PgUp: previous page");  // columns 31-49, under both previous-page blankings
  PrintAt(24, 64, "Esc: leave");           // never blanked
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::cerr << "usage: vlmr-make-screen OUTPUT [TEXT_COLOUR TEXT_BACKGROUND]\n";
    return 2;
  }
  Settings.TextColour = argc == 4 ? std::atoi(argv[2]) : 14;
  Settings.TextBackground = argc == 4 ? std::atoi(argv[3]) : 1;
  try {
    tools::IdleHost host;
    con::Console console(host);
    BindConsole(console);
    console.set_text_mode();
    console.set_pages(1, 0);
    DrawSurroundings();
    DrawPageFrame();
    console.save_page(1, argv[1]);
  } catch (const con::Failure& failure) {
    std::cerr << "vlmr-make-screen: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
