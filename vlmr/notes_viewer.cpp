// The notes viewer: a whole notes file read into NotesText, shown a page at a
// time over the page frame picture. The pages before and after the one shown
// are kept ready on hidden text pages, so paging only flips the visible page.

#include "console/colours.h"
#include "vlmr/shared.h"

namespace {

constexpr std::size_t kLongestLine = 20 * kPageTextWidth - 1;  // at most 20 wrapped rows

struct ViewerState {
  int shown_page = 1;
  int visible_video_page = 0;
  int ahead_video_page = 1;
  int title_column = 1;
};
ViewerState viewer;
int PageCount = 0;  // of the file last loaded

int Wrap(int video_page) { return (video_page + 4) % 4; }

// Blanks over one of the row-24 hints of the picture.
struct Blanking {
  int column = 0;
  int count = 0;
};

// Counts beyond the tables are refused rather than written past them.
void LoadNotes(const std::string& fileName) {
  OpenDataFile(DataFile(fileName));
  PageCount = ReadCount(1, kNotesPages);
  for (int p = 0; p < PageCount; ++p) {
    PageLineCount[p] = ReadCount(0, kNotesLines);
    for (int l = 0; l < PageLineCount[p]; ++l) {
      NotesText[p][l] = ReadText();
      if (NotesText[p][l].size() > kLongestLine)
        throw con::Failure(con::kSubscriptOutOfRange, "a notes line too long to show");
    }
  }
  CloseAll();
}

// Prepares notes page k on the active page: the picture, the title bar, the
// page labels, the hint blanking and the page's wrapped lines.
void PreparePage(int k, const std::string& title, const std::string& page_number, int number_column,
                 Blanking blanking) {
  auto& c = Con();
  c.load_page(c.video().active_page, DataFile(ScreenFile));
  UseReversedTextColours();
  PrintAt(5, viewer.title_column, " " + title + " ");
  c.color(con::kLightRed, con::kBlack);
  PrintAt(2, number_column, page_number);
  PrintAt(2, 76, con::NumberForm(PageCount));
  if (blanking.count > 0) PrintAt(24, blanking.column, std::string(blanking.count, ' '));
  c.locate(kPageTextRow, kPageTextColumn);
  for (int l = 0; l < PageLineCount[k - 1]; ++l) {
    std::string line = NotesText[k - 1][l];
    ShowWrapped(line, kPageTextColumn, kPageTextWidth);
  }
}

void PrepareNumberedPage(int k, const std::string& title, Blanking blanking) {
  PreparePage(k, title, con::NumberForm(k), 69, blanking);
}

void ShowNextPage(const std::string& title) {
  auto& c = Con();
  if (viewer.shown_page == PageCount) {
    c.beep();
    return;
  }
  c.set_pages(c.video().active_page, viewer.ahead_video_page);
  viewer.ahead_video_page = Wrap(viewer.ahead_video_page + 1);
  viewer.visible_video_page = Wrap(viewer.visible_video_page + 1);
  ++viewer.shown_page;
  c.set_pages(viewer.ahead_video_page, viewer.visible_video_page);
  if (viewer.shown_page == PageCount) return;
  Blanking next_hint;
  if (viewer.shown_page == PageCount - 1) next_hint = {2, 28};
  PrepareNumberedPage(viewer.shown_page + 1, title, next_hint);
}

void ShowPreviousPage(const std::string& title) {
  auto& c = Con();
  if (viewer.shown_page == 1) {
    c.beep();
    return;
  }
  c.set_pages(c.video().active_page, Wrap(viewer.visible_video_page - 1));
  viewer.ahead_video_page = Wrap(viewer.ahead_video_page - 1);
  viewer.visible_video_page = Wrap(viewer.visible_video_page - 1);
  --viewer.shown_page;
  int behind = Wrap(viewer.visible_video_page - 1);
  c.set_pages(behind, viewer.visible_video_page);
  if (viewer.shown_page == 1) return;
  Blanking previous_hint;
  if (viewer.shown_page == 2) previous_hint = {29, 29};
  PrepareNumberedPage(viewer.shown_page - 1, title, previous_hint);
}

// Pages 1 and 2 go on text pages 0 and 1 while the loading message shows.
void PrepareFirstPages(const std::string& title) {
  auto& c = Con();
  c.set_pages(0, 1);
  c.cls();
  PreparePage(1, title, "1", 70, {29, 23});
  c.set_pages(1, 0);
  Blanking next_hint;
  if (PageCount == 2) next_hint = {1, 28};
  PreparePage(2, title, "2", 70, next_hint);
  viewer.shown_page = 1;
  viewer.visible_video_page = 0;
  viewer.ahead_video_page = 1;
}

}  // namespace

void ShowLoadingMessage() {
  auto& c = Con();
  c.set_page(1);
  c.cls();
  UseTextColours();
  DrawFrame(8, 20, 15, 59);
  PrintAt(10, 27, "Loading Data...");
  PrintAt(13, 30, "Please Wait...");
}

void ViewNotes(const std::string& fileName, const std::string& title) {
  ShowLoadingMessage();
  viewer.title_column = (80 - static_cast<int>(title.size())) / 2;
  LoadNotes(fileName);
  PrepareFirstPages(title);
  Con().discard_keys();
  for (;;) {
    WaitKey();
    int key = con::keys::UpperCase(KeyPressed.back());
    if (key == con::keys::kEsc) return;
    if (key == con::scan::kPgDn) ShowNextPage(title);      // PgDn, and Q
    if (key == con::scan::kPgUp) ShowPreviousPage(title);  // PgUp, and I
  }
}
