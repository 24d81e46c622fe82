// What a program sets for its whole process before it does anything else.
// Only the mains (app/ and the tools that write files) call it: the settings
// are the process's, and a test that makes a service or a program object
// leaves the process's signals and streams as they were.
#pragma once

namespace tharn {

// - On POSIX systems SIGXFSZ is ignored: a write past the file size limit
//   then fails (EFBIG), and the file service reports it, instead of the
//   signal ending the program with the file half written. A watcher of a
//   started program is collected as soon as it ends (process/process.h).
// - On Windows a window program takes the console of the program that
//   started it, for the standard streams that are not redirected, so that
//   its help and errors reach a command prompt.
// - On Windows standard output and error become binary: the program writes
//   its own line ends ("\r\n" in a run-time error report, "\n" elsewhere)
//   and, on the command line, whole files, where the C library would put a
//   CR before every LF. A console shows the program's output, which is
//   UTF-8 as its names are, as UTF-8.
void PrepareProcess();

}  // namespace tharn
