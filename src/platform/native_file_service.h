// The file service of the system the program is built for.
#pragma once

#ifdef _WIN32
#include "platform/win32/win32_file_service.h"
namespace tharn {
using NativeFileService = Win32FileService;
}
#else
#include "platform/posix/posix_file_service.h"
namespace tharn {
using NativeFileService = PosixFileService;
}
#endif
