// The suite under node starts as the page does: Emscripten's processes begin
// with a umask of 0777, under which every new file is unreadable, so the
// desktop's usual one is set first (app/web_main.cpp does the same).
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

class DesktopUmask : public ::testing::Environment {
 public:
  void SetUp() override { ::umask(022); }
};

[[maybe_unused]] ::testing::Environment* const kDesktopUmask =
    ::testing::AddGlobalTestEnvironment(new DesktopUmask);

}  // namespace
