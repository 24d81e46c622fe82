// tharnwold paste WORLD --from SOURCE --rect X1,Y1,X2,Y2 --at X,Y
// [--mirror h|v|hv] --out OUT: a block of SOURCE pasted into WORLD as the
// editor's Ctrl+V pastes it, on an editor of its own, and the world saved
// as OUT as convert saves it.
#include <memory>

#include "cli/command_support.h"
#include "cli/standalone_editor.h"
#include "cli/tiled/tiled_convert.h"
#include "editor/kept_cells.h"
#include "editor/region_plans.h"
#include "machine/program_exit.h"
#include "world/formats/tiled/tiled_format.h"

namespace tharn {

namespace {

// "X,Y" or "X1,Y1,X2,Y2" as the status panel counts cells: X 0..63, Y 0..60.
// The numbers as map cells (from 1), or none.
std::optional<std::vector<int>> PanelCells(const std::string& text, std::size_t count) {
  std::vector<int> cells;
  std::size_t start = 0;
  for (std::size_t k = 0; k < count; ++k) {
    // The last number takes the whole rest of the text, so anything extra ends up in it and fails
    // the test below: "1,2," with count 2 leaves "2,", which is not all digits.
    const std::size_t end = k + 1 < count ? text.find(',', start) : text.size();
    if (end == std::string::npos) return std::nullopt;
    const std::string number = text.substr(start, end - start);
    // Digits alone, and at most two, so stoi can neither throw nor overflow. A sign, a space or a
    // leading-zero form such as "007" is refused.
    if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    // Panel 0 is map cell 1. X 63 becomes 64, the last column, and Y 60 becomes 61, the last row;
    // Y 61 would become 62 and is refused.
    const int cell = std::stoi(number) + 1;
    // The numbers alternate, X at even k and Y at odd k, for two and for four alike.
    if (cell > (k % 2 == 0 ? kMapColumns : kMapRows)) return std::nullopt;
    cells.push_back(cell);
    start = end + 1;
  }
  return cells;
}

// The ranges are written out by hand, so they have to change together with kMapColumns and
// kMapRows.
constexpr const char* kPlaces = "with X 0 to 63 and Y 0 to 60, as the status panel counts them";

struct Mirror {
  const char* name;
  ClipboardTurn turn;
};
// Names are matched whole, so "vh" is refused. A new row is accepted at once, but the error line
// in RunPaste and the help name the values themselves.
constexpr Mirror kMirrors[] = {
    {"h", ClipboardTurn::LeftRight},
    {"v", ClipboardTurn::TopBottom},
    {"hv", ClipboardTurn::Both},
};

// The arguments are all checked before any file is read; OUT's kind too.
int RunPaste(CommandContext& context, const ParsedArgs& args) {
  // The parser treats these as options and does not miss them, so they are required here. The at()
  // calls below throw on a key that is absent and rely on this loop; --mirror is not in it and is
  // asked for separately.
  for (const char* needed : {"--from", "--rect", "--at", "--out"})
    if (!args.Has(needed))
      return Trouble(context.err, "paste", std::string("missing ") + needed + " (see tharnwold paste --help)");
  const std::string& rect = args.options.at("--rect");
  const std::optional<std::vector<int>> corners = PanelCells(rect, 4);
  if (!corners) return Trouble(context.err, "paste", "--rect takes X1,Y1,X2,Y2 " + std::string(kPlaces) + ", not " + rect);
  const std::string& at = args.options.at("--at");
  const std::optional<std::vector<int>> target = PanelCells(at, 2);
  if (!target) return Trouble(context.err, "paste", "--at takes X,Y " + std::string(kPlaces) + ", not " + at);
  ClipboardTurn turn = ClipboardTurn::AsCopied;
  if (args.Has("--mirror")) {
    const std::string& mirror = args.options.at("--mirror");
    const Mirror* found = nullptr;
    for (const Mirror& m : kMirrors)
      if (mirror == m.name) found = &m;
    if (found == nullptr) return Trouble(context.err, "paste", "--mirror takes h, v or hv, not " + mirror);
    turn = found->turn;
  }
  const std::string& output = args.options.at("--out");
  const WorldFileKind* outputKind = SavedKindOf(context, output);
  if (outputKind == nullptr) return kExitTrouble;
  // Asked before the worlds are loaded, so that a map OUT that cannot be written costs no work.
  if (IsMapKind(*outputKind) && !TiledMapsAvailable())
    return Trouble(context.err, output, Reason::Of(Fault::NoTiledLibraries));

  LoadedWorld world, source;
  // WORLD is loaded first, and when it fails SOURCE is not read, so one failure is reported. The
  // two are loaded separately even when they are one file, so the block comes from a world the
  // paste does not touch.
  if (!LoadAnyWorld(context, args.operands[0], world) || !LoadAnyWorld(context, args.options.at("--from"), source))
    return kExitTrouble;
  const std::vector<int>& c = *corners;
  // The casts are needed because braces allow no narrowing from int; the values are 1 to 64 and
  // fit.
  const RegionMark block{{static_cast<std::int16_t>(c[0]), static_cast<std::int16_t>(c[1])},
                         {static_cast<std::int16_t>(c[2]), static_cast<std::int16_t>(c[3])}};
  RegionClipboard clipboard = CopyBlock(source.world, BlockOf(block));
  // The turn has to be on the clipboard before PastePlan reads it, or the block would be pasted as
  // copied.
  clipboard.turn = turn;
  CellPlan plan = PastePlan(clipboard, (*target)[0], (*target)[1]);
  plan.endAsBegun = false;
  PlanReport report;
  {
    // The editor lives just for this block, and its world is copied out before it goes. If it ends
    // early the function returns from the catch, and OUT is not written.
    const auto editor = std::make_unique<StandaloneEditor>(context.files, world.world);
    try {
      report = RunCellPlan(editor->editor, plan);
    } catch (const ProgramExit&) {
      // The editor ended on its own, as it does when it runs out of memory.
      return Trouble(context.err, "paste", "The editor stopped while it made the paste.");
    }
    // Only the image is replaced. The path and kind still describe WORLD's file, so SaveWorldAs
    // can take the machine state from it when WORLD is a snapshot and OUT has no template.
    world.world = editor->world;
  }
  const int saved = IsMapKind(*outputKind) ? SaveTiledWorld(context, world, *outputKind, output, "csv")
                                           : SaveWorldAs(context, world, *outputKind, output, std::nullopt);
  // The report waits for the save, so a list of kept cells on the output means that OUT was
  // written.
  if (saved != kExitDone) return saved;
  context.out << KeptReasons(report) << '\n';
  for (const RefusedCell& cell : report.refused)
    context.out << "X = " << PanelX(cell.at.x) << ", Y = " << PanelY(cell.at.y) << ": " << KeptReason(cell) << '\n';
  return kExitDone;
}

}  // namespace

// Every option takes a value, so the flag list is empty. SOURCE is given through --from, which
// leaves WORLD as the one word ParseArgs counts.
const Subcommand kPasteCommand = {
    {"paste", "WORLD --from SOURCE --rect X1,Y1,X2,Y2 --at X,Y [--mirror h|v|hv] --out OUT",
     "Pastes the block of SOURCE between the cells X1,Y1 and X2,Y2 into WORLD with\n"
     "its top left cell at X,Y, as the editor's Ctrl+V pastes a block copied with\n"
     "F3 and Ctrl+C, and writes the world as OUT, as tharnwold convert writes it\n"
     "(a map, .tmj or .tmx, with its layers as csv).\n"
     "Cells are counted as the editor's status panel shows them: X 0 to 63 from the\n"
     "left, Y 0 to 60 from the top. The paste is cut at the map's right and bottom\n"
     "edges. SOURCE and WORLD may be one file.\n"
     "\n"
     "The paste types the editor's own keys, so its rules hold: a terrain key and\n"
     "then an object key for each cell that differs; no key makes a Citadel, a Keep\n"
     "or an Army, or puts the Ice crown or the Moon ring on a cell; the protected\n"
     "cells, keeps and citadels stay. It prints how many cells were kept, and why,\n"
     "then each kept cell a line (\"X = 21, Y = 36: protected\"). Kept cells are no\n"
     "failure: the exit status is 0, and 2 for trouble.\n"
     "\n"
     "  --mirror M   the block mirrored first, as F6 turns the clipboard: h left to\n"
     "               right, v top to bottom, hv both\n",
     {"WORLD"},
     {},
     {"--from", "--rect", "--at", "--mirror", "--out"}},
    RunPaste,
};

}  // namespace tharn
