/*
 * Builds the sentence for a reason that a file could not be read or written. ReasonWords tries
 * three forms in turn: sentences about a Tiled map, then those of its own switch, which leaves a
 * file system's trouble to FileStatusWords, and last "It is not a ...: " with a clause from
 * WhatItIs. An empty string from the map form sends the reason on to the later ones. A tileset
 * that cannot be read may carry a cause of its own, which goes through ReasonWords again.
 */
#include "wording/reason_words.h"

#include <cstdio>
#include <vector>

#include "text/utf8.h"
#include "world/formats/tiled/tiled_map.h"
#include "world/formats/tiled/tilesets.h"
#include "world/formats/world_file_kinds.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

std::string FileStatusWords(const FileStatus& status) {
  // Each answer is a whole sentence with its full stop, so that UnusedConfigWords can put another
  // after it. The kinds that break out have no fixed wording here and give the status's own words.
  switch (status.kind()) {
    case FileStatus::Kind::NotFound: return "The file was not found.";
    case FileStatus::Kind::AccessDenied: return "Access to the file was denied.";
    case FileStatus::Kind::WriteProtected: return "The disk is write-protected.";
    case FileStatus::Kind::DiskFull: return "The disk is full.";
    case FileStatus::Kind::IsFolder: return "That is a folder, not a file.";
    case FileStatus::Kind::NotRegularFile: return "That is not a regular file.";
    case FileStatus::Kind::TooLarge: return "The file would be larger than this system allows.";
    case FileStatus::Kind::NoSuchFolder: return "No such folder.";
    case FileStatus::Kind::NotAFolder: return status.Words() + " is not a folder.";
    case FileStatus::Kind::Ok:
    case FileStatus::Kind::NotOwnFile:
    case FileStatus::Kind::Other: break;
  }
  return status.Words() + ".";
}

std::string Number(std::uint64_t n) { return std::to_string(n); }

// "a, b or c".
std::string OneOf(std::span<const std::size_t> values) {
  // The values 10, 20 and 30 give "10, 20 or 30"; a single value stands alone, as the test for the
  // first comes before the test for the last.
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i)
    text += (i == 0 ? "" : i + 1 == values.size() ? " or " : ", ") + Number(values[i]);
  return text;
}

// What is wrong with a file that is not of the reason's kind (or no world
// file at all), after "It is not a ...: "; "" for a reason of another form.
std::string WhatItIs(const Reason& r) {
  // The answers are clauses without a capital or a full stop, since ReasonWords adds both around
  // them. What `has` counts depends on the fault: mostly bytes found, but a page's number for a
  // page that is missing or cut short, and the byte's value for ByteValue.
  switch (r.fault) {
    case Fault::UnknownKind: return "its name ends in none of " + ExtensionList(AnyKind, " and ");
    case Fault::TooShort: return "it is too short (" + Number(r.has) + " bytes, at least " + Number(r.needs) + " needed)";
    // Here `needs` carries the upper limit, not a least length.
    case Fault::TooLong: return "it is too long (" + Number(r.has) + " bytes, at most " + Number(r.needs) + ")";
    case Fault::WrongLength: return "it is " + Number(r.has) + " bytes, not " + OneOf(r.allowed);
    case Fault::Empty: return "it is empty";
    case Fault::TooShortForHeader:
      return "it is too short for its header (" + Number(r.has) + (r.has == 1 ? " byte" : " bytes") + ", at least " +
             Number(r.needs) + " needed)";
    case Fault::HeaderCutShort:
      return "its header is cut short (" + Number(r.has) + " bytes, at least " + Number(r.needs) + " needed)";
    case Fault::HeaderCutShortOfWhole:
      return "its header is cut short (" + Number(r.has) + " of its " + Number(r.needs) + " bytes)";
    case Fault::HeaderLength: return "its header gives its length as " + Number(r.has) + ", not " + OneOf(r.allowed);
    case Fault::ByteValue:
      return "its " + r.words + " (byte " + Number(r.at) + ") is " + Number(r.has) + ", not " + OneOf(r.allowed);
    case Fault::ForeignSignature:
      // `like` is the kind whose signature was found; it is followed without a test, so this fault
      // must set it.
      return "it begins with " + r.words + ", as a " + std::string(r.like->contentsName) + " does";
    case Fault::MissingSignature: return "it does not begin with " + r.words;
    case Fault::Compressed:
      return (r.words.empty() ? "it is a gzip, bzip2 or zip file" : "it is packed with " + r.words) + ": unpack it first";
    // Only a reason with words gets here, as ReasonWords answers the one without them itself.
    case Fault::Unreadable: return r.words;
    case Fault::PageCutShort: return "its memory page " + Number(r.has) + " is cut short";
    case Fault::BlockUnpacksShort:
      return "its block of memory at byte " + Number(r.at) + " unpacks to " + Number(r.has) + (r.has == 1 ? " byte" : " bytes") + ", not " +
             Number(r.needs);
    case Fault::BlockEndsInRun: return "its block of memory at byte " + Number(r.at) + " ends inside a packed run";
    case Fault::PageMissing: return "its machine's memory page " + Number(r.has) + " is missing";
    case Fault::NoWorldMemory: return "its machine has no memory where the world lies";
    // A new fault needs its words here, in MapWords or in ReasonWords; with none, the sentence
    // would have nothing after its colon.
    default: return "";
  }
}

std::string Size(int columns, int rows) { return std::to_string(columns) + " x " + std::to_string(rows); }

// What is wrong with a Tiled map, as a sentence; "" for a reason of another form.
std::string MapWords(const Reason& r) {
  // Both beginnings are built for every reason, as MapWords is asked first whatever the fault;
  // only the cases about a layer or a tileset use them.
  const std::string layer = "Its layer " + r.part, tileset = "Its tileset " + r.part;
  // The cell at `at`, named before what is wrong with it.
  auto cell = [&r] {
    // `at` counts the cells from 1, row by row. An `at` of kMapColumns + 1 gives i = kMapColumns,
    // so x = 1 and y = 2, which the panel shows as X = 0, Y = 1. The names are looked up only when
    // a case calls this, so other faults need no decoded cell in the reason.
    const int i = static_cast<int>(r.at) - 1;
    return "Cell " + PanelCell(i % kMapColumns + 1, i / kMapColumns + 1, r.cell) + ": ";
  };
  switch (r.fault) {
    case Fault::MapDamaged: return "It is not a Tiled map: its " + r.words + " is damaged.";
    case Fault::MapWithoutRoot: return "It is not a Tiled map: it has no map element.";
    case Fault::MapWithoutSize: return "It is not a Tiled map: it has no size.";
    case Fault::TilesetWithoutFirstGid: return "A tileset has no firstgid.";
    case Fault::TilesetWithoutCount: return "A tileset has no name or no tilecount.";
    case Fault::TilesetUnreadable:
      // The cause is a whole sentence that ends in its own full stop, so none is added here.
      return tileset + " cannot be read: " + (r.cause ? ReasonWords(*r.cause) : std::string("?"));
    case Fault::TilesetDamaged: return tileset + " is damaged.";
    case Fault::TilesetMissing: return tileset + " is no tileset.";
    case Fault::TilesetNameControl: {
      // Room for "U+", five hexadecimal digits and the closing zero; a line feed, 10, comes out as
      // U+000A.
      char code[8];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(r.has));
      return std::string("A tileset's file name holds a control character (") + code + "), which names no file.";
    }
    case Fault::LayerInChunks: return layer + " is in chunks, as an infinite map's.";
    case Fault::LayerWithoutSize: return layer + " has no size.";
    case Fault::LayerWithoutData: return layer + " has no data.";
    case Fault::LayerNoGid: return layer + " holds a cell that is no gid.";
    case Fault::LayerEncoding: return layer + " has data encoded as " + r.words + ", which is not read here.";
    case Fault::LayerCompression:
      return layer + ": its layer data is compressed with " + r.words + ", which is not read here (use CSV, zlib or gzip).";
    case Fault::LayerDataDamaged: return layer + ": its " + r.words + " layer data is damaged.";
    case Fault::LayerDataNotUnpacked: return layer + ": its layer data could not be unpacked.";
    case Fault::LayerDataTooLong: return layer + ": its layer data holds more cells than the map.";
    case Fault::LayerCellCount:
      return layer + ": its layer data holds " + Number(r.has) + " cells, not " + Number(r.needs) + ".";
    case Fault::LayerNotCsv: return layer + ": its CSV layer data is not a list of numbers.";
    case Fault::MapShape:
      return "It is not a map of a world: that is orthogonal, " + Size(kMapColumns, kMapRows) + " tiles of " +
             Size(kTileSize, kTileSize) + " pixels; this one is " + r.words + ".";
    case Fault::MapWithoutWorld:
      return std::string("It carries no world: it lacks the map properties ") + kKindProperty + ", " +
             kBlockOneProperty + " and " + kBlockTwoProperty + " that tharnwold convert writes.";
    case Fault::MapKindUnknown:
      return std::string("Its property ") + kKindProperty + " names no kind of world file (" +
             ExtensionList(HoldsBlocks, ", ") + ").";
    case Fault::MapBlocksDamaged:
      return std::string("Its properties ") + kBlockOneProperty + " and " + kBlockTwoProperty +
             " do not hold a world's blocks.";
    case Fault::MapLayerMissing:
    case Fault::MapTilesetMissing:
      return "It lacks its " + std::string(r.fault == Fault::MapLayerMissing ? "tile layer " : "tileset ") + r.part +
             ": a world's map has the layers " + kTilesets[0].name + ", " + kTilesets[1].name + " and " +
             kTilesets[2].name + ", each with its tileset.";
    case Fault::MapLayerSize: return layer + " is not " + Size(kMapColumns, kMapRows) + " cells.";
    case Fault::MapStrongholdOutside:
      return "The stronghold of X, Y = " + r.words + " in its layer " + kStrongholdLayer + " lies outside the map.";
    case Fault::MapCellFlipped: return cell() + "its tile in layer " + r.part + " is flipped or rotated.";
    case Fault::MapCellEmpty: return cell() + "it is empty in layer " + r.part + ".";
    case Fault::MapCellNotATile:
      return cell() + "its gid " + Number(r.has) + " in layer " + r.part + " is no tile of the tileset " + r.part + ".";
    // The words come as finished sentences and must not be empty, or ReasonWords would take the
    // reason for one of another form.
    case Fault::MapCellsRefused: return r.words;
    default: return "";
  }
}

}  // namespace

// The status panel shows a cell (x, y) as X = x - 1 and Y = y - 1.
std::string PanelCell(int x, int y, const DecodedCell& cell) {
  // The cell must be a decoded one, with terrain and object indexes of 1 to 16, as an index of 0
  // would read before its table. Cell byte 0x0F decodes to terrain 16 and object 1, so entries 15
  // and 0 are shown: Plains and None.
  return "X = " + std::to_string(x - 1) + ", Y = " + std::to_string(y - 1) + " (" +
         TerrainNames[cell.terrainIndex - 1] + ", " + AreaNames[cell.areaId] + ", " +
         ObjectNames[cell.objectIndex - 1] + ")";
}

std::string PanelCell(const WorldImage& world, int x, int y) {
  return PanelCell(x, y, DecodeCell(world.MapGrid[CellIndex(x, y)], world.AreaLayer[CellIndex(x, y)]));
}

std::string ReasonWords(const Reason& r) {
  // The map form has to come first: its faults have no case in the switch below and would end as
  // "It is not a ...".
  if (std::string words = MapWords(r); !words.empty()) return words;
  // A reason may have no kind. The closing sentence then says "world file", but the cases that use
  // `kind` by itself need one set.
  const std::string kind = r.kind != nullptr ? r.kind->contentsName : "";
  switch (r.fault) {
    case Fault::None: return "";
    case Fault::File: return FileStatusWords(r.status);
    case Fault::NotFoundInFolder: return NotFoundIn(r.words);
    case Fault::NoMemory: return "There is not enough memory for it.";
    case Fault::NotATemplateOfKind: return "It is not a template for this kind of file.";
    case Fault::NotAMachineSource: return "It is not a snapshot that the machine's state can come from.";
    // The words are an optional detail: without them the sentence closes right after "made".
    case Fault::NotMade: return "The " + kind + " could not be made" + (r.words.empty() ? "" : ": " + r.words) + ".";
    case Fault::NotGivenBack: return "The " + kind + " made does not give the world back.";
    case Fault::NoSnapshotLibrary:
      return "This build of tharnwold reads and writes only " + ExtensionList(IsPlainFile, " and ") +
             " files: it was made without libspectrum.";
    case Fault::LibraryNotLoaded:
      return "The .z80 and .szx snapshots need libspectrum, which could not be loaded (" + r.words +
             "): install libspectrum to read and write them.";
    case Fault::LibraryLacks:
      return "The libspectrum found is not the one this program was built for: it has no " + r.words + ".";
    case Fault::LibraryNotStarted: return "The snapshot library could not be started.";
    case Fault::LibraryFailed: return "The snapshot library ended without an answer (" + r.words + ").";
    case Fault::NoTiledLibraries: return "Tiled maps (.tmj, .tmx) are not read or written by this build of tharnwold.";
    case Fault::Unreadable:
      if (r.words.empty()) return "It is not a " + kind + " that can be read.";
      // With words, the closing sentence carries them as its clause, by way of WhatItIs.
      break;
    default: break;
  }
  return "It is not a " + (r.kind != nullptr ? kind : "world file") + ": " + WhatItIs(r) + ".";
}

std::string UnusedConfigWords(const FileStatus& trouble) {
  return ReasonWords(trouble) + " The default emulators are used.";
}

// The end of a long folder is kept, from a folder boundary on: ".../games".
// The folder is UTF-8, and the screen has a column for each of its
// characters (a malformed byte takes one too, as "?"), so it is measured and
// cut by characters.
std::string NotFoundIn(const std::string& folder) {
  const std::string before = "The file was not found in ", after = ".", elided = "...";
  // The fixed words take 26 columns and the full stop 1, which leaves 52 of the 79 for the folder.
  const std::size_t room = kScreenColumns - before.size() - after.size();
  std::vector<std::size_t> starts;  // where each character begins
  // NextUtf8 moves on by at least one byte even where the text is malformed, so the loop ends and
  // each such byte counts as one column.
  for (std::size_t at = 0; at < folder.size(); NextUtf8(folder, at)) starts.push_back(at);
  if (starts.size() <= room) return before + folder + after;
  // Past 52 characters, the last 49 are kept, which with the dots fill the room. A folder of 60
  // characters is cut at starts[11]; cutting at a recorded start never splits a character's bytes.
  std::string end = folder.substr(starts[starts.size() - (room - elided.size())]);
  const std::size_t slash = end.find('/');
  // Dropping what stands before the first slash leaves whole folder names and can only shorten the
  // line. A slash already in front needs no cut, and a last name too long to hold one stays cut in
  // its middle.
  if (slash != std::string::npos && slash > 0) end.erase(0, slash);
  return before + elided + end + after;
}

}  // namespace tharn
