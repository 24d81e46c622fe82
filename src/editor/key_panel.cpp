// The key panel on the right of the map, and the frames and label of the
// status panel below it.
#include "editor/editor.h"
#include "editor/editor_colours.h"

namespace tharn {

namespace {

// One line of the panel: a text at x = 453, a text at x = 543 and a mark
// drawn over the second at the same point.
struct KeyPanelRow {
  int y;
  const char* left;
  const char* right;
  const char* overstrike;
};

constexpr int kLeftColumnX = 453;
constexpr int kRightColumnX = 543;
// The heading of the edit keys is the one yellow line.
constexpr int kHeadingY = 280;

// The lines read as they stand on the screen, typing slips included; the
// keys the editor really takes are in the edit key tables.
// clang-format off
constexpr KeyPanelRow kKeyPanel[] = {
  // y    at x = 453                 at x = 543
  {240, "A-show/hide domain",      nullptr,          nullptr},
  {250, "B-drop marked domain",    nullptr,          nullptr},
  {260, "G-get/drop ftrss/ctdl",   nullptr,          nullptr},
  {280, "CHANGE TO    DROP",       nullptr,          nullptr},
  {290, "c-village",               "0-none",         "/"},
  {300, "d-mountain",              "1-wolwes",       nullptr},
  {310, "e-forest",                "2-dragons",      nullptr},
  {320, "f-henge",                 "3-ice trolls",   nullptr},
  {330, "i-tower",                 "4-skulkrin",     nullptr},
  {340, "j-downs",                 "5-wild horses",  nullptr},  // runs past the screen's edge
  {350, "l-snow hall",             "6-shelter",      nullptr},
  {360, "n-lake",                  "7-guidance",     nullptr},
  {370, "o-fr.wsts.",              "8-sh.of d-th",   nullptr},
  {380, "r-ruin",                  "9-w. of life",   nullptr},
  {390, "s-lith",                  "w-h. of dark",   nullptr},
  {400, "t-cavern",                "x-cup of dr.",   nullptr},
  {410, "u-plain",                 "y-wolfslayer",   nullptr},
  {420, nullptr,                   "z-drgnslayer",   nullptr},
};
// clang-format on

}  // namespace

void Editor::DrawKeyPanel() {
  GraphDevice& graph = machine_.graph;
  const int maxX = screen_.MaxX, maxY = screen_.MaxY;

  graph.Rectangle(140, maxY - 45, 205, maxY - 30);
  graph.Rectangle(208, maxY - 45, 275, maxY - 30);
  graph.OutTextXY(143, maxY - 40, "X =      Y = ");
  graph.Rectangle(1, maxY - 45, 138, maxY - 30);
  graph.Rectangle(1, maxY - 25, 138, maxY - 10);
  graph.Rectangle(140, maxY - 25, 275, maxY - 10);

  for (const KeyPanelRow& row : kKeyPanel) {
    if (!row.left) continue;
    if (row.y == kHeadingY) graph.SetColor(kYellow);
    graph.OutTextXY(kLeftColumnX, row.y, row.left);
    if (row.y == kHeadingY) graph.SetColor(kWhite);
  }
  for (const KeyPanelRow& row : kKeyPanel) {
    if (!row.right) continue;
    graph.OutTextXY(kRightColumnX, row.y, row.right);
    if (row.overstrike) graph.OutTextXY(kRightColumnX, row.y, row.overstrike);
  }

  graph.Rectangle(450, 236, maxX, 270);
  graph.Rectangle(450, 275, maxX, 430);
}

}  // namespace tharn
