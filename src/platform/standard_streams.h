// Standard output and error as the program writes them.
#pragma once

namespace tharn {

// The program writes its own line ends ("\r\n" in a run-time error report,
// "\n" elsewhere) and, on the command line, whole files: on Windows the C
// library would put a CR before every LF unless the streams are binary.
// Nothing to do elsewhere.
void KeepStandardStreamsBinary();

// A Windows window program starts without a console, so what it writes would
// go nowhere: it takes the console of the program that started it (a command
// prompt), for the streams that are not redirected elsewhere. A console
// program has its console already. Call it before anything is written and
// before KeepStandardStreamsBinary. Nothing to do elsewhere.
void AttachToStartingConsole();

}  // namespace tharn
