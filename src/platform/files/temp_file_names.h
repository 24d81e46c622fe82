// The temp files a replacement writes before it takes its file's name:
// ".tharnwold-PID-SERIAL.tmp". The process id and the serial keep the names
// of writers in one folder apart; they prove nothing about who is writing.
//
// A temp file found in a folder was left by a replacement that was killed, or
// is being written right now by another process: in another PID namespace
// (two containers sharing a volume both run as PID 1), on another machine
// sharing the folder, or even under this process's own id. So a writer holds
// an advisory lock on its temp file from its creation until its rename, and a
// temp file may be removed only when its lock can be taken AND it was last
// written more than a minute ago. The age covers the moment between a
// file's creation and its writer's lock, and file systems whose locks are
// not shared by every machine that writes there.
#pragma once

#include <cstdint>
#include <string>

namespace tharn {

std::string TempFileName(long pid, unsigned serial);

// Whether `name` is exactly such a name, and of which process.
bool IsTempFileName(const std::string& name, long& pid);

// How long a temp file must have gone unwritten before it may be removed.
inline constexpr std::int64_t kStaleTempFileSeconds = 60;

// Whether a temp file of ours may be removed: `locked` tells whether its lock
// could be taken (nobody holds it), `secondsUnwritten` how long ago it was
// last written.
bool MayRemoveTempFile(bool locked, std::int64_t secondsUnwritten);

}  // namespace tharn
