#include "world/formats/world_exchange.h"

#include <algorithm>
#include <memory>
#include <new>

#include "world/formats/file_name_matching.h"
#include "world/formats/spectrum_snapshots.h"
#include "world/formats/tiled/map_update.h"
#include "world/formats/tiled/map_world.h"
#include "world/formats/world_file_kinds.h"

namespace tharn {

namespace {

ExchangeResult Failed(ExchangeStep step, std::string path, Reason reason) {
  return {step, std::move(path), std::move(reason)};
}

ExchangeResult Failed(ExchangeStep step, std::string path, Fault fault) {
  return Failed(step, std::move(path), Reason::Of(fault));
}

// Too short to hold the world's blocks: no world file at all.
Reason TooShort(std::size_t has, std::size_t needs) { return Reason::Of(Fault::TooShort, nullptr, has, needs); }

bool NamesFolder(const std::string& name) { return name.find_first_of("/\\") != std::string::npos; }

// A container's file, read whole into `file`, unpacked into `bytes` in the
// layout the kind's offsets describe; other kinds' bytes are that layout already.
bool Unpack(const WorldFileKind& kind, std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& file,
            Reason& reason) {
  if (!kind.container) return true;
  file.swap(bytes);
  return UnpackSnapshot(kind, file, bytes, reason);
}

}  // namespace

void TakeWorld(const WorldFileKind& kind, const std::vector<std::uint8_t>& bytes, WorldImage& world) {
  std::copy_n(bytes.begin() + kind.blockOneOffset, kBlockOneBytes, world.TransferBlock.Data());
  world.SplitBlockOne();
  std::copy_n(bytes.begin() + kind.BlockTwoOffset(), kAreaBytes, world.AreaLayer.Data());
  world.DataLoaded = true;
}

void PutWorld(const WorldFileKind& kind, WorldImage& world, const std::optional<HeldCell>& held,
              std::vector<std::uint8_t>& bytes) {
  world.AssembleBlockOne();
  std::uint8_t* blockOne = bytes.data() + kind.blockOneOffset;
  std::copy_n(world.TransferBlock.Data(), kBlockOneBytes, blockOne);
  if (held) blockOne[kMapRegionOffset + held->cellIndex - 1] = held->cellByte;
  std::copy_n(world.AreaLayer.Data(), kind.areaBytesWritten, bytes.data() + kind.BlockTwoOffset());
}

Reason WorldExchange::ReadingReason(const FileStatus& status, const std::string& name) {
  if (status.kind() == FileStatus::Kind::NotFound && !NamesFolder(name))
    return {.fault = Fault::NotFoundInFolder, .words = files_.CurrentFolder()};
  return Reason::Of(status);
}

// In one piece of the size the file has: a template is small, and one that is
// not is refused before anything is allocated for it, with the lengths its
// kind takes where it has them.
FileRead WorldExchange::ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, const WorldFileKind* kind) {
  FileRead read;
  std::unique_ptr<ReadableFile> file;
  FileStatus status = files_.OpenForReading(path, file);
  if (!status.ok()) {
    read.reason = Reason::Of(status);
    return read;
  }
  read.size = file->Size();
  if (read.size > kLongestTemplate) {
    read.reason = kind != nullptr && !kind->lengths.empty() ? kind->LengthFault(read.size)
                                                            : Reason::Of(Fault::TooLong, nullptr, read.size, kLongestTemplate);
    return read;
  }
  const std::size_t want = static_cast<std::size_t>(read.size);
  bytes.assign(want, 0);
  std::size_t got = 0;
  status = file->Read(bytes.data(), want, got);
  bytes.resize(got);
  if (status.ok()) status = file->Close();
  read.ok = status.ok();
  if (!read.ok) read.reason = Reason::Of(status);
  return read;
}

// Memory running out is the command's failure, never the program's end.
ExchangeResult WorldExchange::Load(const WorldFileKind& kind, const std::string& name, WorldImage& world,
                                   std::uint64_t* size, MapLoad* map, std::vector<std::uint8_t>* fileBytes) {
  try {
    return LoadFile(kind, name, world, size, map, fileBytes);
  } catch (const std::bad_alloc&) {
    return Failed(ExchangeStep::Load, name, Fault::NoMemory);
  }
}

ExchangeResult WorldExchange::Save(const WorldFileKind& kind, const std::string& templateName,
                                   const std::string& name, WorldImage& world,
                                   const std::optional<HeldCell>& held, std::vector<std::uint8_t>* fileBytes) {
  try {
    return SaveFile(kind, kind, templateName, name, world, held, fileBytes);
  } catch (const std::bad_alloc&) {
    return Failed(ExchangeStep::Save, name, Fault::NoMemory);
  }
}

ExchangeResult WorldExchange::SaveWithMachineOf(const WorldFileKind& kind, const WorldFileKind& machineKind,
                                                const std::string& machineName, const std::string& name,
                                                WorldImage& world) {
  try {
    return SaveFile(kind, machineKind, machineName, name, world, std::nullopt, nullptr);
  } catch (const std::bad_alloc&) {
    return Failed(ExchangeStep::Save, name, Fault::NoMemory);
  }
}

ExchangeResult WorldExchange::UpdateMap(const WorldFileKind& kind, const std::string& name, const WorldImage& world,
                                        const std::optional<HeldCell>& held, std::vector<std::uint8_t>* fileBytes) {
  try {
    if (!TiledMapsAvailable()) return Failed(ExchangeStep::ReadTemplate, name, Fault::NoTiledLibraries);
    std::string path;
    const FileStatus found = FindFileToRead(files_, name, path);
    if (!found.ok()) return Failed(ExchangeStep::ReadTemplate, name, ReadingReason(found, name));
    std::vector<std::uint8_t> bytes, updated;
    const FileRead read = ReadFile(path, bytes, &kind);
    if (!read.ok) return Failed(ExchangeStep::ReadTemplate, path, read.reason);
    const auto shown = std::make_unique<WorldImage>(world);
    if (held) shown->MapGrid[held->cellIndex] = held->cellByte;
    if (Reason reason = UpdateTiledMap(bytes, kind.map, files_, path, *shown, updated); !reason.ok())
      return Failed(ExchangeStep::ReadTemplate, path, reason);
    bool replaced = false;
    const FileStatus status = WriteReplacement(files_, path, updated, replaced);
    if (!status.ok())
      return Failed(replaced ? ExchangeStep::SavedUnconfirmed : ExchangeStep::Save, path, Reason::Of(status));
    if (fileBytes) fileBytes->swap(updated);
    return {ExchangeStep::Done, path, {}};
  } catch (const std::bad_alloc&) {
    return Failed(ExchangeStep::Save, name, Fault::NoMemory);
  }
}

// Nothing of the world changes until the file has given both blocks whole.
ExchangeResult WorldExchange::LoadFile(const WorldFileKind& kind, const std::string& name, WorldImage& world,
                                       std::uint64_t* size, MapLoad* map, std::vector<std::uint8_t>* fileBytes) {
  if (IsMapKind(kind) && !TiledMapsAvailable()) return Failed(ExchangeStep::Load, name, Fault::NoTiledLibraries);
  std::string path;
  const FileStatus found = FindFileToRead(files_, name, path);
  if (!found.ok()) return Failed(ExchangeStep::Load, name, ReadingReason(found, name));
  std::vector<std::uint8_t> bytes;
  // Read whole, as a template is, and judged by the same rules: a container's
  // blocks are found only once it is unpacked, and a file of the wrong length
  // or header is no world file of the kind, whatever its name.
  FileRead read = ReadFile(path, bytes, &kind);
  if (!read.ok) return Failed(ExchangeStep::Load, path, read.reason);
  if (fileBytes) *fileBytes = bytes;
  if (IsMapKind(kind)) {
    ExchangeResult loaded = LoadMap(kind, path, bytes, world, map);
    if (loaded.ok() && size) *size = read.size;
    return loaded;
  }
  if (Reason reason = kind.LoadFault(bytes); !reason.ok())
    return Failed(ExchangeStep::Load, path, reason);
  std::vector<std::uint8_t> file;
  if (!Unpack(kind, bytes, file, read.reason)) return Failed(ExchangeStep::Load, path, read.reason);
  if (bytes.size() < kind.LoadNeeds())
    return Failed(ExchangeStep::Load, path, TooShort(bytes.size(), kind.LoadNeeds()));
  TakeWorld(kind, bytes, world);
  if (size) *size = read.size;
  return {ExchangeStep::Done, path, {}};
}

// A map is read whole by its own reader, external tilesets beside it.
ExchangeResult WorldExchange::LoadMap(const WorldFileKind& kind, const std::string& path,
                                      const std::vector<std::uint8_t>& bytes, WorldImage& world, MapLoad* map) {
  const auto read = std::make_unique<MapWorld>();
  if (Reason reason = ReadMapWorld(bytes, kind.map, files_, path, *read); !reason.ok())
    return Failed(ExchangeStep::Load, path, reason);
  world = read->carried;
  if (map) *map = {read->kind, std::move(read->wanted)};
  return {ExchangeStep::Done, path, {}};
}

ExchangeResult WorldExchange::SaveFile(const WorldFileKind& kind, const WorldFileKind& templateKind,
                                       const std::string& templateName, const std::string& name,
                                       WorldImage& world, const std::optional<HeldCell>& held,
                                       std::vector<std::uint8_t>* fileBytes) {
  // A map is written by the map writer, with no template.
  if (IsMapKind(kind) || IsMapKind(templateKind))
    return Failed(ExchangeStep::ReadTemplate, templateName, Fault::NotATemplateOfKind);
  const bool ownKind = &templateKind == &kind;
  // Another kind's template gives the world's place only where both agree.
  if (!ownKind && (!IsSnapshotKind(templateKind) || !kind.container || templateKind.blockOneOffset != kind.blockOneOffset))
    return Failed(ExchangeStep::ReadTemplate, templateName, Fault::NotATemplateOfKind);
  // The output's folder first: a save into a folder that is not there fails
  // for that, not for a template looked for beside it.
  std::string outputPath;
  bool exists = false;
  FileStatus status = FindFileToWrite(files_, name, outputPath, exists);
  if (!status.ok()) return Failed(ExchangeStep::Save, name, Reason::Of(status));

  std::string templatePath;
  status = FindFileToRead(files_, templateName, templatePath);
  if (!status.ok()) return Failed(ExchangeStep::ReadTemplate, templateName, ReadingReason(status, templateName));
  std::vector<std::uint8_t> bytes;
  const FileRead read = ReadFile(templatePath, bytes, &templateKind);
  if (!read.ok) return Failed(ExchangeStep::ReadTemplate, templatePath, read.reason);
  // A file of another kind is refused by its contents, whatever its name.
  Reason reason = templateKind.TemplateFault(bytes);
  if (!reason.ok()) return Failed(ExchangeStep::ReadTemplate, templatePath, reason);
  std::vector<std::uint8_t> templateFile;
  if (!Unpack(templateKind, bytes, templateFile, reason))
    return Failed(ExchangeStep::ReadTemplate, templatePath, reason);
  if (bytes.size() < templateKind.TemplateNeeds())
    return Failed(ExchangeStep::ReadTemplate, templatePath, TooShort(bytes.size(), templateKind.TemplateNeeds()));

  // The template is read whole by now, but replacing it would still lose it.
  FileIdentity output, original;
  status = files_.Identify(outputPath, output);
  if (status.kind() == FileStatus::Kind::NotFound) {
    status = FileStatus::Ok();  // nothing there yet, or a link to a file still to be made
  } else if (status.ok()) {
    status = files_.Identify(templatePath, original);
    if (status.ok() && output == original) return Failed(ExchangeStep::TemplateItself, outputPath, Fault::None);
  }
  if (!status.ok()) return Failed(ExchangeStep::Save, outputPath, Reason::Of(status));

  PutWorld(kind, world, held, bytes);
  if (kind.container) {
    std::vector<std::uint8_t> packed;
    // A .sna template is its own machine state once the world is in it.
    const bool packedWell =
        ownKind ? PackSnapshot(kind, templateFile, bytes, packed, reason)
                : PackWithMachineOf(kind, templateKind, templateKind.container ? templateFile : bytes, bytes, packed,
                                    reason);
    if (!packedWell) return Failed(ExchangeStep::Save, outputPath, reason);
    bytes.swap(packed);
  }
  bool replaced = false;
  status = WriteReplacement(files_, outputPath, bytes, replaced);
  if (!status.ok())
    return Failed(replaced ? ExchangeStep::SavedUnconfirmed : ExchangeStep::Save, outputPath, Reason::Of(status));
  if (fileBytes) fileBytes->swap(bytes);
  return {ExchangeStep::Done, outputPath, {}};
}

}  // namespace tharn
