// What keeping edits safe costs a pass that changed the world: recording the
// step for undo, and writing the recovery copy through the file service; and
// beside it what putting the copy on the disk costs a wait, which no key pays. The
// copy is written into a folder made in the current folder, so run it from
// the disk the state folder lies on ($XDG_STATE_HOME, ~/.local/state).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/files/native_file_service.h"
#include "session/recovery_keeper.h"
#include "session/world_history.h"
#include "support/editor_session.h"

namespace tharn {
namespace {

// A pass that changed one cell's object, as an object key does.
void BM_RecordStep(benchmark::State& state) {
  WorldImage world;
  testing::BuildPlainWorld(world);
  WorldHistory history(world);
  history.Clear();
  int cell = 1;
  for (auto _ : state) {
    world.MapGrid[cell] ^= 0x30;
    cell = cell % kMapCells + 1;
    benchmark::DoNotOptimize(history.Record());
  }
}
BENCHMARK(BM_RecordStep)->Unit(benchmark::kMicrosecond);

// Every other pass: nothing changed, and nothing is recorded.
void BM_RecordNothing(benchmark::State& state) {
  WorldImage world;
  testing::BuildPlainWorld(world);
  WorldHistory history(world);
  history.Clear();
  for (auto _ : state) benchmark::DoNotOptimize(history.Record());
}
BENCHMARK(BM_RecordNothing)->Unit(benchmark::kMicrosecond);

// A scratch state folder beside the benchmark, gone when it ends.
struct ScratchFolder {
  ScratchFolder() : path(std::filesystem::absolute("recovery-bench-" + std::to_string(::getpid())).string()) {}
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// A keeper of copies in a scratch folder of its own, its copy taken, and a
// plain world to keep.
struct KeptWorld {
  KeptWorld() : files(scratch.path), keeper(files) {
    std::filesystem::create_directories(scratch.path);
    keeper.KeepIn(scratch.path + "/tharnwold-edit");
    keeper.Open();
    testing::BuildPlainWorld(world);
  }
  // The next cell changed, as a pass of the editor changes one.
  void Change() {
    world.MapGrid[cell] ^= 0x30;
    cell = cell % kMapCells + 1;
  }
  ScratchFolder scratch;
  NativeFileService files;
  RecoveryKeeper keeper;
  WorldImage world;
  int cell = 1;
};

// A changed pass with unsaved edits: the copy rewritten whole, to the
// system's cache only. This is what a key pays.
void BM_WriteRecoveryCopy(benchmark::State& state) {
  KeptWorld kept;
  if (!kept.keeper.Keeping()) state.SkipWithError("no lock on the copy");
  for (auto _ : state) {
    kept.Change();
    kept.keeper.Update(kept.world, std::nullopt, true, "l1.sna");
  }
}
BENCHMARK(BM_WriteRecoveryCopy)->Unit(benchmark::kMicrosecond);

// A wait with nothing changed: the copy is compared, not written.
void BM_RecoveryCopyUnchanged(benchmark::State& state) {
  KeptWorld kept;
  kept.keeper.Update(kept.world, std::nullopt, true, "l1.sna");
  for (auto _ : state) kept.keeper.Update(kept.world, std::nullopt, true, "l1.sna");
}
BENCHMARK(BM_RecoveryCopyUnchanged)->Unit(benchmark::kMicrosecond);

// A wait that lasted a moment after a change: the copy put on the disk
// (written, synced, renamed, its folder synced). No key pays this: it runs
// once a wait for a key has lasted a second, and at the end.
void BM_SettleRecoveryCopy(benchmark::State& state) {
  KeptWorld kept;
  if (!kept.keeper.Keeping()) state.SkipWithError("no lock on the copy");
  for (auto _ : state) {
    kept.Change();
    kept.keeper.Settle(kept.world, std::nullopt, true, "l1.sna");
  }
}
BENCHMARK(BM_SettleRecoveryCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tharn
