#include "shell/main_menu.h"

#include <string>

#include "platform/run_time.h"

namespace tharn {

namespace {

constexpr int kBrown = 6;

// A text of the menu screen. `colour` < 0 keeps the colour of the text before;
// `fromBottom` places y at MaxY - y.
struct MenuText {
  int x;
  int y;
  bool fromBottom;
  int colour;
  const char* text;
};

constexpr const char* kDataPresent = "THE ThW IS INSIDE !";
constexpr const char* kNoData = "I HAVEN`T SEEN ThW !";

// clang-format off
constexpr MenuText kMenuTexts[] = {
  {155,  92, false, 14, "THE EDITOR SAYS :"},
  {295,  92, false, 12, nullptr},  // row 2: whether a world is loaded
  {230, 110, false, 14, "M A I N   M E N U"},
  {170, 140, false, -1, "[ E ]  -  edit new map"},
  {170, 155, false, -1, "[ L ]  -  load .SNA with old map"},
  {170, 170, false, -1, "[ M ]  -  load map from THARNWLD.COM"},
  {170, 185, false, -1, "[ C ]  -  save as THARNWLX.COM"},
  {170, 200, false, -1, "[ S ]  -  save as .SNA "},
  {170, 215, false, -1, "[ Q ]  -  end of work "},
  {100,  20, false, 15, "MAP EDITOR FOR \"THARNWOLD\" OF ALDERVANE"},
  {250,  40, false, -1, "VERSION 0.07"},
  { 10,  60, false, -1, "A FREE RECREATION BY THE THARNWOLD-EDIT TEAM FOR PLAYERS AND MODDERS"},
  { 35, 240, false,  3, "  THE PROGRAM GIVES YOU THE POSSIBILITY OF MOVING THE STRIFES OF LUXOR,"},
  { 15, 260, false, -1, "            ROTHRON, CORLETH, MORKIN AND DOOMDARK TO A NEW COUNTRY."},
  { 15, 300, false, 15, "THE PROGRAM EDITS THE MAP OF \"THARNWOLD\" IN SNA FILE OF ZX-SPECTRUM"},
  { 15, 320, false, -1, "     EMULATOR AND WORKS WITH THARNWLD.COM, THE PC VERSION OF THIS GAME."},
  { 15, 340, false, -1, "   THE COMNVERSIONS SNA-TO-PC AND PC-TO-SNA ARE POSSIBLE - YOU NEED ONLY"},
  { 15, 360, false, -1, "        THE ORIGINAL .SNA and THARNWLD.COM IN THE CURRENT DIRECTORY "},
  { 15, 380, false, -1, "          "},
  { 15, 400, false, -1, "NOTES:- THERE ARE IMPOSSIBLE TO OVERLAY THE KEEPS AND CITADELS BY TERRAIN."},
  { 15, 420, false, -1, "THE LAYOUT OF THE WORLD DATA WAS WORKED OUT ANEW BY THE SAME TEAM."},
  { 15,  35, true,  -1, "THARNWOLD-EDIT: AN OPEN MAP EDITOR FOR TODAY'S DESKTOPS."},
  { 15,  20, true,  -1, "QUESTIONS AND BUG REPORTS: THE THARNWOLD-EDIT ISSUE TRACKER."},
};
// clang-format on

}  // namespace

void Shell::DrawFrames() {
  GraphDevice& graph = platform_.graph;
  const int maxX = globals_.MaxX, maxY = globals_.MaxY;
  graph.SetColor(kBrown);
  const int frames[8][4] = {
      {0, 0, maxX, maxY},         {2, 2, maxX - 2, maxY - 2},  // screen border
      {4, 4, maxX - 4, 80},       {6, 6, maxX - 6, 78},        // title band
      {150, 82, 480, 230},        {152, 84, 478, 228},         // menu box
      {4, 232, maxX - 4, maxY - 4}, {6, 234, maxX - 6, maxY - 6},  // about box
  };
  for (const auto& f : frames) graph.Rectangle(f[0], f[1], f[2], f[3]);
  // The two nests beside the menu box.
  for (int k = 1; k <= 28; ++k) {
    graph.Rectangle(2 * k + 2, 2 * k + 80, 152 - 2 * k, 232 - 2 * k);
    graph.Rectangle(2 * k + 480, 2 * k + 80, maxX - 2 - 2 * k, 232 - 2 * k);
  }
}

void Shell::DrawTexts() {
  GraphDevice& graph = platform_.graph;
  for (const MenuText& t : kMenuTexts) {
    if (t.colour >= 0) graph.SetColor(t.colour);
    const char* text = t.text ? t.text : (world_.DataLoaded ? kDataPresent : kNoData);
    graph.OutTextXY(t.x, t.fromBottom ? globals_.MaxY - t.y : t.y, text);
  }
}

// Column by column, top to bottom, the left tile before the right one: 128
// numbers from the generator per pass.
void Shell::DrawMosaics() {
  for (int i = 1; i <= 8; ++i)
    for (int j = 1; j <= 8; ++j) {
      int t = platform_.runTime.Random(10) + 1;
      platform_.graph.PutImage(7 * i + 4, 7 * j + 7, tiles_.TileImage(t), 0);
      t = platform_.runTime.Random(10) + 1;
      platform_.graph.PutImage(7 * i + 565, 7 * j + 7, tiles_.TileImage(t), 0);
    }
}

void Shell::DrawMenu() {
  platform_.graph.ClearDevice();
  platform_.graph.SetBkColor(0);
  DrawFrames();
  DrawTexts();
  DrawMosaics();
}

void Shell::MainMenu() {
  for (;;) {
    DrawMenu();
    switch (UpCase(platform_.keyboard.ReadKey())) {
      case 'E': editor_.RunEditor(); break;
      case 'L': files_.LoadSnapshot(); break;
      case 'M': files_.LoadGameExecutable(); break;
      case 'C': if (world_.DataLoaded) files_.SaveGameExecutable(); break;
      case 'S': if (world_.DataLoaded) files_.SaveSnapshot(); break;
      case 'Q': return;
      default: break;
    }
  }
}

}  // namespace tharn
