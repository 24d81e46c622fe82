#include "shell/world_watch.h"

#include <algorithm>

#include "editor/cell_plan.h"
#include "wording/plan_refusal_words.h"
#include "wording/reason_words.h"
#include "world/formats/file_name_matching.h"

namespace tharn {

namespace {

constexpr const char* kBoxTitle = "Changed on disk";

bool IsNotFound(const Reason& reason) {
  return reason.fault == Fault::NotFoundInFolder ||
         (reason.fault == Fault::File && reason.status.kind() == FileStatus::Kind::NotFound);
}

// The cells whose map or area byte differs between `a` and `b`, in order.
std::vector<int> ChangedCells(const WorldBytes& a, const WorldBytes& b) {
  std::vector<int> cells;
  for (int cell = 1; cell <= kMapCells; ++cell)
    if (a.bytes[WorldBytes::MapByteAt(cell)] != b.bytes[WorldBytes::MapByteAt(cell)] ||
        a.bytes[kWorldAreasAt + cell - 1] != b.bytes[kWorldAreasAt + cell - 1])
      cells.push_back(cell);
  return cells;
}

std::string ReloadText(const std::string& fileName) {
  return fileName + " changed on disk. Load it? Your edits can be undone.";
}

std::string OverwriteText(const std::string& fileName) {
  return fileName + " changed on disk since the editor last read or wrote it. Save over it?";
}

}  // namespace

void WorldWatch::Follow() {
  if (worldFiles_.Syncs() == followedSyncs_) return;
  followedSyncs_ = worldFiles_.Syncs();
  pending_.reset();
  settled_.reset();
  note_ = Note::None;
  if (worldFiles_.SyncedPath() == watched_) return;
  watched_ = worldFiles_.SyncedPath();
  host_.WatchFile(watched_);
}

// Read whole, as a load reads it, and judged as a load judges it: a file
// still being written is refused here like any other it cannot load, and
// the next change tries again.
void WorldWatch::Noticed() {
  Follow();
  if (watched_.empty() || worldFiles_.SyncedKind() == nullptr) return;
  const WorldFileKind& kind = *worldFiles_.SyncedKind();
  std::vector<std::uint8_t> bytes;
  MapLoad map;
  const ExchangeResult loaded = exchange_.Load(kind, watched_, scratch_, nullptr, &map, &bytes);
  if (!loaded.ok()) {
    pending_.reset();
    note_ = IsNotFound(loaded.reason) ? Note::Deleted : Note::Unloadable;
    unloadable_ = loaded.reason;
    return;
  }
  if (bytes == worldFiles_.SyncedBytes()) {  // the editor's own, or put back as it was
    pending_.reset();
    note_ = Note::None;
    return;
  }
  if (settled_ && bytes == settled_->file) {
    note_ = settled_->note;
    unloadable_ = settled_->why;
    return;
  }
  pending_.reset();
  Change change{std::move(bytes), {}};
  change.world.Take(scratch_);
  if (IsMapKind(kind)) change.wanted = std::move(map.wanted);
  if (!change.wanted && change.world.Matches(world_)) return TakeAsSynced(std::move(change.file));
  pending_ = std::move(change);
  note_ = Note::None;
}

void WorldWatch::Settle(std::vector<std::uint8_t> file, Note note) {
  note_ = note;
  settled_ = Settled{std::move(file), note, unloadable_};
}

// Nothing to load: the file holds the world in memory now.
void WorldWatch::TakeAsSynced(std::vector<std::uint8_t> file) {
  worldFiles_.Resynced(std::move(file));
  followedSyncs_ = worldFiles_.Syncs();
  note_ = Note::None;
}

// An action under way (a carried stronghold, a stroke of the pointer) holds
// a step group: the question waits for its end, so as not to cut it in two.
bool WorldWatch::OfferReload(std::vector<int>& changedCells, bool editorOpen) {
  if (!pending_ || history_.Grouping()) return false;
  Change change = std::move(*pending_);
  pending_.reset();
  changedCells.clear();
  if (change.wanted && !MakeMapWorld(change, editorOpen)) {
    Settle(std::move(change.file), Note::Unloadable);
    return true;
  }
  if (change.world.Matches(world_)) {
    TakeAsSynced(std::move(change.file));
    return true;
  }
  const Confirmation question{kBoxTitle, ReloadText(worldFiles_.Title().FileName()), "Load", "Keep"};
  if (host_.Confirm(question) != ConfirmAnswer::Yes) {
    Settle(std::move(change.file), Note::KeptOut);
    return true;
  }
  WorldBytes before;
  before.Take(world_);
  {
    const WorldHistory::StepGroup step(history_);
    change.world.PutInto(world_);
  }
  changedCells = ChangedCells(before, change.world);
  TakeAsSynced(std::move(change.file));
  return true;
}

// On the editor's screen, open or opened for the keys; the history takes no
// step of a world tried and put back.
bool WorldWatch::MakeMapWorld(Change& change, bool editorOpen) {
  WorldBytes before, carried;
  before.Take(world_);
  carried = change.world;
  PlanReport report;
  {
    const WorldHistory::StepGroup trial(history_);
    change.world.PutInto(world_);
    if (!editorOpen) editor_.OpenEditorScreen();
    report = RunCellPlan(editor_, PlanTowards(world_, change.wanted->cells, change.wanted->areas));
    change.world.Take(world_);
    before.PutInto(world_);
  }
  change.wanted.reset();
  // What the keys drew goes, in the editor: each cell they or the carried
  // world touched is drawn as it is.
  if (editorOpen) {
    std::vector<int> cells = ChangedCells(before, change.world);
    for (int cell : ChangedCells(before, carried))
      if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    editor_.RedrawCells(cells);
  }
  if (report.refused.empty()) return true;
  WorldImage carriedWorld;
  carried.PutInto(carriedWorld);
  note_ = Note::Unloadable;
  unloadable_ = {.fault = Fault::MapCellsRefused, .words = RefusedCellWords(carriedWorld, report.refused.front())};
  return false;
}

// Only a change the watch has seen is looked for, so a save costs no more
// than it did while the file stays as the editor left it.
bool WorldWatch::MaySaveOver(const std::string& name, const WorldFileKind& kind) {
  Follow();
  const std::string& known = worldFiles_.SyncedPath();
  if (known.empty() || (!pending_ && note_ == Note::None)) return true;
  std::string path;
  bool exists = false;
  if (!FindFileToWrite(files_, name, path, exists).ok() || !exists) return true;
  FileIdentity output, file, original;
  if (!files_.Identify(path, output).ok() || !files_.Identify(known, file).ok() || !(output == file)) return true;
  // The template itself: the save refuses it, and nothing is written over.
  // (A map has none: W writes over the map itself.)
  if (kind.templateName != nullptr && files_.Identify(kind.templateName, original).ok() && output == original)
    return true;
  std::vector<std::uint8_t> bytes;
  if (!exchange_.ReadFile(path, bytes).ok || bytes == worldFiles_.SyncedBytes()) return true;
  const Confirmation question{kBoxTitle, OverwriteText(BareFileName(path)), "Save over it", "Cancel"};
  const ConfirmAnswer answer = host_.Confirm(question);
  return answer == ConfirmAnswer::Yes || answer == ConfirmAnswer::NotAsked;
}

std::string WorldWatch::TitleNote() const {
  switch (note_) {
    case Note::None: break;
    case Note::Deleted: return " - deleted from the disk";
    case Note::Unloadable: return " - changed on the disk, not loaded: " + ReasonWords(unloadable_);
    case Note::KeptOut: return " - changed on the disk, not loaded";
  }
  return "";
}

}  // namespace tharn
