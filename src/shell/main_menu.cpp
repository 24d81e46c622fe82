#include "shell/main_menu.h"

#include "machine/run_time.h"
#include "shell/menu_texts.h"
#include "text/upper_case.h"

namespace tharn {

namespace {

constexpr int kBrown = 6;

}  // namespace

void Shell::DrawFrames() {
  GraphDevice& graph = machine_.graph;
  const int maxX = screen_.MaxX, maxY = screen_.MaxY;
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
  GraphDevice& graph = machine_.graph;
  for (const MenuText& t : MenuTexts) {
    if (t.colour >= 0) graph.SetColor(t.colour);
    const char* text = t.text ? t.text : (world_.DataLoaded ? kDataPresentText : kNoDataText);
    graph.OutTextXY(t.x, t.fromBottom ? screen_.MaxY - t.y : t.y, text);
  }
}

// Column by column, top to bottom, the left tile before the right one: 128
// numbers from the generator per pass.
void Shell::DrawMosaics() {
  for (int i = 1; i <= 8; ++i)
    for (int j = 1; j <= 8; ++j) {
      int t = machine_.runTime.Random(10) + 1;
      machine_.graph.PutImage(7 * i + 4, 7 * j + 7, tiles_.TileImage(t), 0);
      t = machine_.runTime.Random(10) + 1;
      machine_.graph.PutImage(7 * i + 565, 7 * j + 7, tiles_.TileImage(t), 0);
    }
}

void Shell::DrawMenu() {
  machine_.graph.ClearDevice();
  machine_.graph.SetBkColor(0);
  DrawFrames();
  DrawTexts();
  DrawMosaics();
}

// The menu is drawn again after a question, as after a key: a map's cells
// may have been made on the editor's screen meanwhile.
bool Shell::WhileWaiting() {
  if (reload == nullptr || !reload->OfferReload(reloadedCells_, false)) return false;
  DrawMenu();
  return true;
}

void Shell::MainMenu() {
  for (;;) {
    DrawMenu();
    const std::uint8_t key = machine_.keyboard.ReadKey(&clicks_, this);
    // F5 plays without a command of the menu's: its scan code is no "?".
    if (playKey != nullptr && machine_.keyboard.LastWasScanCode() && key == kPlayScanCode) playKey->Play();
    switch (UpCase(key)) {
      case 'E': editor_.RunEditor(); break;
      case 'L': files_.LoadSnapshot(); break;
      case 'M': files_.LoadGameExecutable(); break;
      case 'C': if (world_.DataLoaded) files_.SaveGameExecutable(); break;
      case 'S': if (world_.DataLoaded) files_.SaveSnapshot(); break;
      // Typed: Shift+F4 and Ctrl+Home give 87 and 119 as scan codes.
      case 'W': if (!machine_.keyboard.LastWasScanCode()) files_.WriteBackToMap(); break;
      case 'Q': return;
      default: break;
    }
  }
}

}  // namespace tharn
