// Xlib reads the Compose table of the user's locale, half a megabyte of
// text, each time a program opens its input method, as SDL does when its
// video starts: on X11 that is a third of the editor's start-up. Xlib keeps
// what it made of the table in a cache folder, but only in one it is told of
// (XCOMPOSECACHE) or finds at ~/.compose-cache, which few desktops set up.
// The editor tells it of a folder of its own while SDL's video starts,
// unless the user has chosen otherwise, and no longer: the programs it
// starts (F5's emulators) get the environment they would have had.
#pragma once

#include <string>

namespace tharn {

// What decides whether the editor offers Xlib a cache folder.
struct ComposeCacheFacts {
  bool userChoseCache = false;   // XCOMPOSECACHE is set
  bool ordinaryUser = false;     // not root, not set-user-ID: Xlib caches for no other
  bool homeCacheExists = false;  // ~/.compose-cache, which Xlib uses by itself
  std::string folder;            // the editor's own; empty when the environment names none

  // This process's, with `programCacheFolder`/x11-compose for the folder.
  static ComposeCacheFacts OfThisProcess(const std::string& programCacheFolder);
};

// The folder to offer, or empty for none.
std::string ComposeCacheFolderFor(const ComposeCacheFacts& facts);

// For its lifetime, XCOMPOSECACHE names the folder of `facts` (made, for
// the user alone, if it is not there) when it is one to offer and Xlib
// would take it; afterwards the variable is unset again. Outside X11
// systems it does nothing.
class ComposeCacheOffer {
 public:
  explicit ComposeCacheOffer(const ComposeCacheFacts& facts);
  ComposeCacheOffer(const ComposeCacheOffer&) = delete;
  ComposeCacheOffer& operator=(const ComposeCacheOffer&) = delete;
  ~ComposeCacheOffer();

  // The folder offered, or empty.
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace tharn
