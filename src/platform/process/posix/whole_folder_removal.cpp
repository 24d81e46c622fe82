#include "platform/process/posix/whole_folder_removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/syscall.h>
#else
#include <dirent.h>
#endif

#include <cerrno>
#include <cstdint>

namespace tharn {

namespace {

// Folders within folders that are entered; anything deeper stays.
constexpr int kDeepest = 32;

bool IsDotName(const char* name) { return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')); }

void EmptyFolder(int folder, dev_t device, int depth);

// Removes the entry `name` of `folder`; a folder is emptied first. A link
// goes as a name at the first unlink; what is opened as a folder is one
// (O_NOFOLLOW: a link put there meanwhile is not followed), and only one on
// the file system the scratch folder is on is entered.
bool RemoveEntry(int folder, const char* name, dev_t device, int depth) {
  if (::unlinkat(folder, name, 0) == 0) return true;
  if ((errno != EISDIR && errno != EPERM) || depth >= kDeepest) return false;
  const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (inner < 0) return false;
  // A folder the program made read-only is the user's own all the same.
  struct stat info {};
  if (::fstat(inner, &info) == 0 && info.st_dev == device) {
    if (info.st_uid == ::geteuid() && (info.st_mode & S_IRWXU) != S_IRWXU) ::fchmod(inner, S_IRWXU);
    EmptyFolder(inner, device, depth + 1);
  }
  ::close(inner);
  return ::unlinkat(folder, name, AT_REMOVEDIR) == 0;
}

#ifdef __linux__
// The kernel's record of a folder entry, as getdents64 gives it.
struct FolderEntry {
  std::uint64_t inode;
  std::int64_t next;
  unsigned short length;
  unsigned char type;
  char name[1];
};

// Read straight from the kernel into a buffer on the stack: readdir would
// allocate. Entries removed while the folder is read may move the rest, so
// it is read again until a reading removes nothing.
void EmptyFolder(int folder, dev_t device, int depth) {
  alignas(8) char buffer[2048];
  for (int reading = 0; reading < 64; ++reading) {
    if (::lseek(folder, 0, SEEK_SET) < 0) return;
    bool removed = false;
    for (;;) {
      const long got = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer);
      if (got <= 0) break;
      for (long at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const FolderEntry*>(buffer + at);
        at += entry->length;
        if (!IsDotName(entry->name)) removed = RemoveEntry(folder, entry->name, device, depth) || removed;
      }
    }
    if (!removed) return;
  }
}
#else
// Elsewhere through readdir, which may allocate.
void EmptyFolder(int folder, dev_t device, int depth) {
  for (int reading = 0; reading < 64; ++reading) {
    const int copy = ::dup(folder);
    if (copy < 0) return;
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
      ::close(copy);
      return;
    }
    ::rewinddir(dir);
    bool removed = false;
    while (const dirent* entry = ::readdir(dir))
      if (!IsDotName(entry->d_name)) removed = RemoveEntry(folder, entry->d_name, device, depth) || removed;
    ::closedir(dir);
    if (!removed) return;
  }
}
#endif

}  // namespace

void RemoveFolderWhole(const char* folder) {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat info {};
    if (::fstat(fd, &info) == 0) EmptyFolder(fd, info.st_dev, 0);
    ::close(fd);
  }
  ::rmdir(folder);
}

}  // namespace tharn
