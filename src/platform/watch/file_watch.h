// The system's word that a file may have changed: written in place, replaced
// by another file renamed over it (as editors, Tiled and our own saves do),
// or removed. The file's folder is watched, not the file: a file replaced by
// a rename is no longer the one that was watched. Only what happens to the
// watched name is reported, and only once the folder has been quiet for a
// moment, so that a save made of several writes is reported once.
//
// A host's wait for events includes the watch by waiting in AwaitChange on a
// thread of its own, which sleeps in the system until there is something to
// report: a program that waits while nothing changes is not woken at all.
#pragma once

#include <memory>
#include <string>

namespace tharn {

class FileWatch {
 public:
  // How long the folder must be quiet after a change before it is reported.
  static constexpr int kQuietMs = 100;

  virtual ~FileWatch() = default;

  // From here on the file at `path` is the one watched, in place of any
  // before; empty: none. Relative paths lie in the working folder the watch
  // was made for, as the file service takes them. A folder that cannot be
  // watched (it is not there) reports nothing. Called on any thread.
  virtual void Watch(const std::string& path) = 0;
  // Waits until something has happened to the watched file and the folder
  // has been quiet since for kQuietMs, and then returns true; or until
  // Interrupt, and then returns false. One thread at a time calls it.
  virtual bool AwaitChange() = 0;
  // Ends the AwaitChange under way with false, or the next one when none
  // is. Called on any thread.
  virtual void Interrupt() = 0;
};

// The watch of the system the program is built for, relative paths taken in
// `workingFolder` (empty: the process's current folder); null where the
// system has none, or it could not be set up.
std::unique_ptr<FileWatch> MakeNativeFileWatch(const std::string& workingFolder);

}  // namespace tharn
