// The program's own folder, where what is installed beside it lies. A full
// path; "" when the system does not tell.
#pragma once

#include <string>

namespace tharn {

// The folder of the running executable, whatever the prefix it was installed in.
std::string ExecutableFolder();

}  // namespace tharn
