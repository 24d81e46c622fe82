#include "world/formats/world_exchange.h"

#include <algorithm>
#include <memory>
#include <new>

#include "machine/text/utf8.h"
#include "world/formats/file_name_matching.h"
#include "world/formats/spectrum_snapshots.h"

namespace tharn {

namespace {

constexpr char kNoMemory[] = "There is not enough memory for it.";

ExchangeResult Failed(ExchangeStep step, std::string path, std::string reason) {
  return {step, std::move(path), std::move(reason)};
}

std::string TooShort(std::size_t has, std::size_t needs) {
  return "It is not a world file: it is too short (" + std::to_string(has) + " bytes, at least " +
         std::to_string(needs) + " needed).";
}

std::string TooLong(std::uint64_t has) {
  return "It is not a world file: it is too long (" + std::to_string(has) + " bytes, at most " +
         std::to_string(kLongestTemplate) + ").";
}

bool NamesFolder(const std::string& name) { return name.find_first_of("/\\") != std::string::npos; }

// A container's file, read whole into `file`, unpacked into `bytes` in the
// layout the kind's offsets describe; other kinds' bytes are that layout already.
bool Unpack(const WorldFileKind& kind, std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& file,
            std::string& reason) {
  if (!kind.container) return true;
  file.swap(bytes);
  return kind.container->unpack(file, bytes, reason);
}

}  // namespace

std::string ReasonFor(const FileStatus& status) {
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

// The end of a long folder is kept, from a folder boundary on: ".../games".
// The folder is UTF-8, and the screen has a column for each of its
// characters (a malformed byte takes one too, as "?"), so it is measured and
// cut by characters.
std::string NotFoundIn(const std::string& folder) {
  const std::string before = "The file was not found in ", after = ".", elided = "...";
  const std::size_t room = kScreenColumns - before.size() - after.size();
  std::vector<std::size_t> starts;  // where each character begins
  for (std::size_t at = 0; at < folder.size(); NextUtf8(folder, at)) starts.push_back(at);
  if (starts.size() <= room) return before + folder + after;
  std::string end = folder.substr(starts[starts.size() - (room - elided.size())]);
  const std::size_t slash = end.find('/');
  if (slash != std::string::npos && slash > 0) end.erase(0, slash);
  return before + elided + end + after;
}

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

std::string WorldExchange::ReadingReason(const FileStatus& status, const std::string& name) {
  if (status.kind() == FileStatus::Kind::NotFound && !NamesFolder(name)) return NotFoundIn(files_.CurrentFolder());
  return ReasonFor(status);
}

// In one piece of the size the file has: a template is small, and one that is
// not is refused before anything is allocated for it.
FileRead WorldExchange::ReadFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                                 bool askSize) {
  FileRead read;
  std::unique_ptr<ReadableFile> file;
  FileStatus status = files_.OpenForReading(path, file);
  if (!status.ok()) {
    read.reason = ReasonFor(status);
    return read;
  }
  if (limit == 0 || askSize) read.size = file->Size();
  std::size_t want = limit;
  if (limit == 0) {
    if (read.size > kLongestTemplate) {
      read.reason = TooLong(read.size);
      return read;
    }
    want = static_cast<std::size_t>(read.size);
  }
  bytes.assign(want, 0);
  std::size_t got = 0;
  status = file->Read(bytes.data(), want, got);
  bytes.resize(got);
  if (status.ok()) status = file->Close();
  read.ok = status.ok();
  if (!read.ok) read.reason = ReasonFor(status);
  return read;
}

// Memory running out is the command's failure, never the program's end.
ExchangeResult WorldExchange::Load(const WorldFileKind& kind, const std::string& name, WorldImage& world,
                                   std::uint64_t* size) {
  try {
    return LoadFile(kind, name, world, size);
  } catch (const std::bad_alloc&) {
    return Failed(ExchangeStep::Load, name, kNoMemory);
  }
}

ExchangeResult WorldExchange::Save(const WorldFileKind& kind, const std::string& templateName,
                                   const std::string& name, WorldImage& world,
                                   const std::optional<HeldCell>& held) {
  try {
    return SaveFile(kind, kind, templateName, name, world, held);
  } catch (const std::bad_alloc&) {
    return Failed(ExchangeStep::Save, name, kNoMemory);
  }
}

ExchangeResult WorldExchange::SaveWithMachineOf(const WorldFileKind& kind, const WorldFileKind& machineKind,
                                                const std::string& machineName, const std::string& name,
                                                WorldImage& world) {
  try {
    return SaveFile(kind, machineKind, machineName, name, world, std::nullopt);
  } catch (const std::bad_alloc&) {
    return Failed(ExchangeStep::Save, name, kNoMemory);
  }
}

// Nothing of the world changes until the file has given both blocks whole.
ExchangeResult WorldExchange::LoadFile(const WorldFileKind& kind, const std::string& name, WorldImage& world,
                                       std::uint64_t* size) {
  std::string path;
  const FileStatus found = FindFileToRead(files_, name, path);
  if (!found.ok()) return Failed(ExchangeStep::Load, name, ReadingReason(found, name));
  std::vector<std::uint8_t> bytes;
  // A container is read whole: where the blocks lie is known only once unpacked.
  FileRead read = ReadFile(path, kind.container ? 0 : kind.LoadNeeds(), bytes, size != nullptr);
  if (!read.ok) return Failed(ExchangeStep::Load, path, read.reason);
  std::vector<std::uint8_t> file;
  if (!Unpack(kind, bytes, file, read.reason)) return Failed(ExchangeStep::Load, path, read.reason);
  if (bytes.size() < kind.LoadNeeds())
    return Failed(ExchangeStep::Load, path, TooShort(bytes.size(), kind.LoadNeeds()));
  TakeWorld(kind, bytes, world);
  if (size) *size = read.size;
  return {ExchangeStep::Done, path, ""};
}

ExchangeResult WorldExchange::SaveFile(const WorldFileKind& kind, const WorldFileKind& templateKind,
                                       const std::string& templateName, const std::string& name,
                                       WorldImage& world, const std::optional<HeldCell>& held) {
  const bool ownKind = &templateKind == &kind;
  // Another kind's template gives the world's place only where both agree.
  if (!ownKind && (!IsSnapshotKind(templateKind) || !kind.container || templateKind.blockOneOffset != kind.blockOneOffset))
    return Failed(ExchangeStep::ReadTemplate, templateName, "It is not a template for this kind of file.");
  // The output's folder first: a save into a folder that is not there fails
  // for that, not for a template looked for beside it.
  std::string outputPath;
  bool exists = false;
  FileStatus status = FindFileToWrite(files_, name, outputPath, exists);
  if (!status.ok()) return Failed(ExchangeStep::Save, name, ReasonFor(status));

  std::string templatePath;
  status = FindFileToRead(files_, templateName, templatePath);
  if (!status.ok()) return Failed(ExchangeStep::ReadTemplate, templateName, ReadingReason(status, templateName));
  std::vector<std::uint8_t> bytes;
  const FileRead read = ReadFile(templatePath, 0, bytes);
  if (!read.ok) return Failed(ExchangeStep::ReadTemplate, templatePath, read.reason);
  // A file of another kind is refused by its contents, whatever its name.
  std::string reason = templateKind.TemplateRefusal(bytes);
  if (!reason.empty()) return Failed(ExchangeStep::ReadTemplate, templatePath, reason);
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
    if (status.ok() && output == original) return Failed(ExchangeStep::TemplateItself, outputPath, "");
  }
  if (!status.ok()) return Failed(ExchangeStep::Save, outputPath, ReasonFor(status));

  PutWorld(kind, world, held, bytes);
  if (kind.container) {
    std::vector<std::uint8_t> packed;
    // A .sna template is its own machine state once the world is in it.
    const bool packedWell =
        ownKind ? kind.container->pack(templateFile, bytes, packed, reason)
                : PackWithMachineOf(kind, templateKind, templateKind.container ? templateFile : bytes, bytes, packed,
                                    reason);
    if (!packedWell) return Failed(ExchangeStep::Save, outputPath, reason);
    bytes.swap(packed);
  }
  bool replaced = false;
  status = WriteReplacement(files_, outputPath, bytes, replaced);
  if (!status.ok())
    return Failed(replaced ? ExchangeStep::SavedUnconfirmed : ExchangeStep::Save, outputPath, ReasonFor(status));
  return {ExchangeStep::Done, outputPath, ""};
}

}  // namespace tharn
