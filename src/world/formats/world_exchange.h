// The world's exchange with game files, free of any screen: a load reads both
// blocks of a file into the world image, a save writes a copy of a template
// with both blocks replaced. The editor's file commands and the command line
// both go through it, so every safety rule holds for both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "world/formats/reason.h"
#include "world/formats/wanted_cells.h"
#include "world/formats/world_file_kinds.h"
#include "world/world_image.h"

namespace tharn {

// How a load or save ended: done, or the step that failed, the file it
// worked on and the reason. Each front end words it: the failure screen as a
// heading over the reason, the command line as one line.
enum class ExchangeStep {
  Done,
  Load,              // reading the file to load
  ReadTemplate,      // reading the template a save copies
  Save,              // writing the output; it is as it was
  SavedUnconfirmed,  // the output took its place, but the disk did not confirm it
  TemplateItself,    // refused: the output is the template (the reason is empty)
};

struct ExchangeResult {
  ExchangeStep step = ExchangeStep::Done;
  // Done: the file as found (load) or as written (save). A failure: the file
  // the step worked on, as found, or as named when it was not found.
  std::string path;
  Reason reason;  // why the step failed (none for TemplateItself)

  bool ok() const { return step == ExchangeStep::Done; }
};

// How reading a file ended.
struct FileRead {
  bool ok = false;
  std::uint64_t size = 0;  // the whole file's, once it was opened
  Reason reason;           // why it could not be read
};

// What a load of a Tiled map gives beside the world it carries, which is the
// load's world: the kind of file that world came from, and the cells the
// map's layers ask of it, for the editor's keys to make.
struct MapLoad {
  const WorldFileKind* origin = nullptr;
  WantedCells wanted;
};

// A cell a save writes with another byte than the map holds: a stronghold in
// hand is saved at the cell it came from.
struct HeldCell {
  int cellIndex;
  std::uint8_t cellByte;
};

// A template longer than this is refused: the longest .sna is just over 144 KiB, and a
// DOS .COM file at most 64 KiB.
inline constexpr std::size_t kLongestTemplate = 1024 * 1024;

// Both blocks from `bytes`, a file of `kind` at least kind.LoadNeeds() long,
// into `world`.
void TakeWorld(const WorldFileKind& kind, const std::vector<std::uint8_t>& bytes, WorldImage& world);
// Both blocks of `world` into `bytes`, a template of `kind` at least
// kind.TemplateNeeds() long; everything else stays the template's.
void PutWorld(const WorldFileKind& kind, WorldImage& world, const std::optional<HeldCell>& held,
              std::vector<std::uint8_t>& bytes);

class WorldExchange {
 public:
  explicit WorldExchange(FileService& files) : files_(files) {}

  // Reads the world of `name` into `world`, which changes only when the file
  // gave both blocks whole. A failure, memory running out included, is
  // reported and leaves the world and the files as they were. `size`, when
  // given, receives the size of the whole file loaded. A map gives the world
  // it carries, and `map`, when given, what else it asks. `fileBytes`, when
  // given, receives the file as it was read (also when it held no world).
  ExchangeResult Load(const WorldFileKind& kind, const std::string& name, WorldImage& world,
                      std::uint64_t* size = nullptr, MapLoad* map = nullptr,
                      std::vector<std::uint8_t>* fileBytes = nullptr);
  // Writes `name` as a copy of `templateName` with both blocks replaced by the
  // world's. The template is never replaced; an existing output is replaced
  // whole or left as it was. `fileBytes`, when given, receives what a
  // successful save wrote.
  ExchangeResult Save(const WorldFileKind& kind, const std::string& templateName, const std::string& name,
                      WorldImage& world, const std::optional<HeldCell>& held,
                      std::vector<std::uint8_t>* fileBytes = nullptr);

  // As Save, for a snapshot kind (.z80, .szx) without a template of its own:
  // the output takes the machine state of `machineName`, a snapshot of
  // `machineKind` (.sna, .z80 or .szx), converted through libspectrum.
  ExchangeResult SaveWithMachineOf(const WorldFileKind& kind, const WorldFileKind& machineKind,
                                   const std::string& machineName, const std::string& name, WorldImage& world);

  // Writes the world back into the Tiled map `name`, a file of the map kind
  // `kind`: the same map with what it shows of the world made anew, and all
  // else of it kept (map_update.h), a stronghold in hand at its origin. The
  // map is read as a template is (ReadTemplate when it cannot be), and
  // replaced whole or left as it was. `fileBytes`, when given, receives what
  // was written.
  ExchangeResult UpdateMap(const WorldFileKind& kind, const std::string& name, const WorldImage& world,
                           const std::optional<HeldCell>& held, std::vector<std::uint8_t>* fileBytes = nullptr);

  // Reads the whole file; one longer than kLongestTemplate is refused unread,
  // as none of `kind`'s lengths when it is a kind that has them.
  FileRead ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, const WorldFileKind* kind = nullptr);

 private:
  ExchangeResult LoadFile(const WorldFileKind& kind, const std::string& name, WorldImage& world,
                          std::uint64_t* size, MapLoad* map, std::vector<std::uint8_t>* fileBytes);
  // A map's file, read whole, by the map reader.
  ExchangeResult LoadMap(const WorldFileKind& kind, const std::string& path, const std::vector<std::uint8_t>& bytes,
                         WorldImage& world, MapLoad* map);
  // `templateKind` is the kind of the template file: `kind` itself, or for
  // SaveWithMachineOf another snapshot kind with the world at the same place.
  ExchangeResult SaveFile(const WorldFileKind& kind, const WorldFileKind& templateKind,
                          const std::string& templateName, const std::string& name, WorldImage& world,
                          const std::optional<HeldCell>& held, std::vector<std::uint8_t>* fileBytes);
  // The reason for a file to read: a missing one named without a folder
  // says where it was looked for.
  Reason ReadingReason(const FileStatus& status, const std::string& name);

  FileService& files_;
};

}  // namespace tharn
