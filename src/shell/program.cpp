#include "shell/program.h"

#include <utility>

#include "editor/cell_plan.h"
#include "editor/screen_start_up.h"
#include "machine/program_exit.h"
#include "shell/quit_question.h"
#include "shell/recovery_words.h"
#include "shell/window_title.h"
#include "wording/finding_words.h"
#include "wording/plan_refusal_words.h"

namespace tharn {

Program::Program(Host& host, FileService& files, TextSink& out, TextSink& err, ProgramOptions options)
    : host_(host),
      err_(err),
      options_(std::move(options)),
      machine_(host, files, out, err, *this, options_.heapBytes),
      screenshots_(machine_.graph, files, out, err, kEditorName),
      tiles_(machine_, screen_),
      history_(world_),
      editor_(machine_, screen_, world_, tiles_, editorState_, history_),
      worldFiles_(machine_, screen_, world_, editorState_, history_),
      watch_(host, files, worldFiles_, world_, history_, editor_),
      recovery_(files),
      shell_(machine_, screen_, world_, tiles_, editor_, worldFiles_) {
  screenshots_.startFolder = options_.screenshotStartFolder;
  editor_.playKey = this;
  shell_.playKey = this;
  worldFiles_.mapCells = this;
  editor_.reload = &watch_;
  shell_.reload = &watch_;
  worldFiles_.overwrite = &watch_;
  if (options_.stateFolder) recovery_.KeepIn(*options_.stateFolder);
  recovery_.clock = options_.clock;
}

// The title follows the world's file and its edits, and so does the
// recovery copy; the host hears whether leaving now would lose edits, and
// watches the file.
void Program::BeforeWait() {
  if (options_.handOver != nullptr) options_.handOver->AtWait();
  watch_.Follow();
  const bool unsaved = worldFiles_.Title().Unsaved();
  recovery_.Update(world_, worldFiles_.HeldStronghold(), unsaved, worldFiles_.SyncedPath());
  TellRecovery();
  host_.SetUnsaved(unsaved);
}

void Program::SettleRecovery(bool showTitle) {
  recovery_.Settle(world_, worldFiles_.HeldStronghold(), worldFiles_.Title().Unsaved(), worldFiles_.SyncedPath());
  TellRecovery(showTitle);
}

void Program::TellRecovery(bool showTitle) {
  for (const RecoveryNotice& notice : recovery_.TakeNotices())
    err_.Write(std::string(kEditorName) + ": " + RecoveryNoticeLine(notice) + "\n");
  if (!showTitle) return;
  std::string title = WindowTitle(worldFiles_.Title(), recovery_.Unkept()) + watch_.TitleNote();
  const std::string notice = options_.handOver != nullptr ? options_.handOver->Notice() : "";
  if (!notice.empty()) title += " - " + notice;
  // What the last key found or kept: the page's status line shows it too.
  const Finding* finding = editor_.ShownFinding();
  const std::string note = finding ? FindingLine(*finding) : editor_.RegionNote();
  if (!note.empty()) title += " - " + note;
  host_.SetNote(note);
  host_.SetTitle(title);
}

// A box closed unanswered keeps the edits, as "keep editing" does.
bool Program::MayClose() {
  if (!worldFiles_.Title().Unsaved()) return true;
  const ConfirmAnswer answer = host_.Confirm(kQuitQuestion);
  return answer != ConfirmAnswer::No && answer != ConfirmAnswer::Closed;
}

void Program::Screenshot() { screenshots_.Save(); }

void Program::Play() {
  if (options_.handOver != nullptr) options_.handOver->HandOver(worldFiles_);
}

void Program::StartUp() {
  StartUpScreen(machine_, screen_, tiles_);
  world_.InitWorldImage();
  world_.DataLoaded = false;
}

// However the run ends, the copy stays as the last wait left it, now on the
// disk, and the lock goes with the run, as it would with the process. A
// program that has ended has no edits left to lose.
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
  SettleRecovery(false);  // the window is gone
  recovery_.LetGo();
  host_.SetUnsaved(false);
  return code;
}

// Return restores, Esc discards; a question that cannot be asked, or a box
// closed unanswered, leaves the copy for the next start to ask again.
void Program::OfferRecovery() {
  const std::optional<RecoveryCopy> copy = recovery_.Open();
  TellRecovery();
  if (!copy) return;
  const Confirmation question{"Edits not saved", RecoveryQuestion(*copy), "Restore", "Discard", "Later"};
  switch (host_.Confirm(question)) {
    case ConfirmAnswer::Yes: worldFiles_.Restore(*copy); break;
    case ConfirmAnswer::No: recovery_.Discard(); break;
    case ConfirmAnswer::NotAsked:
    case ConfirmAnswer::Closed: recovery_.LetGo(); break;
  }
}

// On the editor's screen, open as E opens it; the first cell its keys could
// not make is named in the world the map carries. The plan's undo step goes
// with the load's new start.
std::optional<std::string> Program::MakeMapCells(const WantedCells& wanted) {
  const CellPlan plan = PlanTowards(world_, wanted.cells, wanted.areas);
  if (plan.cells.empty() && plan.moves.empty()) return std::nullopt;
  const auto carried = std::make_unique<WorldImage>(world_);
  editor_.OpenEditorScreen();
  const PlanReport report = RunCellPlan(editor_, plan);
  if (report.refused.empty()) return std::nullopt;
  return RefusedCellWords(*carried, report.refused.front());
}

}  // namespace tharn
