/*
 * Finds the installed demo world, makes the user's folder and copies into it the files it lacks,
 * then names the snapshot to open. The first step that fails ends the work with an error and an
 * empty folder. Files copied before a failure stay, and the next run passes over them.
 */
#include "shell/demo_folder.h"

#include <algorithm>
#include <vector>

#include "shell/file_commands.h"
#include "wording/reason_words.h"
#include "world/formats/world_exchange.h"

namespace tharn {

namespace {

DemoFolder Refused(std::string error) { return {"", "tharnwold-edit: " + std::move(error)}; }

// A folder that cannot be listed counts as none, so the search goes on to the next place.
bool IsFolder(FileService& files, const std::string& path) {
  std::vector<std::string> names;
  return files.ListFolder(path, names).ok();
}

}  // namespace

DemoFolder PrepareDemoFolder(FileService& files, const std::string& executableFolder,
                             const std::string& userDataFolder) {
  std::string installed;
  if (!executableFolder.empty())
    for (const char* place : kInstalledDemoPlaces)
      if (IsFolder(files, executableFolder + "/" + place)) {
        installed = executableFolder + "/" + place;
        break;
      }
  if (installed.empty())
    return Refused("--demo: the demo world is not installed beside the program (in " +
                   (executableFolder.empty() ? std::string("its folder") : executableFolder) + ")");
  if (userDataFolder.empty()) return Refused("--demo: there is no folder for the user's data (set XDG_DATA_HOME or HOME)");

  const std::string user = userDataFolder + "/" + kUserDemoPlace;
  FileStatus status = files.MakeFolders(user);
  if (!status.ok()) return Refused(user + ": " + ReasonWords(status));
  std::vector<std::string> names;
  status = files.ListFolder(installed, names);
  if (!status.ok()) return Refused(installed + ": " + ReasonWords(status));
  // Sorted so that the order of copying, and the file a failure names, do not hang on the order of
  // the listing.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string target = user + "/" + name;
    FileIdentity identity;
    status = files.Identify(target, identity);
    if (status.ok()) continue;  // the user's, whatever it holds now
    // Only NotFound leads to a copy. Any other failure may hide a file of the user's, so it
    // refuses rather than write over it.
    if (status.kind() != FileStatus::Kind::NotFound) return Refused(target + ": " + ReasonWords(status));
    std::vector<std::uint8_t> bytes;
    const FileRead read = WorldExchange(files).ReadFile(installed + "/" + name, bytes);
    if (!read.ok) return Refused(installed + "/" + name + ": " + ReasonWords(read.reason));
    bool replaced = false;
    status = WriteReplacement(files, target, bytes, replaced);
    if (!status.ok()) return Refused(target + ": " + ReasonWords(status));
  }
  // The empty second field is the error: none.
  return {user, "", kSnapshotCommands.loadDefault, kSnapshotCommands.kind};
}

}  // namespace tharn
