#include "shell/program.h"

#include <utility>

#include "editor/screen_start_up.h"
#include "machine/program_exit.h"
#include "shell/quit_question.h"

namespace tharn {

Program::Program(Host& host, FileService& files, std::ostream& out, std::ostream& err, ProgramOptions options)
    : host_(host),
      options_(std::move(options)),
      machine_(host, files, out, err, *this, options_.heapBytes),
      screenshots_(machine_.graph, files, out, err, kEditorName),
      tiles_(machine_, screen_),
      history_(world_),
      editor_(machine_, screen_, world_, tiles_, editorState_, history_),
      worldFiles_(machine_, screen_, world_, editorState_, history_),
      recovery_(files),
      shell_(machine_, screen_, world_, tiles_, editor_, worldFiles_),
      player_(world_, worldFiles_, err) {
  screenshots_.startFolder = options_.screenshotStartFolder;
  player_.settings = options_.play;
  player_.configPath = options_.playConfigPath;
  player_.pathVariable = options_.pathVariable;
  editor_.playKey = this;
  shell_.playKey = this;
  recovery_.KeepIn(options_.stateFolder);
  recovery_.clock = options_.clock;
}

// The title carries the line of an F5 that could not play, which takes no key.
void Program::BeforeWait() {
  player_.AtWait();
  const WorldTitle& title = worldFiles_.Title();
  const std::string& notice = player_.Notice();
  host_.SetTitle(notice.empty() ? title.Text() : title.Text() + " - " + notice);
  host_.SetUnsaved(title.Unsaved());
  recovery_.Update(world_, worldFiles_.HeldStronghold(), title.Unsaved(), worldFiles_.SyncedPath());
}

bool Program::MayClose() {
  return !worldFiles_.Title().Unsaved() || host_.Confirm(kQuitQuestion) != ConfirmAnswer::No;
}

void Program::Screenshot() { screenshots_.Save(); }

void Program::Play() {
  if (options_.handOver != nullptr) options_.handOver->HandOver(worldFiles_);
  else player_.Play();
}

void Program::StartUp() {
  StartUpScreen(machine_, screen_, tiles_);
  world_.InitWorldImage();
  world_.DataLoaded = false;
}

// However the run ends, the copy stays as the last wait left it, and the lock
// goes with the run, as it would with the process. A program that has ended
// has no edits left to lose.
int Program::Run() {
  int code = 0;
  try {
    StartUp();
    // The FILE of the command line first: a recovery copy restored after it
    // is the world the user chose to keep.
    if (options_.startKind != nullptr) worldFiles_.LoadAtStart(*options_.startKind, options_.startFile);
    OfferRecovery();
    shell_.MainMenu();
    machine_.graph.CloseGraph();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  recovery_.LetGo();
  host_.SetUnsaved(false);
  return code;
}

// Return restores, Esc discards; a question that cannot be asked leaves the
// copy for a start that can ask it.
void Program::OfferRecovery() {
  const std::optional<RecoveryCopy> copy = recovery_.Open();
  if (!copy) return;
  const Confirmation question{"Edits not saved", RecoveryQuestion(*copy), "Restore", "Discard"};
  switch (host_.Confirm(question)) {
    case ConfirmAnswer::Yes: worldFiles_.Restore(*copy); break;
    case ConfirmAnswer::No: recovery_.Discard(); break;
    case ConfirmAnswer::NotAsked: recovery_.LetGo(); break;
  }
}

}  // namespace tharn
