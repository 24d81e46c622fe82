// The recovery copy of a world with unsaved edits: what it holds, the file it
// is kept in, and the question that offers it back.
//
// The file is a few lines of text and then the world's two blocks:
//   tharnwold-edit recovery copy 1
//   folder <the working folder, as a full path>
//   file <the file the world was last loaded from or saved to, as found>
//   time <seconds since 1970, UTC>
//   <an empty line>
//   <block 1 as a save writes it, 6098 bytes><the areas, 3968 bytes>
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "world/formats/world_exchange.h"
#include "world/world_image.h"

namespace tharn {

struct RecoveryCopy {
  std::string folder;
  std::string file;
  std::int64_t time = 0;
  // Block 1 as S would write it, a stronghold in hand at its origin, and
  // the whole area layer.
  std::vector<std::uint8_t> blocks;

  bool operator==(const RecoveryCopy&) const = default;
};

inline constexpr std::size_t kRecoveryBlockBytes = kBlockOneBytes + kAreaBytes;

// The world as a save would write it.
void TakeRecoveryBlocks(WorldImage& world, const std::optional<HeldCell>& held, std::vector<std::uint8_t>& blocks);
// The blocks into the world, as a load of a file holding them leaves it.
void PutRecoveryBlocks(const std::vector<std::uint8_t>& blocks, WorldImage& world);

std::vector<std::uint8_t> EncodeRecoveryCopy(const RecoveryCopy& copy);
// False when `bytes` are no whole recovery copy.
bool DecodeRecoveryCopy(const std::vector<std::uint8_t>& bytes, RecoveryCopy& copy);

// The full path of the working folder `folder` names (empty: the files'
// own), spelt one way however it was typed ("a/./b/" is "a/b"), so that
// every start in one folder finds the same copy.
std::string WorkingFolderOf(FileService& files, const std::string& folder);

// The names, in the state folder, of the copy of the working folder `folder`
// and of the lock its program holds: one pair per folder.
std::string RecoveryCopyName(const std::string& folder);
std::string RecoveryLockName(const std::string& folder);
// The path of `name` in the state folder, with the system's separator.
std::string InStateFolder(const std::string& stateFolder, const std::string& name);
// Whether `name` is the name of a recovery copy.
bool IsRecoveryCopyName(const std::string& name);

// The file's name without its folder.
std::string BareFileName(const std::string& path);
// "The editor last ran in this folder and ended with edits that were not
// saved (l1.sna, 2026-12-25 14:05). Restore them?"
std::string RecoveryQuestion(const RecoveryCopy& copy);

}  // namespace tharn
