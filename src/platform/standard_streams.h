// Standard output and error as the program writes them.
#pragma once

namespace tharn {

// The program writes its own line ends ("\r\n" in a run-time error report,
// "\n" elsewhere) and, on the command line, whole files: on Windows the C
// library would put a CR before every LF unless the streams are binary.
// Nothing to do elsewhere.
void KeepStandardStreamsBinary();

}  // namespace tharn
