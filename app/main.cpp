// The editor on the real machine: an SDL window and the files of the folder
// the command line names (the current folder without one).
#include <iostream>
#include <string>
#include <vector>

#include "platform/files/native_file_service.h"
#include "platform/sdl/sdl_host.h"
#include "platform/process_preparation.h"
#include "platform/command_arguments.h"
#include "platform/state_folder.h"
#include "shell/editor_options.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  tharn::PrepareProcess();
  tharn::NativeFileService here;
  const tharn::EditorOptions line = tharn::ParseEditorOptions(tharn::ArgumentsOf(argc, argv), here);
  if (line.action != tharn::EditorOptions::Action::Run) return tharn::AnswerEditorOptions(line, std::cout, std::cerr);

  tharn::SdlHost host({line.fullScreen, line.scale, tharn::kEditorName});
  tharn::NativeFileService files(line.folder);
  tharn::Program program(host, files, std::cout, std::cerr);
  program.KeepRecoveryCopiesIn(tharn::StateFolder(tharn::ProcessEnvironment));
  return program.Run();
}
