// tharnwold render FILE OUT.png [--scale N] [--domain ID|NAME] [--borders] [--objects]
#include "cli/render_command.h"

#include <memory>

#include "cli/command_support.h"
#include "drawing/map_drawing.h"
#include "drawing/screen_basics.h"
#include "drawing/tile_set.h"
#include "editor/screen_start_up.h"
#include "hosts/headless/headless_host.h"
#include "images/indexed_png.h"
#include "machine/keys/keyboard_listener.h"
#include "machine/machine.h"
#include "world/formats/file_name_matching.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

// The help text spells this limit out as 8, and ParseScale reads a single digit, so a limit of 10
// or more needs changes in both.
constexpr int kLargestScale = 8;

// A domain by its id or, in any case, its name; some names belong to two.
bool ParseDomain(const std::string& text, int& id, std::string& reason) {
  // Text made only of digits is always taken as an id and never looked up as a name.
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
    // Only one or two digits reach std::stoi, so a long number cannot make it throw. Three digits
    // or more become 64, the first value out of range: "63" passes, while "64" and "100" are both
    // refused.
    id = text.size() <= 2 ? std::stoi(text) : 64;
    if (id < 64) return true;
    reason = "there is no domain " + text + ": ids are 0 to 63";
    return false;
  }
  // The search goes on after a first match, because a name that fits several domains must be
  // refused rather than settled by the lowest id.
  std::vector<int> found;
  for (int a = 0; a < 64; ++a)
    if (SameIgnoringCase(text, AreaNames[a])) found.push_back(a);
  if (found.size() == 1) {
    id = found[0];
    return true;
  }
  // One match has already returned, so a list that is not empty holds at least two here and
  // found[1] exists.
  reason = found.empty() ? "no domain is named " + text
                         : "the name " + text + " belongs to domains " + std::to_string(found[0]) + " and " +
                               std::to_string(found[1]) + ": give the id";
  return false;
}

bool ParseScale(const std::string& text, int& scale) {
  // One digit is enough for the range: "8" passes, "9" fails the test below, and "08" or "+2" is
  // refused here before std::stoi sees it.
  if (text.empty() || text.size() > 1 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  scale = std::stoi(text);
  return scale >= 1 && scale <= kLargestScale;
}

// The options and the picture's name are checked before the world is loaded, so a mistyped command
// ends without reading FILE or writing OUT.png.
int RunRender(CommandContext& context, const ParsedArgs& args) {
  const std::string& output = args.operands[1];
  int scale = 1;
  if (args.Has("--scale") && !ParseScale(args.options.at("--scale"), scale))
    return Trouble(context.err, "render",
                   "--scale takes a whole number from 1 to " + std::to_string(kLargestScale) + ", not " +
                       args.options.at("--scale"));
  MapPicture picture;
  picture.borders = args.Has("--borders");
  picture.objects = args.Has("--objects");
  if (args.Has("--domain")) {
    int id = 0;
    std::string reason;
    if (!ParseDomain(args.options.at("--domain"), id, reason)) return Trouble(context.err, "render", "--domain: " + reason);
    picture.domain = id;
  }
  // The length is tested first: for a shorter name size() - 4 would wrap round and substr would
  // throw.
  if (output.size() < 4 || !SameIgnoringCase(output.substr(output.size() - 4), ".png"))
    return Trouble(context.err, output, "The picture's name must end in .png.");

  LoadedWorld loaded;
  if (!LoadAnyWorld(context, args.operands[0], loaded)) return kExitTrouble;
  const std::vector<std::uint8_t> colours = RenderMap(context.files, loaded.world, picture);
  // The map is drawn at scale 1 whatever was asked, and the scale is applied only while encoding.
  // With --scale 2 the 448 x 427 map should come out as 896 x 854.
  const std::vector<std::uint8_t> png = EncodeIndexedPng(colours.data(), kMapPixelsWide, kMapPixelsHigh, scale);
  if (png.empty()) return Trouble(context.err, output, "The picture could not be made.");
  return WriteWholeFile(context, output, png);
}

}  // namespace

std::vector<std::uint8_t> RenderMap(FileService& files, const WorldImage& world, const MapPicture& picture) {
  // On the heap: the pages are more than a megabyte, and a command may run
  // on a small stack.
  const auto host = std::make_unique<HeadlessHost>();
  // One sink serves both text outputs of the machine, and nothing reads it afterwards.
  StringTextSink unused;
  NoUserListening noUser;  // a picture is drawn without a single wait for a key
  const auto machine = std::make_unique<Machine>(*host, files, unused, unused, noUser);
  ScreenBasics screen;
  TileSet tiles(*machine, screen);
  StartUpScreen(*machine, screen, tiles);
  GraphDevice& graph = machine->graph;
  // With a domain: as the domain view shows it, turned on with the cursor there.
  std::optional<std::uint8_t> outlined;
  // The cast keeps eight bits. ParseDomain gives 0 to 63, which fit; another caller must keep to
  // that too, since 300 would turn into 44.
  if (picture.domain) outlined = static_cast<std::uint8_t>(*picture.domain);
  DrawMap(graph, tiles, world, outlined);

  // A page row is kScreenWidth bytes long, but the picture keeps only the first kMapPixelsWide of
  // each. Row 2 is read from offset 2 * kScreenWidth and lands at 2 * kMapPixelsWide in colours.
  const Page& page = graph.PagePixels(0);
  std::vector<std::uint8_t> colours;
  colours.reserve(static_cast<std::size_t>(kMapPixelsWide) * kMapPixelsHigh);
  for (int y = 0; y < kMapPixelsHigh; ++y)
    colours.insert(colours.end(), page.begin() + y * kScreenWidth, page.begin() + y * kScreenWidth + kMapPixelsWide);
  // Over the map, as the editor's views show them.
  if (picture.borders || picture.objects) {
    // Borders and marks share one layer, cleared before either is drawn, and it is laid over the
    // copied pixels, not the page.
    MapLayer layer;
    ClearMapLayer(layer);
    if (picture.borders) DrawDomainBorders(world, layer);
    if (picture.objects) DrawObjectMarks(world, layer);
    LayOver(layer, colours);
  }
  return colours;
}

// RunRender takes operands 0 and 1 in the order listed here, and the option names must match the
// strings it asks for.
const Subcommand kRenderCommand = {
    {"render", "FILE OUT.png [--scale N] [--domain ID|NAME] [--borders] [--objects]",
     "Draws the map of the world in FILE as the editor shows it, 448 x 427 pixels at\n"
     "scale 1 (each cell 7 x 7), and writes it as a PNG picture.\n"
     "\n"
     "  --scale N         each pixel N x N pixels, N from 1 to 8\n"
     "  --domain ID|NAME  outline the cells of that domain in blue, as the editor's\n"
     "                    domain view does (a name shared by two domains needs the id)\n"
     "  --borders         draw the lines between domains in light red (colour 12,\n"
     "                    #FF5555), on the right and bottom edge pixels of a cell whose\n"
     "                    neighbour there lies in another domain\n"
     "  --objects         mark each cell that holds an object, as the editor's object\n"
     "                    view (F2) does: a shape in the object's colour in a black\n"
     "                    square over the tile\n",
     {"FILE", "OUT.png"}, {"--borders", "--objects"}, {"--scale", "--domain"}},
    RunRender,
};

}  // namespace tharn
