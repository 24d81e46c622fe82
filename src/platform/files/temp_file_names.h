// The names of the temp files a replacement writes before it takes its
// file's name: ".tharnwold-PID-SERIAL.tmp". They carry the process id, so
// that a later replacement can tell what a killed process left behind.
#pragma once

#include <string>

namespace tharn {

std::string TempFileName(long pid, unsigned serial);

// Whether `name` is exactly such a name, and of which process.
bool IsTempFileName(const std::string& name, long& pid);

}  // namespace tharn
