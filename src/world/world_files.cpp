#include "world/world_files.h"

#include <optional>

namespace tharn {

// Above the texts of every command's screen, with a row left clear between:
// the topmost of them, the save notice, stands at MaxY - 80.
void WorldFiles::ShowFailure(const ExchangeResult& failure) {
  GraphDevice& graph = platform_.graph;
  graph.SetColor(15);
  graph.OutTextXY(5, globals_.MaxY - 160, failure.heading.substr(0, kScreenColumns));
  graph.OutTextXY(5, globals_.MaxY - 140, failure.reason.substr(0, kScreenColumns));
  graph.OutTextXY(5, globals_.MaxY - 120, "Press any key...");
  // A whole key: an extended key's scan code would otherwise reach the menu
  // as a command.
  if (platform_.keyboard.ReadKey() == 0) platform_.keyboard.ReadKey();
}

void WorldFiles::LoadWorld(const WorldFileKind& kind) {
  platform_.graph.ClearDevice();
  platform_.graph.OutTextXY(5, globals_.MaxY - 40, kind.loadInstruction);
  prompt_.PromptFileName(kind.extension);
  const std::string name = prompt_.TypedName.empty() ? kind.loadDefault : prompt_.TypedName + kind.extension;
  LoadNamed(kind, name);
}

void WorldFiles::LoadNamed(const WorldFileKind& kind, const std::string& name) {
  const ExchangeResult loaded = exchange_.Load(kind, name, world_);
  if (!loaded.ok()) return ShowFailure(loaded);
  title_.Synced(loaded.path);
  // A carry belongs to the world it was picked up from; the new world stays as loaded.
  if (endCarry) endCarry();
  if (worldLoaded) worldLoaded();
}

void WorldFiles::LoadAtStart(const WorldFileKind& kind, const std::string& name) {
  platform_.graph.ClearDevice();
  LoadNamed(kind, name);
}

void WorldFiles::SaveWorld(const WorldFileKind& kind) {
  GraphDevice& graph = platform_.graph;
  graph.ClearDevice();
  graph.OutTextXY(5, globals_.MaxY - 80, kind.saveNotice);
  graph.OutTextXY(5, globals_.MaxY - 60, kind.saveInstruction);
  std::string name = kind.saveDefault;
  if (kind.savePromptsName) {
    prompt_.PromptFileName(kind.extension);
    if (!prompt_.TypedName.empty()) name = prompt_.TypedName + kind.extension;
  } else {
    platform_.keyboard.ReadKey();
  }
  // A stronghold in hand is saved at the cell it came from, so no saved world
  // loses one; the image and the carry stay as they are.
  const std::optional<HeldCell> held = carriedStronghold ? carriedStronghold() : std::nullopt;
  const ExchangeResult saved = exchange_.Save(kind, kind.templateName, name, world_, held);
  if (!saved.ok()) return ShowFailure(saved);
  title_.Synced(saved.path);
}

}  // namespace tharn
