// tharnwold convert IN OUT [--template T]: what loading IN and saving OUT in
// the editor does, through the same load and save.
#include "cli/command_support.h"
#include "cli/tiled/tiled_convert.h"
#include "world/formats/file_name_matching.h"
#include "world/formats/spectrum_snapshots.h"
#include "world/formats/tiled/tiled_format.h"

namespace tharn {

namespace {

// IN is loaded as any command loads it, a map (.tmj, .tmx) included; a map
// OUT is written by the map writer, every other kind saved as the editor
// saves it.
int RunConvert(CommandContext& context, const ParsedArgs& args) {
  const std::string& input = args.operands[0];
  const std::string& output = args.operands[1];
  const WorldFileKind* outputKind = KindOfName(output);
  const bool mapOut = outputKind != nullptr && IsMapKind(*outputKind);
  const std::string layerData = args.Has("--layer-data") ? args.options.at("--layer-data") : "csv";
  if (mapOut && !TiledMapsAvailable()) return Trouble(context.err, output, Reason::Of(Fault::NoTiledLibraries));
  if (args.Has("--layer-data") && (!mapOut || !IsLayerDataFormat(layerData)))
    return Trouble(context.err, "convert",
                   mapOut ? "--layer-data takes csv, base64, zlib or gzip, not " + layerData
                          : std::string("--layer-data is for a map (.tmj, .tmx) OUT"));
  if (mapOut && args.Has("--template")) return Trouble(context.err, "convert", "a map (.tmj, .tmx) OUT takes no template");
  if (SavedKindOf(context, output) == nullptr) return kExitTrouble;
  LoadedWorld loaded;
  if (!LoadAnyWorld(context, input, loaded)) return kExitTrouble;
  if (mapOut) return SaveTiledWorld(context, loaded, *outputKind, output, layerData);
  return SaveWorldAs(context, loaded, *outputKind, output,
                     args.Has("--template") ? std::optional(args.options.at("--template")) : std::nullopt);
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
         "                  base64, zlib or gzip\n";
}

}  // namespace

const Subcommand kConvertCommand = {
    {"convert", "IN OUT [--template T] [--layer-data F]", ConvertHelp, {"IN", "OUT"}, {}, {"--template", "--layer-data"}},
    RunConvert,
};

}  // namespace tharn
