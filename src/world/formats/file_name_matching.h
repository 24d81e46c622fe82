// Names matched without regard to case, as on the file system the game's
// files come from: "THARNWLD.COM" finds "tharnwld.com" and the other way round.
// Every part of a name is matched so, the folders in it too, and "\" parts
// folders as "/" does.
#pragma once

#include <string>

#include "platform/files/file_service.h"

namespace tharn {

// The folder a name lies in, as the file service takes it: "." for a bare name.
std::string FolderOf(const std::string& name);
// The name after the last folder of `path` (after its last / or \).
std::string BareFileName(const std::string& path);

bool SameIgnoringCase(const std::string& a, const std::string& b);

// Why a name in `folder` cannot be reached, once the service has said it was
// not found: NoSuchFolder, or NotAFolder when `folder` is a file; NotFound
// when `folder` is a folder after all.
FileStatus FolderStatus(FileService& files, const std::string& folder);
// Whether `status` is one of those two.
bool NamesAFolderFault(const FileStatus& status);

// The file to read for `name`: the exact name if it exists, otherwise a file
// of its folder whose name differs only in case (the first in sorted order if
// there are several), the folders found in the same way. NotFound when there
// is neither.
FileStatus FindFileToRead(FileService& files, const std::string& name, std::string& path);

// The file to write for `name`: an existing file of that name, or one whose
// name differs only in case, which keeps its spelling; otherwise `name`
// itself. `exists` tells whether `path` names a file that is there now.
FileStatus FindFileToWrite(FileService& files, const std::string& name, std::string& path, bool& exists);

}  // namespace tharn
