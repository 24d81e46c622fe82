// tharnwold convert IN OUT [--template T]: what loading IN and saving OUT in
// the editor does, through the same load and save.
#include "cli/command_support.h"
#include "cli/safe_text.h"
#include "cli/tiled/tiled_convert.h"
#include "world/formats/file_name_matching.h"
#include "world/formats/spectrum_snapshots.h"
#include "world/formats/tiled/tiled_format.h"

namespace tharn {

namespace {

// IN is loaded as any command loads it, a map (.tmj, .tmx) included; a map
// OUT is written by the map writer, every other kind saved as the editor
// saves it. With --keep-going, a map's cells that the editor could not make
// are named and kept as they were, and the rest written.
int RunConvert(CommandContext& context, const ParsedArgs& args) {
  const std::string& input = args.operands[0];
  const std::string& output = args.operands[1];
  const WorldFileKind* outputKind = KindOfName(output);
  const bool mapOut = outputKind != nullptr && IsMapKind(*outputKind);
  const std::string layerData = args.Has("--layer-data") ? args.options.at("--layer-data") : "csv";
  if (mapOut && !TiledMapsAvailable()) return Trouble(context.err, output, Reason::Of(Fault::NoTiledLibraries));
  if (args.Has("--layer-data") && (!mapOut || !IsLayerDataFormat(layerData)))
    return Trouble(context.err, "convert",
                   mapOut ? "--layer-data takes " + LayerDataFormatList() + ", not " + layerData
                          : std::string("--layer-data is for a map (.tmj, .tmx) OUT"));
  if (mapOut && args.Has("--template")) return Trouble(context.err, "convert", "a map (.tmj, .tmx) OUT takes no template");
  if (SavedKindOf(context, output) == nullptr) return kExitTrouble;
  LoadedWorld loaded;
  std::size_t refused = 0;
  if (args.Has("--keep-going") ? !LoadAnyWorldKeepingGoing(context, input, loaded, refused)
                               : !LoadAnyWorld(context, input, loaded))
    return kExitTrouble;
  const int code = mapOut ? SaveTiledWorld(context, loaded, *outputKind, output, layerData)
                          : SaveWorldAs(context, loaded, *outputKind, output,
                                        args.Has("--template") ? std::optional(args.options.at("--template"))
                                                               : std::nullopt);
  if (code != kExitDone || refused == 0) return code;
  // What was written is not all the map asked for: said, as diff says a difference.
  context.err << "tharnwold: " << PlainText(output) << ": written with " << refused
              << (refused == 1 ? " cell" : " cells") << " of " << PlainText(input)
              << " kept as the world had them.\n";
  return kExitKeptSome;
}

std::string TemplateOf(const WorldFileKind& kind) {
  return std::string(kind.templateName) + " for a " + kind.extension;
}
std::string TemplateName(const WorldFileKind& kind) { return kind.templateName; }

// The kinds and their templates as the registry has them; the options' lines
// are broken to fit, as the kinds' lists may grow.
std::string ConvertHelp() {
  return "Writes the world of IN into OUT, as loading IN and saving OUT in the editor\n"
         "does: OUT is a copy of a template of its kind with the world put in. The kinds\n"
         "come from the extensions (" + ExtensionList(HoldsBlocks, ", ") + "). A snapshot gets all 62 rows\n"
         "of the area layer; a game executable keeps the template's 62nd row. OUT is\n"
         "replaced whole or not at all, and a template is never overwritten.\n"
         "\n" +
         Wrapped("  --template T   ",
                 "the template to copy; by default the editor's, " + KindList(IsPlainFile, TemplateOf, " and ") +
                     " (" + KindList(IsContainer, TemplateName, ", ") +
                     " for those), in OUT's folder, its name matched in any case",
                 79) +
         "\n"
         "A " + ExtensionList(IsContainer, " or ") + " OUT with no template of its kind takes the machine state\n"
         "of IN when IN is a snapshot (.sna, .z80, .szx), else of the l1.sna beside OUT,\n"
         "converted through libspectrum: registers, paging and memory come from there,\n"
         "the world from IN.\n"
         "\n"
         "A .tmj or .tmx OUT is a map for the Tiled map editor: layers terrain, objects\n"
         "and domains, the tilesets' pictures as PNG files beside it, the world whole in\n"
         "its properties. A .tmj or .tmx IN is such a map as Tiled writes it; its changes\n"
         "are made as the editor's keys make them, and anything the editor could not do\n"
         "is refused, the cell named.\n"
         "\n"
         "  --layer-data F  for a map OUT: the layers' cells as csv (the default),\n"
         "                  " + LayerDataFormatList().substr(5) + "\n"
         "  --keep-going    for a map IN: make what the editor can, keep the cells it\n"
         "                  cannot as they were, name them, write OUT and exit 1\n"
         "                  (without it, nothing is written and the exit code is 2)\n";
}

}  // namespace

const Subcommand kConvertCommand = {
    {"convert", "IN OUT [--template T] [--layer-data F] [--keep-going]", ConvertHelp, {"IN", "OUT"}, {"--keep-going"},
     {"--template", "--layer-data"}},
    RunConvert,
};

}  // namespace tharn
