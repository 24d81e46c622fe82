#include "shell/world_files.h"

#include <optional>
#include <string>

#include "machine/text/code_page_437.h"
#include "world/formats/file_name_matching.h"
#include "world/formats/known_file_kinds.h"

namespace tharn {

namespace {

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// The first line of the failure screen: the step that failed and its file.
std::string FailureHeading(const ExchangeResult& failure) {
  const std::string file = Quoted(failure.path);
  switch (failure.step) {
    case ExchangeStep::Load: return "Cannot load " + file + ":";
    case ExchangeStep::ReadTemplate: return "Cannot read the template " + file + ":";
    case ExchangeStep::SavedUnconfirmed: return "Saved " + file + ", but the disk did not confirm it:";
    case ExchangeStep::Save:
    case ExchangeStep::TemplateItself:
    case ExchangeStep::Done: break;
  }
  return "Cannot save " + file + ":";
}

// A typed name may be typed again; a fixed one cannot.
std::string FailureReason(const ExchangeResult& failure, const WorldFileKind& kind) {
  if (failure.step != ExchangeStep::TemplateItself) return failure.reason;
  return kind.savePromptsName ? "That is the template itself: type another name." : "That is the template itself.";
}

}  // namespace

// Above the texts of every command's screen, with a row left clear between:
// the topmost of them, the save notice, stands at MaxY - 80.
// The lines are UTF-8, as the names in them are; the font draws code page 437,
// and a character it cannot draw shows as "?".
void WorldFiles::ShowFailure(const ExchangeResult& failure, const WorldFileKind& kind) {
  GraphDevice& graph = machine_.graph;
  graph.SetColor(15);
  graph.OutTextXY(5, screen_.MaxY - 160, Cp437OfUtf8(FailureHeading(failure)).substr(0, kScreenColumns));
  graph.OutTextXY(5, screen_.MaxY - 140, Cp437OfUtf8(FailureReason(failure, kind)).substr(0, kScreenColumns));
  graph.OutTextXY(5, screen_.MaxY - 120, "Press any key...");
  // A whole key: an extended key's scan code would otherwise reach the menu
  // as a command.
  if (machine_.keyboard.ReadKey() == 0) machine_.keyboard.ReadKey();
}

// The typed name is code page 437, as the keyboard typed it; from here on
// names are UTF-8, as the file service, the window's title and the command
// line take them, so this is the one place where the two meet.
std::string WorldFiles::FileNameOf(const std::string& typedName, const WorldFileKind& kind) {
  return Utf8OfCp437(typedName) + kind.extension;
}

void WorldFiles::LoadWorld(const WorldFileKind& kind) {
  machine_.graph.ClearDevice();
  machine_.graph.OutTextXY(5, screen_.MaxY - 40, kind.loadInstruction);
  const std::string typed = prompt_.PromptFileName(kind.extension);
  const std::string name = typed.empty() ? kind.loadDefault : FileNameOf(typed, kind);
  LoadNamed(kind, name);
}

void WorldFiles::LoadNamed(const WorldFileKind& kind, const std::string& name) {
  const ExchangeResult loaded = exchange_.Load(kind, name, world_);
  if (!loaded.ok()) return ShowFailure(loaded, kind);
  title_.Synced(loaded.path);
  syncedPath_ = loaded.path;
  // A carry belongs to the world it was picked up from; the new world stays as loaded.
  if (endCarry) endCarry();
  if (worldLoaded) worldLoaded();
}

void WorldFiles::LoadAtStart(const WorldFileKind& kind, const std::string& name) {
  machine_.graph.ClearDevice();
  LoadNamed(kind, name);
}

void WorldFiles::SaveWorld(const WorldFileKind& kind) {
  GraphDevice& graph = machine_.graph;
  graph.ClearDevice();
  graph.OutTextXY(5, screen_.MaxY - 80, kind.saveNotice);
  graph.OutTextXY(5, screen_.MaxY - 60, kind.saveInstruction);
  std::string name = kind.saveDefault;
  if (kind.savePromptsName) {
    const std::string typed = prompt_.PromptFileName(kind.extension);
    if (!typed.empty()) name = FileNameOf(typed, kind);
  } else {
    machine_.keyboard.ReadKey();
  }
  // A stronghold in hand is saved at the cell it came from, so no saved world
  // loses one; the image and the carry stay as they are.
  const std::optional<HeldCell> held = carriedStronghold ? carriedStronghold() : std::nullopt;
  const ExchangeResult saved = exchange_.Save(kind, kind.templateName, name, world_, held);
  if (!saved.ok()) return ShowFailure(saved, kind);
  title_.Synced(saved.path);
  syncedPath_ = saved.path;
}

// The file is loaded first, so that the title measures the edits against it;
// its kind is known by its name, as the command line's FILE is.
void WorldFiles::Restore(const RecoveryCopy& copy) {
  const std::string& name = copy.file;
  const KnownKind* known = KindOfName(name);
  const ExchangeResult loaded = exchange_.Load(known != nullptr ? *known->kind : kSnapshotFile, name, world_);
  if (loaded.ok()) title_.Synced(loaded.path);
  else title_.Differs(name);
  syncedPath_ = loaded.ok() ? loaded.path : name;
  copy.world.PutInto(world_);
  if (endCarry) endCarry();
  if (worldLoaded) worldLoaded();
}

}  // namespace tharn
