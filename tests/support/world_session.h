// A whole headless program working in a temporary folder of its own, through
// a file service that can be told to fail, with the demo world at hand.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/files/native_file_service.h"
#include "support/fault_injection_file_service.h"
#include "support/headless_program.h"
#include "support/temp_folder.h"
#include "world/formats/demo_world.h"
#include "world/formats/file_name_matching.h"
#include "world/world_image.h"

namespace tharn::testing {

inline constexpr int kMaxY = 479;
// Where the failure screen's rows lie.
inline constexpr int kFailureHeadingY = kMaxY - 160;
inline constexpr int kFailureReasonY = kMaxY - 140;
inline constexpr int kFailureWaitY = kMaxY - 120;

class WorldSession {
 public:
  WorldSession() : posix(folder.Path()), files(posix), run(files) {
    run.host.onWait = [this](const Page& shown) {
      auto at = watchers_.find(handed_);
      if (at != watchers_.end()) at->second(shown);
      ++handed_;
    };
  }
  WorldSession(const WorldSession&) = delete;
  WorldSession& operator=(const WorldSession&) = delete;

  // "l1.sna" and "tharnwld.com" of the demo world.
  WorldSession& PutDemoWorld() {
    folder.Write("l1.sna", MakeDemoSnapshot());
    folder.Write("tharnwld.com", MakeDemoGameExecutable());
    return *this;
  }
  WorldSession& Type(const std::string& keys) {
    run.host.Type(keys);
    return *this;
  }
  // Calls `watcher` when the program waits for the next key after `handed`
  // keys of the script were taken: the screen shows what that key answers.
  WorldSession& When(int handed, std::function<void(const Page&)> watcher) {
    watchers_[handed] = std::move(watcher);
    return *this;
  }
  // Runs the script; true when it ended on its own last key (a "q").
  bool RunToQuit() { return run.Run() == 0 && !run.host.ScriptExhausted() && run.host.KeysLeft() == 0; }

  WorldImage& World() { return run.program->world(); }
  EditorState& Editor() { return run.program->editorState(); }

  TempFolder folder;
  NativeFileService posix;
  FaultInjectionFileService files;
  HeadlessProgram run;

 private:
  std::map<int, std::function<void(const Page&)>> watchers_;
  int handed_ = 0;
};

// The parts of the image a load fills and the editor changes.
inline ::testing::AssertionResult SameImage(const WorldImage& a, const WorldImage& b) {
  if (a.DataLoaded != b.DataLoaded) return ::testing::AssertionFailure() << "DataLoaded differs";
  if (!(a.MapGrid == b.MapGrid)) return ::testing::AssertionFailure() << "MapGrid differs";
  if (!(a.AreaLayer == b.AreaLayer)) return ::testing::AssertionFailure() << "AreaLayer differs";
  if (!(a.RecordBlock == b.RecordBlock)) return ::testing::AssertionFailure() << "RecordBlock differs";
  if (!(a.TransferBlock == b.TransferBlock)) return ::testing::AssertionFailure() << "TransferBlock differs";
  return ::testing::AssertionSuccess();
}

// The names files were opened or replaced under. Where the file system
// ignores case itself, the program finds a file under the name as typed, so
// case does not count there.
inline ::testing::AssertionResult SameNames(const std::vector<std::string>& names,
                                            const std::vector<std::string>& expected) {
  bool same = names.size() == expected.size();
  for (std::size_t i = 0; same && i < names.size(); ++i)
    same = kFileSystemIgnoresCase ? SameIgnoringCase(names[i], expected[i]) : names[i] == expected[i];
  if (same) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "names";
  for (const std::string& name : names) failure << " \"" << name << "\"";
  return failure;
}

// Block 1 and block 2 as a file of the kind holds them.
inline Bytes Slice(const Bytes& file, std::size_t offset, std::size_t size) {
  return Bytes(file.begin() + static_cast<long>(offset), file.begin() + static_cast<long>(offset + size));
}

}  // namespace tharn::testing
