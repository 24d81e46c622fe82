// The recovery copy of a world with unsaved edits: what it holds, and the
// files in the state folder it is kept in.
//
// The file is a first line and then fields, each its name, a blank, the
// length of its value in bytes, a colon, the value as it is and a newline,
// so that no byte of a folder's or a file's name can end a field early:
//   tharnwold-edit recovery copy 2
//   folder <n>:<the working folder, as its canonical path>
//   file <n>:<the file the world was last loaded from or saved to, as found>
//   time <n>:<seconds since 1970, UTC, in decimal>
//   world <n>:<the world's bytes a save writes: block 1, then the areas>
//   sum 16:<a 64-bit hash of every byte before this field, in hexadecimal>
// A copy that is not whole by these rules, or whose sum differs, is damaged;
// so is a copy of the first format, which had no length or sum.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "session/world_bytes.h"
#include "world/formats/world_exchange.h"
#include "world/world_image.h"

namespace tharn {

struct RecoveryCopy {
  std::string folder;
  std::string file;
  std::int64_t time = 0;
  // The world as S would write it: a stronghold in hand at its origin.
  WorldBytes world;

  bool operator==(const RecoveryCopy&) const = default;
};

// The world's bytes as a save would write them.
void TakeRecoveryWorld(const WorldImage& world, const std::optional<HeldCell>& held, WorldBytes& bytes);

std::vector<std::uint8_t> EncodeRecoveryCopy(const RecoveryCopy& copy);
// False when `bytes` are no whole recovery copy: the copy is damaged.
bool DecodeRecoveryCopy(const std::vector<std::uint8_t>& bytes, RecoveryCopy& copy);

// Each running editor keeps the copy of its folder in a slot of its own, so
// that a second editor in a folder keeps its edits too; the first free slot
// serves, and a copy left in a free slot is offered at the next start.
inline constexpr int kRecoverySlots = 8;

// The names, in the state folder, of the copy of the working folder `folder`
// (its canonical path) in `slot` (1 to kRecoverySlots), and of the lock its
// program holds while it runs.
std::string RecoveryCopyName(const std::string& folder, int slot);
std::string RecoveryLockName(const std::string& folder, int slot);
// Whether `name` is the name of a recovery copy, of this format's or of the
// first's (one copy a folder, with no slot).
bool IsRecoveryCopyName(const std::string& name);

// What reading a copy found.
enum class CopyFound : std::uint8_t {
  Whole,
  None,     // no file of that name
  Damaged,  // a file that is no whole copy
  Refused,  // a link, a folder, or a file that cannot be read: `status` says which
};
struct CopyReading {
  CopyFound found = CopyFound::None;
  FileStatus status;
};
// Reads the copy at `path` through the program's own files.
CopyReading ReadRecoveryCopy(FileService& files, const std::string& path, RecoveryCopy& copy);

}  // namespace tharn
