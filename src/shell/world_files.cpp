#include "shell/world_files.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "text/code_page_437.h"
#include "wording/reason_words.h"
#include "world/formats/file_name_matching.h"
#include "world/formats/world_file_kinds.h"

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
std::string FailureReason(const ExchangeResult& failure, bool typed) {
  if (failure.step != ExchangeStep::TemplateItself) return ReasonWords(failure.reason);
  return typed ? "That is the template itself: type another name." : "That is the template itself.";
}

// The most rows a reason takes on the failure screen.
constexpr std::size_t kReasonRows = 5;

// `text` in rows of the screen's columns, broken at its spaces (a word
// longer than a row is cut), at most kReasonRows of them.
std::vector<std::string> ScreenRows(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (rows.size() < kReasonRows) {
    if (text.size() - start <= kScreenColumns) {
      rows.push_back(text.substr(start));
      break;
    }
    std::size_t end = text.rfind(' ', start + kScreenColumns);
    if (end == std::string::npos || end <= start) end = start + kScreenColumns;
    rows.push_back(text.substr(start, end - start));
    start = text[end] == ' ' ? end + 1 : end;
  }
  return rows;
}

}  // namespace

// Above the texts of every command's screen, with a row left clear between:
// the topmost of them, the save notice, stands at MaxY - 80. A reason too
// long for a row (a map's cell the editor could not make) goes on in the
// rows below, the wait after it.
// The lines are UTF-8, as the names in them are; the font draws code page 437,
// and a character it cannot draw shows as "?".
void WorldFiles::ShowFailure(const ExchangeResult& failure, bool typed) {
  GraphDevice& graph = machine_.graph;
  graph.SetColor(15);
  graph.OutTextXY(5, screen_.MaxY - 160, Cp437OfUtf8(FailureHeading(failure)).substr(0, kScreenColumns));
  int y = screen_.MaxY - 140;
  for (const std::string& row : ScreenRows(Cp437OfUtf8(FailureReason(failure, typed)))) {
    graph.OutTextXY(5, y, row);
    y += 20;
  }
  graph.OutTextXY(5, y, "Press any key...");
  // A whole key: an extended key's scan code would otherwise reach the menu
  // as a command.
  if (machine_.keyboard.ReadKey() == 0) machine_.keyboard.ReadKey();
}

// The typed name is code page 437, as the keyboard typed it; from here on
// names are UTF-8, as the file service, the window's title and the command
// line take them, so this is the one place where the two meet.
std::string WorldFiles::FileNameOf(const std::string& typedName, const FileCommands& commands) {
  return Utf8OfCp437(typedName) + commands.typedExtension;
}

void WorldFiles::LoadWorld(const FileCommands& commands) {
  machine_.graph.ClearDevice();
  machine_.graph.OutTextXY(5, screen_.MaxY - 40, commands.loadInstruction);
  const std::string typed = prompt_.PromptFileName(commands.typedExtension);
  const std::string name = typed.empty() ? commands.loadDefault : FileNameOf(typed, commands);
  LoadNamed(*commands.kind, name);
}

void WorldFiles::LoadNamed(const WorldFileKind& kind, const std::string& name) {
  std::vector<std::uint8_t> bytes;
  const ExchangeResult loaded = LoadWorldOf(kind, name, bytes);
  if (!loaded.ok()) return ShowFailure(loaded, false);
  Synced(loaded.path, kind, std::move(bytes));
  loadedKind_ = &kind;
  loadedPath_ = loaded.path;
  NewStart();
}

// A map's world goes in as any load's, and the editor's keys make its cells
// on it, a new start: no carry or undo step of the world before reaches it.
// Before, the world is kept whole, to be put back when they cannot.
ExchangeResult WorldFiles::LoadWorldOf(const WorldFileKind& kind, const std::string& name,
                                       std::vector<std::uint8_t>& bytes) {
  if (!IsMapKind(kind)) return exchange_.Load(kind, name, world_, nullptr, nullptr, &bytes);
  const auto before = std::make_unique<WorldImage>(world_);
  MapLoad map;
  ExchangeResult loaded = exchange_.Load(kind, name, world_, nullptr, &map, &bytes);
  if (!loaded.ok()) return loaded;
  NewStart();
  std::optional<std::string> refused = "The editor cannot make a map's cells here.";
  if (mapCells != nullptr) refused = mapCells->MakeMapCells(map.wanted);
  // The editor's screen, on which the keys ran, gives way to what follows.
  machine_.graph.ClearDevice();
  if (!refused) return loaded;
  world_ = *before;
  NewStart();
  return {ExchangeStep::Load, loaded.path, {.fault = Fault::MapCellsRefused, .words = *refused}};
}

void WorldFiles::Synced(const std::string& path, const WorldFileKind& kind, std::vector<std::uint8_t> bytes) {
  title_.Synced(path);
  syncedPath_ = path;
  syncedKind_ = &kind;
  syncedBytes_ = std::move(bytes);
  ++syncs_;
}

void WorldFiles::Resynced(std::vector<std::uint8_t> bytes) {
  title_.Synced(syncedPath_);
  syncedBytes_ = std::move(bytes);
  ++syncs_;
}

// A carry belongs to the world it was picked up from, and so does a mark;
// the new world stays as loaded. Its edits are undone by loading it again.
// The clipboard stays, for a paste into the new world.
void WorldFiles::NewStart() {
  editorState_.Carrying = false;
  editorState_.Mark.reset();
  history_.Clear();
}

std::optional<HeldCell> WorldFiles::HeldStronghold() const {
  if (!editorState_.Carrying) return std::nullopt;
  return HeldCell{CellIndex(editorState_.OriginX, editorState_.OriginY), editorState_.CarriedCell};
}

void WorldFiles::LoadAtStart(const WorldFileKind& kind, const std::string& name) {
  machine_.graph.ClearDevice();
  LoadNamed(kind, name);
}

void WorldFiles::SaveWorld(const FileCommands& commands) {
  GraphDevice& graph = machine_.graph;
  graph.ClearDevice();
  graph.OutTextXY(5, screen_.MaxY - 80, commands.saveNotice);
  graph.OutTextXY(5, screen_.MaxY - 60, commands.saveInstruction);
  std::string name = commands.saveDefault;
  if (commands.savePromptsName) {
    const std::string typed = prompt_.PromptFileName(commands.typedExtension);
    if (!typed.empty()) name = FileNameOf(typed, commands);
  } else {
    machine_.keyboard.ReadKey();
  }
  if (overwrite != nullptr && !overwrite->MaySaveOver(name, *commands.kind)) return;
  // A stronghold in hand is saved at the cell it came from, so no saved world
  // loses one; the image and the carry stay as they are.
  std::vector<std::uint8_t> bytes;
  const ExchangeResult saved = SaveCopy(*commands.kind, name, &bytes);
  if (!saved.ok()) return ShowFailure(saved, commands.savePromptsName);
  Synced(saved.path, *commands.kind, std::move(bytes));
}

// No screen of its own, as the save of a kind without a prompt: the menu
// comes back at once, the title naming the map, unless the failure screen
// says why not.
void WorldFiles::WriteBackToMap() {
  if (loadedKind_ == nullptr || !IsMapKind(*loadedKind_)) return;
  if (overwrite != nullptr && !overwrite->MaySaveOver(loadedPath_, *loadedKind_)) return;
  std::vector<std::uint8_t> bytes;
  const ExchangeResult written = exchange_.UpdateMap(*loadedKind_, loadedPath_, world_, HeldStronghold(), &bytes);
  if (!written.ok()) {
    machine_.graph.ClearDevice();
    return ShowFailure(written, false);
  }
  Synced(written.path, *loadedKind_, std::move(bytes));
}

ExchangeResult WorldFiles::SaveCopy(const WorldFileKind& kind, const std::string& name,
                                    std::vector<std::uint8_t>* bytes) {
  return exchange_.Save(kind, kind.templateName, name, world_, HeldStronghold(), bytes);
}

// A copy's name is the program's own, never typed.
std::string FailureLine(const ExchangeResult& failure) {
  return FailureHeading(failure) + " " + FailureReason(failure, false);
}

// The file is loaded first, so that the title measures the edits against it;
// its kind is known by its name, as the command line's FILE is.
void WorldFiles::Restore(const RecoveryCopy& copy) {
  const std::string& name = copy.file;
  const WorldFileKind* kind = KindOfName(name);
  loadedKind_ = kind != nullptr ? kind : &kSnapshotFile;
  std::vector<std::uint8_t> bytes;
  const ExchangeResult loaded = LoadWorldOf(*loadedKind_, name, bytes);
  loadedPath_ = loaded.ok() ? loaded.path : name;
  Synced(loadedPath_, *loadedKind_, loaded.ok() ? std::move(bytes) : std::vector<std::uint8_t>{});
  if (!loaded.ok()) title_.Differs(name);
  copy.world.PutInto(world_);
  NewStart();
}

}  // namespace tharn
