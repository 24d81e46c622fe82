#include "world/world_exchange.h"

#include <algorithm>
#include <memory>

#include "world/file_name_matching.h"

namespace tharn {

namespace {

constexpr std::size_t kReadPiece = 64 * 1024;

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

ExchangeResult Failed(std::string path, std::string heading, std::string reason) {
  return {std::move(path), std::move(heading), std::move(reason)};
}

std::string TooShort(std::size_t has, std::size_t needs) {
  return "It is not a world file: it is too short (" + std::to_string(has) + " bytes, at least " +
         std::to_string(needs) + " needed).";
}

}  // namespace

std::string ReasonFor(const FileStatus& status) {
  switch (status.kind()) {
    case FileStatus::Kind::NotFound: return "The file was not found.";
    case FileStatus::Kind::AccessDenied: return "Access to the file was denied.";
    case FileStatus::Kind::DiskFull: return "The disk is full.";
    case FileStatus::Kind::Ok:
    case FileStatus::Kind::Other: break;
  }
  return status.Words() + ".";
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

FileStatus WorldExchange::ReadFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  std::unique_ptr<ReadableFile> file;
  FileStatus status = files_.OpenForReading(path, file);
  if (!status.ok()) return status;
  bytes.clear();
  for (;;) {
    const std::size_t want = limit ? limit - bytes.size() : kReadPiece;
    const std::size_t had = bytes.size();
    bytes.resize(had + want);
    std::size_t got = 0;
    status = file->Read(bytes.data() + had, want, got);
    bytes.resize(had + got);
    if (!status.ok()) return status;
    if (got < want || (limit && bytes.size() == limit)) break;
  }
  return file->Close();
}

// The new file is complete and on the disk before it takes the output's name,
// so an existing output is either replaced whole or left as it was.
FileStatus WorldExchange::WriteInPlaceOf(const std::string& path, bool exists,
                                         const std::vector<std::uint8_t>& bytes) {
  unsigned mode = 0;
  if (exists) {
    const FileStatus status = files_.Permissions(path, mode);
    if (!status.ok()) return status;
  }
  std::string tempPath;
  std::unique_ptr<WritableFile> file;
  FileStatus status = files_.CreateTempFile(FolderOf(path), tempPath, file);
  if (!status.ok()) return status;
  status = file->Write(bytes.data(), bytes.size());
  if (status.ok()) status = file->Flush();
  if (status.ok() && exists) status = file->SetPermissions(mode);
  if (status.ok()) {
    status = file->Close();
  } else {
    file->Close();  // the first failure is the one reported
  }
  if (status.ok()) status = files_.Rename(tempPath, path);
  if (!status.ok()) files_.Remove(tempPath);
  return status;
}

// Nothing of the world changes until the file has given both blocks whole.
ExchangeResult WorldExchange::Load(const WorldFileKind& kind, const std::string& name, WorldImage& world) {
  std::string path;
  const FileStatus found = FindFileToRead(files_, name, path);
  if (!found.ok()) return Failed(name, "Cannot load " + Quoted(name) + ":", ReasonFor(found));
  const std::string heading = "Cannot load " + Quoted(path) + ":";
  std::vector<std::uint8_t> bytes;
  // A container is read whole: where the blocks lie is known only once unpacked.
  const FileStatus read = ReadFile(path, kind.container ? 0 : kind.LoadNeeds(), bytes);
  if (!read.ok()) return Failed(path, heading, ReasonFor(read));
  if (kind.container) {
    std::string reason;
    std::vector<std::uint8_t> file;
    file.swap(bytes);
    if (!kind.container->unpack(file, bytes, reason)) return Failed(path, heading, reason);
  }
  if (bytes.size() < kind.LoadNeeds()) return Failed(path, heading, TooShort(bytes.size(), kind.LoadNeeds()));
  TakeWorld(kind, bytes, world);
  return {path, "", ""};
}

ExchangeResult WorldExchange::Save(const WorldFileKind& kind, const std::string& templateName,
                                   const std::string& name, WorldImage& world,
                                   const std::optional<HeldCell>& held) {
  std::string templatePath;
  FileStatus status = FindFileToRead(files_, templateName, templatePath);
  if (!status.ok())
    return Failed(name, "Cannot read the template " + Quoted(templateName) + ":", ReasonFor(status));
  const std::string templateHeading = "Cannot read the template " + Quoted(templatePath) + ":";
  std::vector<std::uint8_t> bytes;
  status = ReadFile(templatePath, 0, bytes);
  if (!status.ok()) return Failed(name, templateHeading, ReasonFor(status));
  std::vector<std::uint8_t> templateFile;
  if (kind.container) {
    std::string reason;
    templateFile.swap(bytes);
    if (!kind.container->unpack(templateFile, bytes, reason)) return Failed(name, templateHeading, reason);
  }
  if (bytes.size() < kind.TemplateNeeds())
    return Failed(name, templateHeading, TooShort(bytes.size(), kind.TemplateNeeds()));

  std::string outputPath;
  bool exists = false;
  status = FindFileToWrite(files_, name, outputPath, exists);
  if (!status.ok()) return Failed(name, "Cannot save " + Quoted(name) + ":", ReasonFor(status));
  const std::string heading = "Cannot save " + Quoted(outputPath) + ":";
  if (exists) {
    // The template is read whole by now, but replacing it would still lose it.
    FileIdentity output, original;
    status = files_.Identify(outputPath, output);
    if (status.ok()) status = files_.Identify(templatePath, original);
    if (!status.ok()) return Failed(outputPath, heading, ReasonFor(status));
    if (output == original)
      return Failed(outputPath, heading,
                    kind.savePromptsName ? "That is the template itself: type another name."
                                         : "That is the template itself.");
  }

  PutWorld(kind, world, held, bytes);
  if (kind.container) {
    std::string reason;
    std::vector<std::uint8_t> packed;
    if (!kind.container->pack(templateFile, bytes, packed, reason)) return Failed(outputPath, heading, reason);
    bytes.swap(packed);
  }
  status = WriteInPlaceOf(outputPath, exists, bytes);
  if (!status.ok()) return Failed(outputPath, heading, ReasonFor(status));
  return {outputPath, "", ""};
}

}  // namespace tharn
