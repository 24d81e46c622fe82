#include "hosts/sdl/x11_compose_cache.h"

#include <cstdlib>

#if !defined(_WIN32) && !defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/native_file_service.h"
#define THARN_X11_SYSTEM 1
#endif

namespace tharn {

namespace {

constexpr const char* kVariable = "XCOMPOSECACHE";

#ifdef THARN_X11_SYSTEM
bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes `path` and the folders above it that are missing, for the user
// alone, and says whether Xlib would take it: a folder of this user's that
// nobody else may write to.
bool MakePrivateFolders(const std::string& path) {
  if (!NativeFileService().MakeFolders(path).ok()) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 022) == 0;
}
#endif

}  // namespace

ComposeCacheFacts ComposeCacheFacts::OfThisProcess(const std::string& programCacheFolder) {
  ComposeCacheFacts facts;
#ifdef THARN_X11_SYSTEM
  const char* home = std::getenv("HOME");
  facts.userChoseCache = std::getenv(kVariable) != nullptr;
  facts.ordinaryUser = ::geteuid() != 0 && ::geteuid() == ::getuid() && ::getegid() == ::getgid();
  facts.homeCacheExists = home != nullptr && *home != '\0' && IsFolder(std::string(home) + "/.compose-cache");
  if (!programCacheFolder.empty()) facts.folder = programCacheFolder + "/x11-compose";
#else
  (void)programCacheFolder;
#endif
  return facts;
}

// Xlib reads "FOLDER=NAME" in the variable as a folder and a name of its
// own for the table, so a folder with "=" in its path cannot be given.
std::string ComposeCacheFolderFor(const ComposeCacheFacts& facts) {
  if (facts.userChoseCache || !facts.ordinaryUser || facts.homeCacheExists) return "";
  if (facts.folder.empty() || facts.folder[0] != '/' || facts.folder.find('=') != std::string::npos) return "";
  return facts.folder;
}

ComposeCacheOffer::ComposeCacheOffer(const ComposeCacheFacts& facts) {
#ifdef THARN_X11_SYSTEM
  const std::string folder = ComposeCacheFolderFor(facts);
  if (folder.empty() || !MakePrivateFolders(folder)) return;
  if (::setenv(kVariable, folder.c_str(), 1) == 0) folder_ = folder;
#else
  (void)facts;
#endif
}

ComposeCacheOffer::~ComposeCacheOffer() {
#ifdef THARN_X11_SYSTEM
  if (!folder_.empty()) ::unsetenv(kVariable);
#endif
}

}  // namespace tharn
