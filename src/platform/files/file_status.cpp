/*
 * Sorts errno values into the kinds of failure that callers tell apart, and keeps the system's own
 * wording as the message.
 */
#include <cerrno>
#include <cstring>

#include "platform/files/file_service.h"

namespace tharn {

FileStatus FileStatus::FromErrno(int errorNumber) {
  Kind kind = Kind::Other;
  switch (errorNumber) {
    case ENOENT: case ENOTDIR: kind = Kind::NotFound; break;
    case EACCES: case EPERM: kind = Kind::AccessDenied; break;
    case EROFS: kind = Kind::WriteProtected; break;
    case ENOSPC: kind = Kind::DiskFull; break;
#ifdef EDQUOT  // not on Windows
    case EDQUOT: kind = Kind::DiskFull; break;
#endif
    case EISDIR: kind = Kind::IsFolder; break;
    case ENXIO: case ENODEV: kind = Kind::NotRegularFile; break;  // what opening a socket or a lone device gives
    case EFBIG: kind = Kind::TooLarge; break;
    // An unlisted value, such as ELOOP or EEXIST, stays Other, so only the message tells it apart.
    default: break;
  }
  return Error(kind, std::strerror(errorNumber));
}

}  // namespace tharn
