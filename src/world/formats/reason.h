// Why a file could not be read, written or taken as a world file, as data: what
// the file service said, or what is wrong with the file's contents, with the
// numbers that tell it. The front ends word it where they show it (the
// failure screen, the command line's one line); nothing here is a sentence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/files/file_service.h"
#include "world/cell_bytes.h"

namespace tharn {

struct WorldFileKind;

enum class Fault : std::uint8_t {
  None,

  // The file service's.
  File,              // `status`
  NotFoundInFolder,  // not in the folder `words`, the one a name without a folder is looked for in
  NoMemory,          // memory ran out on the way

  // A file that is not of `kind` (or, with no kind, no world file at all):
  // what it is instead.
  UnknownKind,           // its name ends in no kind's extension
  TooShort,              // `has` bytes, at least `needs`
  TooLong,               // `has` bytes, at most `needs`
  WrongLength,           // `has` bytes, none of the `allowed` lengths
  Empty,
  TooShortForHeader,     // `has` bytes, at least `needs` for the header
  HeaderCutShort,        // `has` bytes, at least `needs` for the header's own length to be read
  HeaderCutShortOfWhole, // `has` of the header's `needs` bytes
  HeaderLength,          // the header gives its length as `has`, none of `allowed`
  ByteValue,             // the byte at `at` (what it holds: `words`) is `has`, none of `allowed`
  ForeignSignature,      // it begins with `words`, as a file of `like` does
  MissingSignature,      // it does not begin with `words`
  Compressed,            // packed by the packer `words` ("" for gzip, bzip2 or zip: one of them)
  Unreadable,            // the library could not read it, in its words `words` ("" for none)
  PageCutShort,          // its memory page `has` is short of a page
  BlockUnpacksShort,     // its block of memory at `at` unpacks to `has` bytes, not the `needs` of a page
  BlockEndsInRun,        // its block of memory at `at` ends inside a packed run
  PageMissing,           // its machine's memory page `has` is not in it
  NoWorldMemory,         // its machine has no memory where the world lies

  // Of a save or a conversion.
  NotATemplateOfKind,    // the template is of a kind that cannot give this one's machine
  NotAMachineSource,     // no snapshot the machine's state can come from
  NotMade,               // the library could not write a file of `kind`, in its words `words`
  NotGivenBack,          // the file of `kind` made does not read back as the world

  // A Tiled map that is no map Tiled could have written; `part` names its
  // layer or tileset the fault is in.
  MapDamaged,            // its `words` (JSON or XML) cannot be parsed
  MapWithoutRoot,        // it has no map element
  MapWithoutSize,
  TilesetWithoutFirstGid,
  TilesetWithoutCount,   // a tileset has no name or no tilecount
  TilesetUnreadable,     // the tileset file `part` cannot be read, for `cause`
  TilesetDamaged,        // the tileset file `part` cannot be parsed
  TilesetMissing,        // the tileset file `part` holds no tileset
  TilesetNameControl,    // a tileset's file name holds a control character, `has` the first
  LayerInChunks,         // as an infinite map's layers are
  LayerWithoutSize,
  LayerWithoutData,
  LayerNoGid,            // a cell of it holds what is no gid
  LayerEncoding,         // its data is encoded as `words`, which is not read
  LayerCompression,      // its data is compressed with `words`, which is not read
  LayerDataDamaged,      // its data in `words` (base64, zlib or gzip) is damaged
  LayerDataNotUnpacked,  // zlib could not start unpacking it
  LayerDataTooLong,      // it unpacks to more cells than the layer has
  LayerCellCount,        // its data holds `has` cells, not `needs`
  LayerNotCsv,           // its CSV data is not a list of numbers

  // A Tiled map that is no map of a world.
  MapShape,              // not orthogonal, 64 x 61 tiles of 7 x 7: it is `words` ("8 x 7 tiles of ...")
  MapWithoutWorld,       // it lacks the properties that carry the world
  MapKindUnknown,        // its kind property names no kind of world file
  MapBlocksDamaged,      // its properties do not hold a world's blocks
  MapLayerMissing,       // it lacks the tile layer `part`
  MapTilesetMissing,     // it lacks the tileset `part`
  MapLayerSize,          // its layer `part` is not 64 x 61 cells
  MapStrongholdOutside,  // the stronghold object of the cell `words` ("X, Y") lies outside the map
  // Of the cell at `at` (a cell index), which holds `cell` in the world the
  // map carries, in layer `part`:
  MapCellFlipped,        // its tile is flipped or rotated
  MapCellEmpty,          // it has no tile, which only the objects may lack
  MapCellNotATile,       // its gid `has` is no tile of the layer's tileset
  // What the editor's keys could not make of the cells the map asks for, in
  // the words `words` its refusals are said in (the words of the editor's
  // cell plan, above).
  MapCellsRefused,

  // Of this build.
  NoSnapshotLibrary,     // built without libspectrum
  NoTiledLibraries,      // built without nlohmann-json, pugixml or zlib: no Tiled maps
  LibraryNotLoaded,      // libspectrum could not be loaded, in the dynamic loader's words `words`
  LibraryLacks,          // the libspectrum loaded has no `words`
  LibraryNotStarted,
  LibraryFailed,         // libspectrum's process ended without an answer, as `words` says ("Aborted")
};

struct Reason {
  Fault fault = Fault::None;
  FileStatus status{};                     // File
  const WorldFileKind* kind = nullptr;     // the kind the file is not, or was to be
  const WorldFileKind* like = nullptr;     // ForeignSignature: the kind it looks like
  std::uint64_t has = 0;                   // a length, a value or a page
  std::uint64_t needs = 0;                 // the length needed
  std::size_t at = 0;                      // ByteValue, Block...: where the byte or block lies
  std::span<const std::size_t> allowed{};  // the values it may have
  std::string words{};                     // a folder, a signature, a byte's meaning or the library's words
  std::string part{};                      // Map..., Tileset..., Layer...: the layer or tileset of a map
  std::shared_ptr<const Reason> cause{};   // TilesetUnreadable: why its file could not be read
  DecodedCell cell{};                      // MapCell...: what the cell at `at` holds

  bool ok() const { return fault == Fault::None; }

  static Reason Of(Fault fault) { return {.fault = fault}; }
  static Reason Of(const FileStatus& status) { return {.fault = Fault::File, .status = status}; }
  // Of a file of `kind` (none: of a world file).
  static Reason Of(Fault fault, const WorldFileKind* kind, std::uint64_t has = 0, std::uint64_t needs = 0) {
    return {.fault = fault, .kind = kind, .has = has, .needs = needs};
  }
  // A file of `kind` of `has` bytes, shorter than the `needs` its header takes:
  // empty, or too short for it.
  static Reason ShortOfHeader(const WorldFileKind* kind, std::uint64_t has, std::uint64_t needs) {
    return has == 0 ? Of(Fault::Empty, kind) : Of(Fault::TooShortForHeader, kind, has, needs);
  }
};

}  // namespace tharn
