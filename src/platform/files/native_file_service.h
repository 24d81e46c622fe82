// The file service of the system the program is built for.
#pragma once

#ifdef _WIN32
#include "platform/files/win32/win32_file_service.h"
namespace tharn {
using NativeFileService = Win32FileService;
}
#else
#include "platform/files/posix/posix_file_service.h"
namespace tharn {
using NativeFileService = PosixFileService;
}
#endif
