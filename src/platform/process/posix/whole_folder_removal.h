// Removing a scratch folder whole: the played file's folder, with whatever
// the emulator wrote beside the file (a DOS game saves where DOSBox mounts
// it), in folders of its own too.
#pragma once

namespace tharn {

// Removes `folder` and everything in it. A link in it is removed as a name
// and never followed, and a folder in it is entered only when it is a real
// folder on the same file system, so nothing outside `folder` is touched.
// What cannot go stays. It allocates nothing and makes only calls that are
// safe in a child of a program with threads, so a watcher may call it.
void RemoveFolderWhole(const char* folder);

}  // namespace tharn
