// Starting other programs: the emulators that play a world. A program is
// started from a list of words, never through a shell. The editor starts one
// without waiting and goes on; a watcher of ours waits for it and then removes
// the private folder that holds the file it was given. The command line
// starts one and waits for its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tharn {

// How a start went: `reason` says why it failed, in a few words.
struct ProcessStart {
  bool ok = false;
  std::string reason;
};

// The words of `line` as a POSIX shell splits it, with no expansion: spaces
// and tabs part words, single quotes keep everything up to the next, double
// quotes keep everything but a backslash before ", \, $ or `, and a
// backslash outside quotes keeps the character after it. False, with the
// reason, for a quote left open or a backslash at the end.
bool SplitCommandWords(const std::string& line, std::vector<std::string>& words, std::string& reason);

// The program `name` as a path that can be started: a name with a folder in
// it as it is, when it exists; otherwise the first folder of the PATH
// variable (`pathVariable`) that holds it (on Windows also with ".exe").
// Empty when there is none.
std::string FindProgram(const std::string& name, const std::string& pathVariable);
// True when `path` names a file that is there.
bool FileIsThere(const std::string& path);

// A folder that only this user can enter (mode 0700), made under the
// system's folder for temporary files, its name starting with `prefix`.
// Empty, with the reason, when it cannot be made.
std::string MakePrivateFolder(const std::string& prefix, std::string& reason);
// Removes a folder of MakePrivateFolder with the files in it.
void RemovePrivateFolder(const std::string& folder);
// Removes the folders of `prefix` that no watcher of ours looks after any
// more (left behind when a watcher ended before its program, as in a crash),
// with the files in them. Folders of other users are left alone.
void RemoveLeftPrivateFolders(const std::string& prefix);

// From now on a watcher of ours (a started program's, below) is collected
// the moment it ends, not at the program's next wait: on POSIX systems a
// SIGCHLD handler that collects those watchers and no other process. For
// the mains (process_preparation.h): the handler is the process's.
void ReapWatchersAsTheyEnd();

class ProcessLauncher {
 public:
  ProcessLauncher() = default;
  ProcessLauncher(const ProcessLauncher&) = delete;
  ProcessLauncher& operator=(const ProcessLauncher&) = delete;
  ~ProcessLauncher();

  // Starts `words` (the first the program, as FindProgram gives it) and
  // returns at once. When the program has ended, `folder`, a folder of
  // MakePrivateFolder, is removed with the files in it.
  ProcessStart StartWithoutWaiting(const std::vector<std::string>& words, const std::string& folder);
  // Collects the watchers that have ended; called at the program's waits.
  // It never waits itself.
  void Reap();
  // How many started programs have not been collected yet.
  std::size_t Running() const;

 private:
  // A started program that has not been seen to end: on POSIX its
  // watcher's process id, on Windows its own handle, and its folder.
  struct Watched {
    std::intptr_t process;
    std::string folder;
  };
  std::vector<Watched> watched_;
};

// Starts `words` and waits for the program's end: its exit status, or -1
// with the reason when it could not be started (or ended by a signal:
// 128 + the signal, as shells give it). With `errors`, what the program
// writes to its standard error is kept apart from ours and given there (its
// last kErrorsKept bytes), for the caller to show when the program failed:
// an emulator's sound system talks there even when all goes well.
int RunAndWait(const std::vector<std::string>& words, std::string& reason, std::string* errors = nullptr);
inline constexpr std::size_t kErrorsKept = 64 * 1024;

}  // namespace tharn
