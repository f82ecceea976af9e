// The menu engine every menu uses, the double-line frame and the key wait.

#include "console/colours.h"
#include "console/glyphs.h"
#include "vlmr/shared.h"

namespace {

using con::glyph::kBottomLeft, con::glyph::kBottomRight, con::glyph::kHorizontal;
using con::glyph::kTeeLeft, con::glyph::kTeeRight, con::glyph::kSingleHorizontal;
using con::glyph::kTopLeft, con::glyph::kTopRight, con::glyph::kVertical;
constexpr int kItemColumn = 27;

// Screen rows of the highlighted bar. Item n stands on row 2n + 3, so the first is on row 5 and
// neighbours are two rows apart.
struct MenuBar {
  int row = 5;
  // A key that moves nothing still leads to a repaint, which prints the item on this row in plain
  // colours. It therefore starts on the second item; with 5 here, a first press of H would wipe
  // the highlight.
  int previous_row = 7;
  int last_row = 0;
};

// Draws everything except the items. The title comes from MenuItems[0], which the caller must have
// set.
void DrawMenuScreen() {
  auto& c = Con();
  int menu = Colour(Settings.MenuColour);
  c.set_text_mode();
  c.color(menu, con::kBlack, con::kBlack);
  c.cls();
  for (int row : {1, 24}) {
    c.locate(row, 1);
    c.print(std::string(1, row == 1 ? kTopLeft : kBottomLeft) + std::string(78, kHorizontal) +
            (row == 1 ? kTopRight : kBottomRight));
  }
  for (int row : {3, 22}) {
    c.locate(row, 1);
    c.print(std::string(1, kTeeLeft) + std::string(78, kSingleHorizontal) + kTeeRight);
  }
  for (int row = 2; row <= 23; ++row) {
    // These two rows already hold the dividing lines, whose tee pieces in columns 1 and 80 would
    // be overwritten by plain verticals.
    if (row == 3 || row == 22) continue;
    c.locate(row, 1);
    c.print(std::string(1, kVertical));
    c.locate(row, 80);
    c.print(std::string(1, kVertical));
  }
  c.color(con::kBlack, menu);
  // The column where the title text starts; five blanks go on either side of it. "MAIN MENU" has 9
  // characters, giving 35, so printing begins at column 30. A title longer than 68 characters
  // would push the start below column 1.
  int centre = (80 - static_cast<int>(MenuItems[0].size())) / 2;
  c.locate(2, centre - 5);
  c.print("     " + MenuItems[0] + "     ");
  c.color(con::kBrown, con::kBlack);
  c.locate(25, 32);
  c.print("Press H for Help");
  c.locate(23, 18);
  c.print("     USE ARROW KEYS AND <ENTER> TO SELECT     ");
}

void ListMenuItems(MenuBar& bar) {
  auto& c = Con();
  // Seven items give row 17, nine give row 21. A tenth would fall on row 23, over the key hint, so
  // nine is the most this layout holds.
  bar.last_row = 2 * MenuCount + 3;
  c.color(con::kWhite, con::kBlack);
  for (int n = 1; n <= MenuCount; ++n) {
    c.locate(2 * n + 3, kItemColumn);
    c.print(MenuItems[n]);
  }
  c.color(con::kBlack, con::kWhite);
  c.locate(5, kItemColumn);
  c.print(MenuItems[1]);
  bar = MenuBar{5, 7, bar.last_row};
  // Enter returns from ShowMenu without a repaint, so the choice must already match the
  // highlighted first item.
  MenuChoice = 1;
}

// The colours of the bar are back in force afterwards, so that a menu left
// with an immediate Enter leaves 0 on 7, the colours of the last item printed.
void PrepareHelpPage() {
  auto& c = Con();
  // The help box is drawn over a copy of the menu while page 0 stays on view. The copy is made
  // once per menu, so the help page shows the bar on the first item wherever it has moved since.
  c.copy_page(0, 1);
  c.set_pages(1, 0);
  c.color(con::kYellow, con::kRed);
  DrawFrame(2, 14, 11, 68);
  auto at = [&](int row, int col, const std::string& text) {
    c.locate(row, col);
    c.print(text);
  };
  at(2, 35, "MENU HELP");
  at(11, 30, " Any Key to continue.  ");
  at(3, 16, "You are at the " + MenuItems[0]);
  at(4, 16, "Select the option you want by using the arrow keys");
  at(5, 16, "to move the high-lighted bar to any one of the");
  at(6, 16, con::NumberForm(MenuCount) + " menu options.");
  at(8, 16, "When you have high-lighted your choice, press");
  at(9, 16, "<Enter> to go to that option.");
  c.set_pages(0, 0);
  c.color(con::kBlack, con::kWhite);
}

// Steps to the next item, wrapping from the last to the first. With seven items, row 17 becomes
// 19, which is last_row + 2, and so turns into 5.
void MoveDown(MenuBar& bar) {
  bar.previous_row = bar.row;
  bar.row += 2;
  if (bar.row == bar.last_row + 2) bar.row = 5;
}

// The mirror of MoveDown: from row 5 the step gives 3, which is replaced by last_row.
void MoveUp(MenuBar& bar) {
  bar.previous_row = bar.row;
  bar.row -= 2;
  if (bar.row == 3) bar.row = bar.last_row;
}

// Turns the row back into an item number (row 9 gives 3), highlights that item and restores the
// one the bar left. Repeating it without a move changes nothing on the screen.
void MoveMenuBar(const MenuBar& bar) {
  auto& c = Con();
  MenuChoice = (bar.row - 3) / 2;
  c.color(con::kBlack, con::kWhite);
  c.locate(bar.row, kItemColumn);
  c.print(MenuItems[MenuChoice]);
  c.color(con::kWhite, con::kBlack);
  c.locate(bar.previous_row, kItemColumn);
  c.print(MenuItems[(bar.previous_row - 3) / 2]);
}

// Only switches the visible page, as PrepareHelpPage has drawn it already. The key that closes the
// help is used up here and does not act on the menu.
void ShowHelpPage() {
  Con().set_pages(0, 1);
  WaitKey();
  Con().set_pages(0, 0);
}

}  // namespace

// The caller fills MenuItems, with the title in slot 0, and MenuCount first. Enter is the only way
// out, and MenuChoice then holds 1 to MenuCount; Esc merely beeps.
void ShowMenu() {
  MenuBar bar;
  DrawMenuScreen();
  ListMenuItems(bar);
  PrepareHelpPage();
  for (;;) {
    WaitKey();
    // An arrow's scan code has the same value as a capital letter, so both reach the same case.
    // Only Up and H need KeyExtended to tell them apart.
    char key = con::keys::UpperCase(KeyPressed.back());
    switch (key) {
      case con::keys::kEnter:
        return;
      case con::scan::kDown:  // Down, and the letter P
      case con::scan::kLeft:  // Left, and K
        MoveDown(bar);
        break;
      case con::scan::kUp:  // Up; the letter H is help
        if (KeyExtended == 1) {
          MoveUp(bar);
        } else {
          ShowHelpPage();
        }
        break;
      case con::scan::kRight:  // Right, and M
        MoveUp(bar);
        break;
      default:
        Con().beep();
        break;
    }
    MoveMenuBar(bar);
  }
}

// Draws in the current colours and blanks the inside, so text belongs after it. The right column
// must exceed the left, or the negative width would become a huge string length.
void DrawFrame(int top, int left, int bottom, int right) {
  auto& c = Con();
  int inner = right - left - 1;
  c.locate(top, left, false);
  c.print(std::string(1, kTopLeft) + std::string(inner, kHorizontal) + kTopRight);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    c.locate(row, left, false);
    c.print(std::string(1, kVertical) + std::string(inner, ' ') + kVertical);
  }
  c.locate(bottom, left, false);
  c.print(std::string(1, kBottomLeft) + std::string(inner, kHorizontal) + kBottomRight);
}

void DrawMessageFrame(int top, int left, int bottom, int right) {
  auto& c = Con();
  // The screen is cleared on black before the text colours are chosen, which keeps those colours
  // to the frame.
  c.color(std::nullopt, con::kBlack);
  c.cls();
  UseTextColours();
  DrawFrame(top, left, bottom, right);
}

// Polls until a key arrives. A longer code, as arrows give, sets KeyExtended and only its last
// character is kept, so KeyPressed holds exactly one character on return.
void WaitKey() {
  KeyPressed.clear();
  std::string key;
  while ((key = Con().inkey()).empty()) {
  }
  KeyExtended = key.size() > 1 ? 1 : 0;
  KeyPressed = key.substr(key.size() - 1);
}
