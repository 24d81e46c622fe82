// .z80 and .szx snapshots through libspectrum, checked against the Spectrum
// snapshot tools: snapconv makes them from the demo snapshot, snapdump reads
// what convert writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#ifdef THARN_HAVE_LIBSPECTRUM
#include <libspectrum.h>
#endif

#include "cli/cli_run.h"
#include "wording/reason_words.h"
#include "world/formats/spectrum_snapshots.h"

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
    EXPECT_NE(other.out.find("kind: snapshot (." + format + ")\n"), std::string::npos) << other.out;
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

// Without a template of the output's kind, as snapconv converts: the machine
// state (registers and every RAM page, as snapdump shows them) is the
// source's when it is a snapshot, else that of the .sna template beside the
// output; the world is the source's.
TEST(SnapshotFormats, ConvertWithoutATemplateOfTheKindTakesTheMachineStateOfTheSource) {
  if (!SnapshotFormatsAvailable()) GTEST_SKIP() << "built without libspectrum";
  if (!HaveTools()) GTEST_SKIP() << "snapconv and snapdump are missing (fuse-emulator-utils)";
  CliFolder cli;
  cli.PutDemoWorld();
  WorldImage world = testing::DemoWorld();
  for (int i = 1; i <= kMapCells; i += 17) world.MapGrid[i] = 0x2F;
  Bytes edited = testing::FileWithWorld(kSnapshotFile, world);
  edited[5] = 0x42;  // a register of the header: HL', which no template has
  cli.folder.Write("edited.sna", edited);
  struct Case {
    const char* in;
    const char* out;
    const char* machine;  // the file whose state `out` must have
  };
  const Case cases[] = {
      {"edited.sna", "a.z80", "edited.sna"},
      {"edited.sna", "a.szx", "edited.sna"},
      {"a.z80", "b.szx", "a.z80"},
      {"a.szx", "b.z80", "a.szx"},
      {"tharnwld.com", "pc.z80", "l1.sna"},
      {"tharnwld.com", "pc.szx", "l1.sna"},
  };
  const auto state = [&](const std::string& file) {
    EXPECT_EQ(Shell(cli, "(snapdump " + file + " | sed -n '/^REGISTERS/,/^PERIPHERAL/p' >" + file + ".state)"), 0);
    return cli.folder.Read(file + ".state");
  };
  for (const Case& c : cases) {
    const testing::CliResult converted = cli.Run({"convert", c.in, c.out});
    ASSERT_EQ(converted.code, 0) << c.out << ": " << converted.err;
    EXPECT_EQ(Shell(cli, std::string("snapdump ") + c.out), 0) << c.out;
    EXPECT_EQ(cli.Run({"diff", "--quiet", c.in, c.out}).code, 0) << c.in << " " << c.out;
    const Bytes got = state(c.out);
    EXPECT_FALSE(got.empty()) << c.out;
    EXPECT_EQ(got, state(c.machine)) << c.out << " has not the machine state of " << c.machine;
    if (std::string(c.machine) != "l1.sna") {
      EXPECT_NE(got, state("l1.sna")) << c.out << " took the template's state";
    }
  }
  // A .com with no .sna beside the output either: the missing template is named.
  std::filesystem::remove(cli.folder / "l1.sna");
  const testing::CliResult none = cli.Run({"convert", "tharnwld.com", "none.z80"});
  EXPECT_EQ(none.code, 2);
  EXPECT_EQ(none.err.rfind("tharnwold: template l1.sna: The file was not found", 0), 0u) << none.err;
}

#ifdef THARN_HAVE_LIBSPECTRUM
constexpr std::size_t kPage = 0x4000;

// A 128K snapshot of `format` whose pages 5 and 2 hold the memory of the demo
// snapshot from 0x4000 to 0xBFFF; page 3 is paged in at 0xC000, and every
// other page is filled with its own number.
Bytes Spectrum128(libspectrum_id_t format) {
  libspectrum_init();
  const Bytes sna = MakeDemoSnapshot();
  libspectrum_snap* snap = libspectrum_snap_alloc();
  libspectrum_snap_set_machine(snap, LIBSPECTRUM_MACHINE_128);
  libspectrum_snap_set_out_128_memoryport(snap, 3);
  libspectrum_snap_set_pc(snap, 0x6000);
  libspectrum_snap_set_sp(snap, 0x5FFE);
  for (int page = 0; page < 8; ++page) {
    libspectrum_byte* memory = libspectrum_new(libspectrum_byte, kPage);
    std::memset(memory, page, kPage);
    if (page == 5) std::memcpy(memory, sna.data() + 27, kPage);
    if (page == 2) std::memcpy(memory, sna.data() + 27 + kPage, kPage);
    libspectrum_snap_set_pages(snap, page, memory);
  }
  libspectrum_byte* written = nullptr;
  std::size_t length = 0;
  int lost = 0;
  EXPECT_EQ(libspectrum_snap_write(&written, &length, &lost, snap, format, nullptr, 0), LIBSPECTRUM_ERROR_NONE);
  Bytes file(written, written + length);
  libspectrum_free(written);
  libspectrum_snap_free(snap);
  return file;
}

// The machine and the pages of a snapshot file, as libspectrum reads it.
struct Pages {
  libspectrum_machine machine;
  std::vector<Bytes> pages;  // empty where the machine has none
};
Pages ReadPages(const Bytes& file, libspectrum_id_t format) {
  libspectrum_snap* snap = libspectrum_snap_alloc();
  EXPECT_EQ(libspectrum_snap_read(snap, file.data(), file.size(), format, nullptr), LIBSPECTRUM_ERROR_NONE);
  Pages read{libspectrum_snap_machine(snap), {}};
  for (int page = 0; page < 8; ++page) {
    const libspectrum_byte* memory = libspectrum_snap_pages(snap, page);
    read.pages.push_back(memory ? Bytes(memory, memory + kPage) : Bytes());
  }
  libspectrum_snap_free(snap);
  return read;
}

// The world of a 128K snapshot is read from pages 5 and 2; a save into a 128K
// template replaces those two pages and keeps the machine and the rest.
TEST(SnapshotFormats, A128KSnapshotHoldsTheWorldInPagesFiveAndTwo) {
  if (!SnapshotFormatsAvailable()) GTEST_SKIP() << "built without libspectrum";
  struct Format {
    const char* name;
    libspectrum_id_t id;
  };
  for (const Format format : {Format{"z80", LIBSPECTRUM_ID_SNAPSHOT_Z80}, Format{"szx", LIBSPECTRUM_ID_SNAPSHOT_SZX}}) {
    CliFolder cli;
    cli.PutDemoWorld();
    const Bytes original = Spectrum128(format.id);
    const std::string name = std::string("l1.") + format.name;
    cli.folder.Write(name, original);
    const std::string out = std::string("out.") + format.name;
    EXPECT_EQ(cli.Run({"diff", "l1.sna", name}).code, 0) << format.name;

    WorldImage world = testing::DemoWorld();
    for (int i = 1; i <= kMapCells; i += 17) world.MapGrid[i] = 0x3E;
    cli.folder.Write("edited.sna", testing::FileWithWorld(kSnapshotFile, world));
    const testing::CliResult converted = cli.Run({"convert", "edited.sna", out});
    ASSERT_EQ(converted.code, 0) << converted.err;
    EXPECT_EQ(cli.Run({"diff", "edited.sna", out}).code, 0) << format.name;

    const Pages before = ReadPages(original, format.id), after = ReadPages(cli.folder.Read(out), format.id);
    EXPECT_EQ(after.machine, LIBSPECTRUM_MACHINE_128) << format.name;
    for (int page : {0, 1, 3, 4, 6, 7}) EXPECT_EQ(after.pages[page], before.pages[page]) << format.name << page;
    const Bytes edited = cli.folder.Read("edited.sna");
    EXPECT_EQ(after.pages[5], Bytes(edited.begin() + 27, edited.begin() + 27 + kPage)) << format.name;
    EXPECT_EQ(after.pages[2], Bytes(edited.begin() + 27 + kPage, edited.begin() + 27 + 2 * kPage)) << format.name;
  }
}

}  // namespace
}  // namespace tharn

// When memory runs out inside a decompression, the state zlib allocated for
// its stream (with the system's allocator, not libspectrum's) is lost with
// the library's frames: a known, bounded loss on a path that ends a command.
extern "C" const char* __lsan_default_suppressions() { return "leak:inflateInit2_\n"; }

namespace tharn {
namespace {

// Memory running out anywhere inside libspectrum, which would abort, is
// thrown as std::bad_alloc instead, with nothing left allocated (the leak
// checker sees every block at the end of the run, so the calls are made in
// this process): each allowance from none up to what a save takes fails at
// another allocation.
TEST(SnapshotFormats, MemoryRunningOutInsideTheLibraryIsThrownNotAnAbort) {
  const Bytes sna = MakeDemoSnapshot();
  struct Format {
    const WorldFileKind* kind;
    libspectrum_id_t id;
  };
  for (const Format format : {Format{&kZ80File, LIBSPECTRUM_ID_SNAPSHOT_Z80}, Format{&kSzxFile, LIBSPECTRUM_ID_SNAPSHOT_SZX}}) {
    const Bytes templateFile = Spectrum128(format.id);
    int ranOut = 0;
    bool saved = false;
    for (std::size_t allowance = 0; allowance < 4 * 1024 * 1024 && !saved; allowance += 2048) {
      Bytes file;
      Reason reason;
      try {
        saved = PackSnapshotHere(*format.kind, templateFile, sna, file, reason, allowance);
        ASSERT_TRUE(saved) << ReasonWords(reason);
      } catch (const std::bad_alloc&) {
        ++ranOut;
      }
    }
    EXPECT_TRUE(saved) << format.kind->extension;
    EXPECT_GT(ranOut, 10) << format.kind->extension;
  }
}

// A .szx that holds one memory page twice: libspectrum keeps the second and
// used to leak the first; the leak checker would name it.
TEST(SnapshotFormats, ASzxWithAPageTwiceIsReadAndLeaksNothing) {
  const Bytes sna = MakeDemoSnapshot();
  Bytes file = Spectrum128(LIBSPECTRUM_ID_SNAPSHOT_SZX);
  for (std::size_t at = 8; at + 8 <= file.size();) {
    const std::size_t length = file[at + 4] | file[at + 5] << 8 | file[at + 6] << 16 | file[at + 7] << 24;
    if (std::memcmp(file.data() + at, "RAMP", 4) == 0) {
      file.insert(file.end(), file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + 8 + length));
      break;
    }
    at += 8 + length;
  }
  CliFolder cli;
  cli.folder.Write("twice.szx", file);
  const testing::CliResult info = cli.Run({"info", "twice.szx"});
  EXPECT_EQ(info.code, 0) << info.err;
  // In this process too, where the leak checker sees it.
  Bytes unpacked;
  Reason reason;
  EXPECT_TRUE(UnpackSnapshotHere(kSzxFile, file, unpacked, reason)) << ReasonWords(reason);
}
#endif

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

// Nor does such a build write them: a conversion into one leaves the folder
// as it was.
TEST(SnapshotFormats, ABuildWithoutTheLibraryWritesNone) {
  if (SnapshotFormatsAvailable()) GTEST_SKIP() << "built with libspectrum";
  CliFolder cli;
  cli.PutDemoWorld();
  const auto before = cli.folder.Contents();
  const testing::CliResult result = cli.Run({"convert", "l1.sna", "out.z80"});
  EXPECT_EQ(result.code, 2);
  EXPECT_EQ(result.err,
            "tharnwold: out.z80: This build of tharnwold reads and writes only .sna and .com files: it was made "
            "without libspectrum.\n");
  EXPECT_EQ(cli.folder.Contents(), before);
}

}  // namespace
}  // namespace tharn
