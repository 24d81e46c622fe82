#include "world/world_files.h"

#include <algorithm>
#include <memory>

#include "world/file_name_matching.h"

namespace tharn {

namespace {

constexpr std::size_t kScreenColumns = 79;  // characters from x = 5 to the right edge
constexpr std::size_t kReadPiece = 64 * 1024;

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string Reason(const FileStatus& status) {
  switch (status.kind()) {
    case FileStatus::Kind::NotFound: return "The file was not found.";
    case FileStatus::Kind::AccessDenied: return "Access to the file was denied.";
    case FileStatus::Kind::DiskFull: return "The disk is full.";
    case FileStatus::Kind::Ok:
    case FileStatus::Kind::Other: break;
  }
  return status.Words() + ".";
}

std::string TooShort(std::size_t has, std::size_t needs) {
  return "It is not a world file: it is too short (" + std::to_string(has) + " bytes, at least " +
         std::to_string(needs) + " needed).";
}

}  // namespace

// Above the texts of every command's screen, with a row left clear between:
// the topmost of them, the save notice, stands at MaxY - 80.
void WorldFiles::ShowFailure(const std::string& heading, const std::string& reason) {
  GraphDevice& graph = platform_.graph;
  graph.SetColor(15);
  graph.OutTextXY(5, globals_.MaxY - 160, heading.substr(0, kScreenColumns));
  graph.OutTextXY(5, globals_.MaxY - 140, reason.substr(0, kScreenColumns));
  graph.OutTextXY(5, globals_.MaxY - 120, "Press any key...");
  platform_.keyboard.ReadKey();
}

FileStatus WorldFiles::ReadFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  std::unique_ptr<ReadableFile> file;
  FileStatus status = platform_.files.OpenForReading(path, file);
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

// Nothing of the world changes until the file has given both blocks whole.
void WorldFiles::LoadWorld(const WorldFileKind& kind) {
  platform_.graph.ClearDevice();
  platform_.graph.OutTextXY(5, globals_.MaxY - 40, kind.loadInstruction);
  prompt_.PromptFileName();
  const std::string name = prompt_.TypedName.empty() ? kind.loadDefault : prompt_.TypedName + kind.extension;

  std::string path;
  const FileStatus found = FindFileToRead(platform_.files, name, path);
  if (!found.ok()) return ShowFailure("Cannot load " + Quoted(name) + ":", Reason(found));
  const std::string heading = "Cannot load " + Quoted(path) + ":";
  std::vector<std::uint8_t> bytes;
  const FileStatus read = ReadFile(path, kind.LoadNeeds(), bytes);
  if (!read.ok()) return ShowFailure(heading, Reason(read));
  if (bytes.size() < kind.LoadNeeds()) return ShowFailure(heading, TooShort(bytes.size(), kind.LoadNeeds()));

  std::copy_n(bytes.begin() + kind.blockOneOffset, kBlockOneBytes, world_.TransferBlock.Data());
  world_.SplitBlockOne();
  std::copy_n(bytes.begin() + kind.BlockTwoOffset(), kAreaBytes, world_.AreaLayer.Data());
  world_.DataLoaded = true;
  // A carry belongs to the world it was picked up from; the new world stays as loaded.
  editor_.Carrying = false;
}

void WorldFiles::ReplaceBlocks(const WorldFileKind& kind, std::vector<std::uint8_t>& bytes) {
  world_.AssembleBlockOne();
  std::uint8_t* blockOne = bytes.data() + kind.blockOneOffset;
  std::copy_n(world_.TransferBlock.Data(), kBlockOneBytes, blockOne);
  // A stronghold in hand is saved at the cell it came from, so no saved world
  // loses one; the image and the carry stay as they are.
  if (editor_.Carrying)
    blockOne[kMapRegionOffset + CellIndex(editor_.OriginX, editor_.OriginY) - 1] = editor_.CarriedCell;
  std::copy_n(world_.AreaLayer.Data(), kind.areaBytesWritten, bytes.data() + kind.BlockTwoOffset());
}

// The new file is complete and on the disk before it takes the output's name,
// so an existing output is either replaced whole or left as it was.
FileStatus WorldFiles::WriteInPlaceOf(const std::string& path, bool exists, const std::vector<std::uint8_t>& bytes) {
  FileService& files = platform_.files;
  unsigned mode = 0;
  if (exists) {
    const FileStatus status = files.Permissions(path, mode);
    if (!status.ok()) return status;
  }
  std::string tempPath;
  std::unique_ptr<WritableFile> file;
  FileStatus status = files.CreateTempFile(FolderOf(path), tempPath, file);
  if (!status.ok()) return status;
  status = file->Write(bytes.data(), bytes.size());
  if (status.ok()) status = file->Flush();
  if (status.ok() && exists) status = file->SetPermissions(mode);
  if (status.ok()) {
    status = file->Close();
  } else {
    file->Close();  // the first failure is the one reported
  }
  if (status.ok()) status = files.Rename(tempPath, path);
  if (!status.ok()) files.Remove(tempPath);
  return status;
}

void WorldFiles::SaveWorld(const WorldFileKind& kind) {
  GraphDevice& graph = platform_.graph;
  graph.ClearDevice();
  graph.OutTextXY(5, globals_.MaxY - 80, kind.saveNotice);
  graph.OutTextXY(5, globals_.MaxY - 60, kind.saveInstruction);
  std::string name = kind.saveDefault;
  if (kind.savePromptsName) {
    prompt_.PromptFileName();
    if (!prompt_.TypedName.empty()) name = prompt_.TypedName + kind.extension;
  } else {
    platform_.keyboard.ReadKey();
  }

  FileService& files = platform_.files;
  std::string templatePath;
  FileStatus status = FindFileToRead(files, kind.templateName, templatePath);
  if (!status.ok())
    return ShowFailure("Cannot read the template " + Quoted(kind.templateName) + ":", Reason(status));
  const std::string templateHeading = "Cannot read the template " + Quoted(templatePath) + ":";
  std::vector<std::uint8_t> bytes;
  status = ReadFile(templatePath, 0, bytes);
  if (!status.ok()) return ShowFailure(templateHeading, Reason(status));
  if (bytes.size() < kind.TemplateNeeds())
    return ShowFailure(templateHeading, TooShort(bytes.size(), kind.TemplateNeeds()));

  std::string outputPath;
  bool exists = false;
  status = FindFileToWrite(files, name, outputPath, exists);
  if (!status.ok()) return ShowFailure("Cannot save " + Quoted(name) + ":", Reason(status));
  const std::string heading = "Cannot save " + Quoted(outputPath) + ":";
  if (exists) {
    // The template is read whole by now, but replacing it would still lose it.
    FileIdentity output, original;
    status = files.Identify(outputPath, output);
    if (status.ok()) status = files.Identify(templatePath, original);
    if (!status.ok()) return ShowFailure(heading, Reason(status));
    if (output == original)
      return ShowFailure(heading, kind.savePromptsName ? "That is the template itself: type another name."
                                                       : "That is the template itself.");
  }

  ReplaceBlocks(kind, bytes);
  status = WriteInPlaceOf(outputPath, exists, bytes);
  if (!status.ok()) ShowFailure(heading, Reason(status));
}

}  // namespace tharn
