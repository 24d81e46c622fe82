/*
 * Loads a world's two blocks from a file, and saves them by laying them over a template's bytes.
 * Load and the two saves only guard LoadFile and SaveFile against running out of memory. Both read
 * the file, unpack it if its kind is a container, and check the length before TakeWorld or
 * PutWorld copies by the kind's offsets. A save then packs a container again and replaces the
 * output as its last step. Success is a result with empty heading and reason.
 */
#include "world/world_exchange.h"

#include <algorithm>
#include <memory>
#include <new>

#include "world/file_name_matching.h"
#include "world/spectrum_snapshots.h"

namespace tharn {

namespace {

constexpr char kNoMemory[] = "There is not enough memory for it.";

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

ExchangeResult Failed(std::string path, std::string heading, std::string reason) {
  return {std::move(path), std::move(heading), std::move(reason)};
}

std::string TooShort(std::size_t has, std::size_t needs) {
  return "It is not a world file: it is too short (" + std::to_string(has) + " bytes, at least " +
         std::to_string(needs) + " needed).";
}

std::string TooLong(std::uint64_t has) {
  return "It is not a world file: it is too long (" + std::to_string(has) + " bytes, at most " +
         std::to_string(kLongestTemplate) + ").";
}

// Either slash counts. ReadingReason names the current folder only for a bare name, since a name
// with a folder in it was not simply looked for there.
bool NamesFolder(const std::string& name) { return name.find_first_of("/\\") != std::string::npos; }

// A container's file, read whole into `file`, unpacked into `bytes` in the
// layout the kind's offsets describe; other kinds' bytes are that layout already.
bool Unpack(const WorldFileKind& kind, std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& file,
            std::string& reason) {
  if (!kind.container) return true;
  // The swap keeps the packed original in `file` and frees `bytes` for the unpacked layout.
  // SaveFile needs both: the layout to put the world in, the original to pack it back into.
  file.swap(bytes);
  return kind.container->unpack(file, bytes, reason);
}

}  // namespace

// Kinds without a sentence of their own leave the switch and are told in the status's own words.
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
    case FileStatus::Kind::Other: break;
  }
  return status.Words() + ".";
}

// The end of a long folder is kept, from a folder boundary on: ".../games".
std::string NotFoundIn(const std::string& folder) {
  const std::string before = "The file was not found in ", after = ".", elided = "...";
  // What the fixed words leave of one screen row: they take 26 columns and the full stop 1, so the
  // folder has kScreenColumns - 27.
  const std::size_t room = kScreenColumns - before.size() - after.size();
  if (folder.size() <= room) return before + folder + after;
  std::string end = folder.substr(folder.size() - (room - elided.size()));
  const std::size_t slash = end.find('/');
  // The cut may fall inside a folder's name, so the piece before the first slash goes:
  // "mes/tharn/games" becomes "/tharn/games". With no slash at all, the tail of the one long name
  // stays as it is.
  if (slash != std::string::npos && slash > 0) end.erase(0, slash);
  return before + elided + end + after;
}

// The copies check no length: `bytes` must hold at least kind.LoadNeeds() bytes, which LoadFile
// makes sure of first. Block 1 arrives in TransferBlock, so it is split only after that copy.
void TakeWorld(const WorldFileKind& kind, const std::vector<std::uint8_t>& bytes, WorldImage& world) {
  std::copy_n(bytes.begin() + kind.blockOneOffset, kBlockOneBytes, world.TransferBlock.Data());
  world.SplitBlockOne();
  std::copy_n(bytes.begin() + kind.BlockTwoOffset(), kAreaBytes, world.AreaLayer.Data());
  world.DataLoaded = true;
}

// The counterpart of TakeWorld: `bytes` is a template already unpacked and at least
// TemplateNeeds() long, and what lies outside the two regions stays the template's. The world is
// not const because block 1 is assembled in its own TransferBlock before it is copied out.
void PutWorld(const WorldFileKind& kind, WorldImage& world, const std::optional<HeldCell>& held,
              std::vector<std::uint8_t>& bytes) {
  world.AssembleBlockOne();
  std::uint8_t* blockOne = bytes.data() + kind.blockOneOffset;
  std::copy_n(world.TransferBlock.Data(), kBlockOneBytes, blockOne);
  // cellIndex counts from 1, so index 1 is the first byte of the map region. The held byte goes
  // into the output alone, after the block copy that would otherwise overwrite it.
  if (held) blockOne[kMapRegionOffset + held->cellIndex - 1] = held->cellByte;
  std::copy_n(world.AreaLayer.Data(), kind.areaBytesWritten, bytes.data() + kind.BlockTwoOffset());
}

std::string WorldExchange::ReadingReason(const FileStatus& status, const std::string& name) {
  if (status.kind() == FileStatus::Kind::NotFound && !NamesFolder(name)) return NotFoundIn(files_.CurrentFolder());
  return ReasonFor(status);
}

// In one piece of the size the file has: a template is small, and one that is
// not is refused before anything is allocated for it.
std::string WorldExchange::ReadFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  std::unique_ptr<ReadableFile> file;
  FileStatus status = files_.OpenForReading(path, file);
  if (!status.ok()) return ReasonFor(status);
  // A limit of 0 asks for the whole file. Any other limit is the number of bytes wanted from its
  // start, and the rest is not read.
  std::size_t want = limit;
  if (limit == 0) {
    const std::uint64_t size = file->Size();
    if (size > kLongestTemplate) return TooLong(size);
    want = static_cast<std::size_t>(size);
  }
  bytes.assign(want, 0);
  std::size_t got = 0;
  status = file->Read(bytes.data(), want, got);
  // Cut to what was really read, so that a short file shows as a short vector and the callers'
  // length checks see it instead of zeros.
  bytes.resize(got);
  // Closing can fail too, and counts as a failed read. After a failed read the first status is
  // kept, and the file is left to its owner to release.
  if (status.ok()) status = file->Close();
  return status.ok() ? std::string() : ReasonFor(status);
}

// Memory running out is the command's failure, never the program's end.
ExchangeResult WorldExchange::Load(const WorldFileKind& kind, const std::string& name, WorldImage& world) {
  try {
    return LoadFile(kind, name, world);
  } catch (const std::bad_alloc&) {
    // The path found is local to LoadFile and gone by now, so the name as given stands in the
    // message.
    return Failed(name, "Cannot load " + Quoted(name) + ":", kNoMemory);
  }
}

ExchangeResult WorldExchange::Save(const WorldFileKind& kind, const std::string& templateName,
                                   const std::string& name, WorldImage& world,
                                   const std::optional<HeldCell>& held) {
  try {
    // The same kind object is passed twice, which is how SaveFile knows that the template is of
    // the output's own kind.
    return SaveFile(kind, kind, templateName, name, world, held);
  } catch (const std::bad_alloc&) {
    return Failed(name, "Cannot save " + Quoted(name) + ":", kNoMemory);
  }
}

ExchangeResult WorldExchange::SaveWithMachineOf(const WorldFileKind& kind, const WorldFileKind& machineKind,
                                                const std::string& machineName, const std::string& name,
                                                WorldImage& world) {
  try {
    // No held cell is passed, so the map goes out just as the world has it.
    return SaveFile(kind, machineKind, machineName, name, world, std::nullopt);
  } catch (const std::bad_alloc&) {
    return Failed(name, "Cannot save " + Quoted(name) + ":", kNoMemory);
  }
}

// Nothing of the world changes until the file has given both blocks whole.
ExchangeResult WorldExchange::LoadFile(const WorldFileKind& kind, const std::string& name, WorldImage& world) {
  std::string path;
  const FileStatus found = FindFileToRead(files_, name, path);
  // Until a path is found the messages quote the name as typed; after that they quote the path.
  if (!found.ok()) return Failed(name, "Cannot load " + Quoted(name) + ":", ReadingReason(found, name));
  const std::string heading = "Cannot load " + Quoted(path) + ":";
  std::vector<std::uint8_t> bytes;
  // A container is read whole: where the blocks lie is known only once unpacked.
  const std::string unread = ReadFile(path, kind.container ? 0 : kind.LoadNeeds(), bytes);
  if (!unread.empty()) return Failed(path, heading, unread);
  std::string reason;
  std::vector<std::uint8_t> file;
  if (!Unpack(kind, bytes, file, reason)) return Failed(path, heading, reason);
  // Checked after unpacking, so one test serves plain files and containers alike. It must stay
  // ahead of TakeWorld, which copies without looking at the size.
  if (bytes.size() < kind.LoadNeeds()) return Failed(path, heading, TooShort(bytes.size(), kind.LoadNeeds()));
  TakeWorld(kind, bytes, world);
  return {path, "", ""};
}

// The order is: settle the output path, read and check the template, rule out that both are one
// file, put the world in, pack, write. Each failure before the write returns with the output file
// untouched.
ExchangeResult WorldExchange::SaveFile(const WorldFileKind& kind, const WorldFileKind& templateKind,
                                       const std::string& templateName, const std::string& name,
                                       WorldImage& world, const std::optional<HeldCell>& held) {
  // Compared by address, so a copy of a kind with equal fields counts as another kind and has to
  // pass the test below.
  const bool ownKind = &templateKind == &kind;
  // Another kind's template gives the world's place only where both agree.
  if (!ownKind && (!IsSnapshotKind(templateKind) || !kind.container || templateKind.blockOneOffset != kind.blockOneOffset))
    return Failed(name, "Cannot save " + Quoted(name) + ":", "Its template is of another kind.");
  // The output's folder first: a save into a folder that is not there fails
  // for that, not for a template looked for beside it.
  std::string outputPath;
  bool exists = false;
  FileStatus status = FindFileToWrite(files_, name, outputPath, exists);
  if (!status.ok()) return Failed(name, "Cannot save " + Quoted(name) + ":", ReasonFor(status));
  const std::string heading = "Cannot save " + Quoted(outputPath) + ":";

  std::string templatePath;
  status = FindFileToRead(files_, templateName, templatePath);
  if (!status.ok())
    return Failed(name, "Cannot read the template " + Quoted(templateName) + ":",
                  ReadingReason(status, templateName));
  const std::string templateHeading = "Cannot read the template " + Quoted(templatePath) + ":";
  std::vector<std::uint8_t> bytes;
  // Read whole, unlike a plain load, because the bytes around the world are carried over into the
  // output.
  const std::string unread = ReadFile(templatePath, 0, bytes);
  if (!unread.empty()) return Failed(name, templateHeading, unread);
  std::string reason;
  std::vector<std::uint8_t> templateFile;
  if (!Unpack(templateKind, bytes, templateFile, reason)) return Failed(name, templateHeading, reason);
  if (bytes.size() < templateKind.TemplateNeeds())
    return Failed(name, templateHeading, TooShort(bytes.size(), templateKind.TemplateNeeds()));

  // The template is read whole by now, but replacing it would still lose it.
  FileIdentity output, original;
  status = files_.Identify(outputPath, output);
  if (status.kind() == FileStatus::Kind::NotFound) {
    status = FileStatus::Ok();  // nothing there yet, or a link to a file still to be made
  } else if (status.ok()) {
    // The template is identified only when the output exists, as a file still to be made cannot be
    // the template.
    status = files_.Identify(templatePath, original);
    if (status.ok() && output == original)
      return Failed(outputPath, heading,
                    kind.savePromptsName ? "That is the template itself: type another name."
                                         : "That is the template itself.");
  }
  // Takes a failure to identify either file. Without knowing whether they are the same, the save
  // does not go on.
  if (!status.ok()) return Failed(outputPath, heading, ReasonFor(status));

  PutWorld(kind, world, held, bytes);
  if (kind.container) {
    std::vector<std::uint8_t> packed;
    // A .sna template is its own machine state once the world is in it.
    const bool packedWell =
        ownKind ? kind.container->pack(templateFile, bytes, packed, reason)
                : PackWithMachineOf(kind, templateKind, templateKind.container ? templateFile : bytes, bytes, packed,
                                    reason);
    // Packing happens in memory, so a failure here leaves the disk as it was.
    if (!packedWell) return Failed(outputPath, heading, reason);
    bytes.swap(packed);
  }
  // Tells a failure before the replacement from one after it. In the second case the new file is
  // already in place, so the message says "Saved" and then gives the doubt.
  bool replaced = false;
  status = WriteReplacement(files_, outputPath, bytes, replaced);
  if (!status.ok() && replaced)
    return Failed(outputPath, "Saved " + Quoted(outputPath) + ", but the disk did not confirm it:",
                  ReasonFor(status));
  if (!status.ok()) return Failed(outputPath, heading, ReasonFor(status));
  return {outputPath, "", ""};
}

}  // namespace tharn
