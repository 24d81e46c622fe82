// The editor on the real machine: an SDL window and the files of the folder
// the command line names (the current folder without one), the folder of its
// FILE, or the user's copy of the demo world.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drawing/program_icon.h"
#include "emulators/emulator_commands.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/command_arguments.h"
#include "platform/files/data_folders.h"
#include "platform/files/native_file_service.h"
#include "platform/process_preparation.h"
#include "platform/user_folders.h"
#include "platform/watch/file_watch.h"
#include "shell/demo_folder.h"
#include "shell/editor_options.h"
#include "shell/play.h"
#include "shell/program.h"
#include "wording/reason_words.h"

int main(int argc, char** argv) {
  tharn::PrepareProcess();
  tharn::NativeFileService here;
  tharn::EditorOptions line = tharn::ParseEditorOptions(tharn::ArgumentsOf(argc, argv), here);
  if (line.action != tharn::EditorOptions::Action::Run) return tharn::AnswerEditorOptions(line, std::cout, std::cerr);
  if (line.demo) {
    const tharn::DemoFolder demo = tharn::PrepareDemoFolder(here, tharn::ExecutableFolder(), tharn::UserDataFolder(tharn::ProcessEnvironment));
    if (!demo.error.empty()) {
      std::cerr << demo.error << '\n';
      return 2;
    }
    line.folder = demo.folder;
    line.file = demo.file;
    line.fileKind = demo.fileKind;
  }

  // The world's file is watched in the folder the files are taken in.
  const std::unique_ptr<tharn::FileWatch> watch = tharn::MakeNativeFileWatch(line.folder);
  tharn::SdlHost host({line.fullScreen, line.scale, line.wholeFactors, tharn::kEditorName, tharn::DrawProgramIcon(), tharn::kProgramIconSize,
                       tharn::CacheFolder(tharn::ProcessEnvironment)},
                      watch.get());
  tharn::NativeFileService files(line.folder);
  // F5's emulators: the command line's, else the configuration file's.
  const std::string configPath = tharn::PlayConfigPath(tharn::ProcessEnvironment);
  tharn::FileStatus configTrouble;
  tharn::PlaySettings play = tharn::LoadPlaySettings(here, configPath, configTrouble);
  if (!configTrouble.ok())
    std::cerr << tharn::kEditorName << ": " << configPath << ": " << tharn::UnusedConfigWords(configTrouble) << '\n';
  if (!line.playSnapshot.empty()) play.snapshotCommand = line.playSnapshot;
  if (!line.playExecutable.empty()) play.executableCommand = line.playExecutable;
  tharn::StdioTextSink out(stdout), err(stderr);
  tharn::Player player(err, std::move(play), configPath, tharn::ProcessEnvironment("PATH").value_or(""));
  tharn::ProgramOptions options{.stateFolder = tharn::StateFolder(tharn::ProcessEnvironment),
                                .startKind = line.fileKind,
                                .startFile = line.file,
                                .screenshotStartFolder = here.CurrentFolder(),
                                .handOver = &player};
  // On the heap: its screen pages are more than a megabyte, the whole of
  // Windows' default stack.
  const auto program = std::make_unique<tharn::Program>(host, files, out, err, std::move(options));
  return program->Run();
}
