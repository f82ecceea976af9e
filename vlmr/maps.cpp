// The maps: the MAPS MENU, the region map, and the street map on which the
// student steers Tamsy and reads a note on each place.
#include "vlmr/maps.h"

#include "vlmr/shared.h"
#include "vlmr/street_figure.h"

std::array<std::string, kRegionNoteSlots + 1> RegionNotes;

namespace {

constexpr int kStepX = 4, kStepY = 2;
constexpr int kStepPause = 25;
constexpr int kOutsideRegion = 14;

// A region applies when x lies strictly between its x bounds and y between
// its y bounds inclusive.
struct RegionRow {
  int region;
  int x_above, x_below;
  int y_from, y_to;
};

// Tested in this order; the last row that applies gives the region.
constexpr RegionRow kRegionRows[] = {
    {1, 97, 137, 0, 9},      {2, 100, 138, 38, 68},   {3, 100, 138, 9, 37},
    {4, 0, 140, 138, 180},   {5, 105, 153, 122, 146}, {6, 153, 192, 36, 61},
    {7, 137, 155, 0, 116},   {8, 152, 182, 152, 179}, {9, 0, 104, 0, 137},
    {10, 0, 52, 0, 19},      {11, 205, 299, 0, 179},  {12, 153, 192, 17, 35},
    {12, 100, 138, 69, 114}, {12, 153, 192, 62, 107}, {13, 153, 192, 0, 16},
};

constexpr int kPanelColumn = 29, kPanelFirstRow = 3, kPanelWidth = 11;

void ShowRegionMap() {
  auto& c = Con();
  c.set_graphics_mode();
  c.cls();
  c.load_picture(DataFile("SULVANE.PIC"));
  WaitKey();
}

void ShowMapNotes() {
  ViewNotes("MAPS.NTS", "DRENNOCK/SULVANE NOTES");
  Con().cls();
}

void LoadMapSprite() {
  OpenDataFile(DataFile("TAMSY.IMG"));
  MapSprite.assign(kMapSpriteWords, 0);
  for (auto& word : MapSprite) word = ReadSpriteWord();
  RequirePlaceableSprite(MapSprite, kMostFigureWidth, kMostFigureHeight);
  CloseAll();
}

// The count must fit the 15 slots; slots above it keep their texts.
void LoadRegionNotes() {
  OpenDataFile(DataFile("STREET.NTS"));
  int count = ReadCount(0, kRegionNoteSlots);
  for (int k = 1; k <= count; ++k) RegionNotes[k] = ReadText();
  CloseAll();
}

// The coordinate after one step, wrapping round at either edge.
int Stepped(int value, int step, int last) {
  value += step;
  if (value < 1) return last;
  if (value > last) return 1;
  return value;
}

void StepSprite(int dx, int dy) {
  PlaceMapSprite();  // lift
  SpriteX = Stepped(SpriteX, dx, kLastX);
  SpriteY = Stepped(SpriteY, dy, kLastY);
  PlaceMapSprite();
  SpeedPause(kStepPause);
}

}  // namespace

int RegionAt(int x, int y) {
  int region = kOutsideRegion;
  for (const RegionRow& row : kRegionRows)
    if (x > row.x_above && x < row.x_below && y >= row.y_from && y <= row.y_to) region = row.region;
  return region;
}

void ShowRegionNote() {
  int region = RegionAt(SpriteX, SpriteY);
  MoveSpriteClearOfPanel();
  ClearPanel();
  int lines = WrapText(RegionNotes[region], kPanelWidth, "a street note needs more than 20 lines");
  for (int i = 1; i <= lines; ++i) PrintAt(kPanelFirstRow + i - 1, kPanelColumn, WrappedLines[i]);
}

MapExit StreetMap() {
  auto& c = Con();
  c.set_graphics_mode();
  c.cls();
  c.load_picture(DataFile("STREET.PIC"));
  LoadMapSprite();
  SpriteX = kStartX;
  SpriteY = kStartY;
  PlaceMapSprite();
  LoadRegionNotes();
  for (;;) {
    WaitKey();
    // Only the one character counts: Del (scan code 83) is "S", K is Left, and so on.
    switch (con::keys::UpperCase(KeyPressed[0])) {
      case con::keys::kEsc:
        return MapExit::kMapsMenu;
      case 'S':
        if (TreasureSearch()) return MapExit::kMainMenu;
        break;
      case con::scan::kLeft:
        StepSprite(-kStepX, 0);
        break;
      case con::scan::kRight:
        StepSprite(kStepX, 0);
        break;
      case con::scan::kUp:
        StepSprite(0, -kStepY);
        break;
      case con::scan::kDown:
        StepSprite(0, kStepY);
        break;
      case con::keys::kEnter:
        ShowRegionNote();
        break;
      default:
        break;
    }
  }
}

void MapsMenu() {
  for (;;) {
    Con().set_page(0);
    MenuItems = {"MAPS MENU", "TAMSY'S STREET", "SULVANE", "NOTES", "RETURN TO MAIN MENU"};
    MenuCount = 4;
    ShowMenu();
    TreasurePoint = kTreasurePlace;
    CloseAll();
    switch (MenuChoice) {
      case 1:
        if (StreetMap() == MapExit::kMainMenu) return;
        break;
      case 2:
        ShowRegionMap();
        break;
      case 3:
        ShowMapNotes();
        break;
      default:
        return;
    }
  }
}
