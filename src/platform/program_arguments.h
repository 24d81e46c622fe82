// The command line's arguments and the console, in UTF-8, the encoding the
// program's names are in.
#pragma once

#include <string>
#include <vector>

namespace tharn {

// The arguments after the program's name. On Windows they come from the
// UTF-16 command line, since the narrow `argv` there is in the ANSI code
// page, which cannot hold every name; elsewhere `argv` is taken as it is.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// On Windows a console shows the program's UTF-8 output as UTF-8 (output into
// a file or a pipe is bytes either way); nothing to do elsewhere.
void ShowUtf8InTheConsole();

}  // namespace tharn
