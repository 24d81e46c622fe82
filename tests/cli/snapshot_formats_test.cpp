// .z80 and .szx snapshots through libspectrum, checked against the Spectrum
// snapshot tools: snapconv makes them from the demo snapshot, snapdump reads
// what convert writes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cli/cli_run.h"
#include "world/spectrum_snapshots.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::CliFolder;

bool HaveTools() { return std::system("command -v snapconv >/dev/null && command -v snapdump >/dev/null") == 0; }

int Shell(const CliFolder& cli, const std::string& command) {
  return std::system(("cd '" + cli.folder.Path() + "' && " + command + " >/dev/null 2>&1").c_str());
}

// info without its first three lines, which name the file, its kind and size.
std::string WorldFacts(const std::string& info) {
  std::size_t at = 0;
  for (int line = 0; line < 3 && at != std::string::npos; ++line) at = info.find('\n', at) + 1;
  return info.substr(at);
}

TEST(SnapshotFormats, OthersMadeFromTheSnapshotGiveItsInfoAndPicture) {
  if (!SnapshotFormatsAvailable()) GTEST_SKIP() << "built without libspectrum";
  if (!HaveTools()) GTEST_SKIP() << "snapconv and snapdump are missing (fuse-emulator-utils)";
  CliFolder cli;
  cli.PutDemoWorld();
  const testing::CliResult info = cli.Run({"info", "l1.sna"});
  ASSERT_EQ(cli.Run({"render", "l1.sna", "l1.png", "--domain", "53"}).code, 0);
  for (const std::string format : {"z80", "szx"}) {
    ASSERT_EQ(Shell(cli, "snapconv l1.sna l1." + format), 0) << format;
    const testing::CliResult other = cli.Run({"info", "l1." + format});
    ASSERT_EQ(other.code, 0) << other.err;
    EXPECT_EQ(WorldFacts(other.out), WorldFacts(info.out)) << format;
    EXPECT_NE(other.out.find("kind: ." + format + " snapshot (." + format + ")\n"), std::string::npos) << other.out;
    ASSERT_EQ(cli.Run({"render", "l1." + format, format + ".png", "--domain", "53"}).code, 0) << format;
    EXPECT_EQ(cli.folder.Read(format + ".png"), cli.folder.Read("l1.png")) << format;
  }
}

// An edited world converted into each format from a template of it: snapdump
// takes the output, and converting it back gives the world that went in.
TEST(SnapshotFormats, ConvertWritesSnapshotsTheToolsReadAndThatGiveTheWorldBack) {
  if (!SnapshotFormatsAvailable()) GTEST_SKIP() << "built without libspectrum";
  if (!HaveTools()) GTEST_SKIP() << "snapconv and snapdump are missing (fuse-emulator-utils)";
  CliFolder cli;
  cli.PutDemoWorld();
  WorldImage world = testing::DemoWorld();
  for (int i = 1; i <= kMapCells; i += 11) world.MapGrid[i] = 0x2F;
  for (int i = 1; i <= kAreaBytes; i += 13) world.AreaLayer[i] ^= 0x81;
  cli.folder.Write("edited.sna", testing::FileWithWorld(kSnapshotFile, world));
  for (const std::string format : {"z80", "szx"}) {
    ASSERT_EQ(Shell(cli, "snapconv l1.sna l1." + format), 0) << format;
    const testing::CliResult to = cli.Run({"convert", "edited.sna", "edited." + format});
    ASSERT_EQ(to.code, 0) << to.err;
    EXPECT_EQ(Shell(cli, "snapdump edited." + format), 0) << format;
    const testing::CliResult back = cli.Run({"convert", "edited." + format, "back.sna"});
    ASSERT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(cli.folder.Read("back.sna"), cli.folder.Read("edited.sna")) << format;
    EXPECT_EQ(cli.Run({"diff", "edited.sna", "edited." + format}).code, 0) << format;
  }
}

// Without libspectrum they are refused, and say why.
TEST(SnapshotFormats, ABuildWithoutTheLibraryRefusesThem) {
  if (SnapshotFormatsAvailable()) GTEST_SKIP() << "built with libspectrum";
  CliFolder cli;
  cli.folder.Write("l1.z80", Bytes(40000, 0));
  const testing::CliResult result = cli.Run({"info", "l1.z80"});
  EXPECT_EQ(result.code, 2);
  EXPECT_EQ(result.err,
            "tharnwold: l1.z80: This build of tharnwold reads and writes only .sna and .com files: it was made "
            "without libspectrum.\n");
}

}  // namespace
}  // namespace tharn
