#include "shell/play.h"

#include "wording/reason_words.h"

namespace tharn {

namespace {

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// A failed save of the played file, in one line.
std::string SaveFailure(const ExchangeResult& failure) {
  if (failure.step == ExchangeStep::ReadTemplate)
    return "Cannot play: the template " + Quoted(failure.path) + " cannot be read: " + ReasonWords(failure.reason);
  return "Cannot play: the file to play cannot be written: " + ReasonWords(failure.reason);
}

}  // namespace

void Player::Refuse(std::string line) {
  notice_ = std::move(line);
  err_.Write("tharnwold-edit: " + notice_ + "\n");
}

// The emulator is found before anything is written, so a missing one costs
// no file.
void Player::HandOver(WorldFiles& files) {
  launcher_.Reap();
  if (!files.WorldLoaded()) return Refuse("F5 plays the world in memory: load one first.");
  const WorldFileKind& kind = files.KindToPlay();
  const PlayedKind played = PlayedKindOf(kind);
  const std::string& configured = settings_.CommandFor(played);

  // Played files that a crash left behind go first: here rather than at
  // start, where looking through the temporary folder would keep the
  // window waiting.
  RemoveLeftPrivateFolders(kPlayFolderPrefix);
  std::string reason;
  const std::string folder = MakePrivateFolder(kPlayFolderPrefix, reason);
  if (folder.empty()) return Refuse("Cannot play: no temporary folder can be made: " + reason + ".");
  // The played file has the template's name, which the emulators show.
  const std::string file = folder + "/" + kind.templateName;
  const EmulatorCommand command = EmulatorFor(played, configured, file, pathVariable_, configPath_);
  if (command.words.empty()) {
    RemovePrivateFolder(folder);
    return Refuse(command.missing);
  }
  // As S and C save it: a stronghold in hand at the cell it came from.
  const ExchangeResult saved = files.SaveCopy(kind, file);
  if (!saved.ok()) {
    RemovePrivateFolder(folder);
    return Refuse(SaveFailure(saved));
  }
  const ProcessStart started = launcher_.StartWithoutWaiting(command.words, folder);
  if (!started.ok) {
    RemovePrivateFolder(folder);
    return Refuse("Cannot start " + command.words[0] + ": " + started.reason + ".");
  }
  notice_.clear();
}

}  // namespace tharn
