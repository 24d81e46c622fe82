// The key panel on the right of the map, and the frames and label of the
// status panel below it.
#include "drawing/editor_colours.h"
#include "editor/editor.h"
#include "editor/panel_keys.h"

namespace tharn {

namespace {

// One line of the panel: a text at x = 453, a text at x = 543 and a mark
// drawn over the second at the same point; and the edit key each text stands
// for, which a click on it chooses for painting (0: none).
struct KeyPanelRow {
  int y;
  const char* left;
  char leftKey;
  const char* right;
  char rightKey;
  const char* overstrike;
};

constexpr int kLeftColumnX = 453;
constexpr int kRightColumnX = 543;
// The heading of the edit keys is the one yellow line.
constexpr int kHeadingY = 280;

// The lines read as they stand on the screen, typing slips included; the
// keys the editor really takes are in the edit key tables. The snow hall's
// line names "l", but "k" makes a snow hall.
// clang-format off
constexpr KeyPanelRow kKeyPanel[] = {
  // y    at x = 453                      at x = 543
  {240, "A-show/hide domain",    0,   nullptr,          0,   nullptr},
  {250, "B-drop marked domain",  0,   nullptr,          0,   nullptr},
  {260, "G-get/drop ftrss/ctdl", 0,   nullptr,          0,   nullptr},
  {280, "CHANGE TO    DROP",     0,   nullptr,          0,   nullptr},
  {290, "c-village",             'c', "0-none",         '0', "/"},
  {300, "d-mountain",            'd', "1-wolwes",       '1', nullptr},
  {310, "e-forest",              'e', "2-dragons",      '2', nullptr},
  {320, "f-henge",               'f', "3-ice trolls",   '3', nullptr},
  {330, "i-tower",               'i', "4-skulkrin",     '4', nullptr},
  {340, "j-downs",               'j', "5-wild horses",  '5', nullptr},  // runs past the screen's edge
  {350, "l-snow hall",           'k', "6-shelter",      '6', nullptr},
  {360, "n-lake",                'n', "7-guidance",     '7', nullptr},
  {370, "o-fr.wsts.",            'o', "8-sh.of d-th",   '8', nullptr},
  {380, "r-ruin",                'r', "9-w. of life",   '9', nullptr},
  {390, "s-lith",                's', "w-h. of dark",   'w', nullptr},
  {400, "t-cavern",              't', "x-cup of dr.",   'x', nullptr},
  {410, "u-plain",               'u', "y-wolfslayer",   'y', nullptr},
  {420, nullptr,                 0,   "z-drgnslayer",   'z', nullptr},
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

// A line's band runs from the pixel row above its text to the one below,
// and across its column of the frame.
std::optional<std::uint8_t> KeyPanelKeyAt(int x, int y) {
  if (x <= 450 || x >= kScreenWidth - 1) return std::nullopt;
  for (const KeyPanelRow& row : kKeyPanel) {
    if (y < row.y - 1 || y > row.y + 8) continue;
    const char key = x < kRightColumnX ? row.leftKey : row.rightKey;
    if (key != 0) return static_cast<std::uint8_t>(key);
  }
  return std::nullopt;
}

}  // namespace tharn
