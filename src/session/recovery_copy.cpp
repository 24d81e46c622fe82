#include "session/recovery_copy.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/user_folders.h"

namespace tharn {

namespace {

constexpr const char* kFirstLine = "tharnwold-edit recovery copy 1";
constexpr const char* kCopyExtension = ".recovery";
constexpr const char* kLockExtension = ".lock";

// FNV-1a: a short, stable name for a folder's path of any length.
std::string FolderKey(const std::string& folder) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : folder) hash = (hash ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The next line of `bytes` from `at`, if it begins with `key` and a blank;
// `at` goes past it.
bool TakeLine(const std::vector<std::uint8_t>& bytes, std::size_t& at, const std::string& key, std::string& value) {
  const auto end = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), '\n');
  if (end == bytes.end()) return false;
  const std::string line(bytes.begin() + static_cast<std::ptrdiff_t>(at), end);
  at = static_cast<std::size_t>(end - bytes.begin()) + 1;
  if (key.empty()) {
    value = line;
    return true;
  }
  if (line.compare(0, key.size() + 1, key + " ") != 0) return false;
  value = line.substr(key.size() + 1);
  return true;
}

}  // namespace

void TakeRecoveryBlocks(WorldImage& world, const std::optional<HeldCell>& held, std::vector<std::uint8_t>& blocks) {
  blocks.resize(kRecoveryBlockBytes);
  world.AssembleBlockOne();
  std::copy_n(world.TransferBlock.Data(), kBlockOneBytes, blocks.begin());
  if (held) blocks[kMapRegionOffset + static_cast<std::size_t>(held->cellIndex) - 1] = held->cellByte;
  std::copy_n(world.AreaLayer.Data(), kAreaBytes, blocks.begin() + kBlockOneBytes);
}

void PutRecoveryBlocks(const std::vector<std::uint8_t>& blocks, WorldImage& world) {
  std::copy_n(blocks.begin(), kBlockOneBytes, world.TransferBlock.Data());
  world.SplitBlockOne();
  std::copy_n(blocks.begin() + kBlockOneBytes, kAreaBytes, world.AreaLayer.Data());
  world.DataLoaded = true;
}

std::vector<std::uint8_t> EncodeRecoveryCopy(const RecoveryCopy& copy) {
  const std::string head = std::string(kFirstLine) + "\nfolder " + copy.folder + "\nfile " + copy.file + "\ntime " +
                           std::to_string(copy.time) + "\n\n";
  std::vector<std::uint8_t> bytes(head.begin(), head.end());
  bytes.insert(bytes.end(), copy.blocks.begin(), copy.blocks.end());
  return bytes;
}

bool DecodeRecoveryCopy(const std::vector<std::uint8_t>& bytes, RecoveryCopy& copy) {
  std::size_t at = 0;
  std::string first, time, blank;
  if (!TakeLine(bytes, at, "", first) || first != kFirstLine) return false;
  RecoveryCopy read;
  if (!TakeLine(bytes, at, "folder", read.folder) || !TakeLine(bytes, at, "file", read.file) ||
      !TakeLine(bytes, at, "time", time) || !TakeLine(bytes, at, "", blank) || !blank.empty())
    return false;
  if (time.empty() || time.find_first_not_of("0123456789") != std::string::npos || time.size() > 18) return false;
  read.time = std::stoll(time);
  if (bytes.size() - at != kRecoveryBlockBytes || read.file.empty()) return false;
  read.blocks.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  copy = std::move(read);
  return true;
}

std::string WorkingFolderOf(FileService& files, const std::string& folder) {
  std::filesystem::path path(folder);
  if (folder.empty()) path = files.CurrentFolder();
  else if (!path.is_absolute() && !path.has_root_directory()) path = std::filesystem::path(files.CurrentFolder()) / path;
  std::string normal = path.lexically_normal().string();
  // "/a/b/" and "/a/b" are one folder; a root keeps its separator.
  while (normal.size() > 1 && (normal.back() == '/' || normal.back() == '\\') && normal[normal.size() - 2] != ':')
    normal.pop_back();
  return normal;
}

std::string RecoveryCopyName(const std::string& folder) { return FolderKey(folder) + kCopyExtension; }
std::string RecoveryLockName(const std::string& folder) { return FolderKey(folder) + kLockExtension; }

std::string InStateFolder(const std::string& stateFolder, const std::string& name) {
#ifdef _WIN32
  return stateFolder + "\\" + name;
#else
  return stateFolder + "/" + name;
#endif
}

bool IsRecoveryCopyName(const std::string& name) {
  const std::string extension = kCopyExtension;
  return name.size() == 16 + extension.size() && name.compare(16, std::string::npos, extension) == 0 &&
         name.find_first_not_of("0123456789abcdef") == 16;
}

std::string BareFileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RecoveryQuestion(const RecoveryCopy& copy) {
  return "The editor last ran in this folder and ended with edits that were not saved (" + BareFileName(copy.file) +
         ", " + LocalTimeText(copy.time) + "). Restore them?";
}

}  // namespace tharn
