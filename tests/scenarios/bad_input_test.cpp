// Bad input, one case a row: the command, the files it meets, its exit code
// and its one line on stderr. Whatever the case, the files stay as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cli/cli_run.h"
#include "world/formats/spectrum_snapshots.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::CliFolder;

// Opened in binary so that no byte is translated as a line end. A fixture that can't be opened is
// reported but does not stop the test: the result is then empty, and the rows built from it fail
// after it.
Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(THARN_TEST_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Takes its own copy, so the caller's bytes stay whole for later rows. A length beyond the end
// does not fail; resize fills the rest with zeros.
Bytes Head(Bytes bytes, std::size_t length) {
  bytes.resize(length);
  return bytes;
}

// `bytes` as a packer leaves them: its signature, then bytes of no meaning.
Bytes Packed(const std::string& magic, const Bytes& bytes) {
  // The signature comes first because that is where a packed file is recognised. The demo snapshot
  // of 49179 bytes becomes 4 + 16393 = 16397 bytes, a length no .sna has, yet its row expects the
  // gzip message: the signature has to be noticed before the length is judged.
  Bytes packed(magic.begin(), magic.end());
  // Takes every third byte, XORed with the low eight bits of its index. The division rounds down,
  // so i * 3 stays inside `bytes`, and an empty input leaves the bare signature.
  for (std::size_t i = 0; i < bytes.size() / 3; ++i) packed.push_back(static_cast<std::uint8_t>(bytes[i * 3] ^ i));
  return packed;
}

// Bytes of no world at all, `length` of them.
Bytes Noise(std::size_t length, std::uint8_t interruptMode) {
  // The same start value is used at each call, so a length and a mode give the same bytes on every
  // run and a failure can be repeated.
  Bytes bytes(length);
  // Must not be zero: shifts and XORs of zero stay zero, and the noise would be a block of zeros.
  std::uint32_t x = 2463534242u;
  for (auto& b : bytes) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    b = static_cast<std::uint8_t>(x);
  }
  // Written last, over the noise, so that the row decides what this byte holds. 0x9C gives the 156
  // in the expected line and 3 gives the 3, while the rows about a wrong length pass a valid 1 and
  // leave the length as the thing to refuse. The test on the length keeps a short block from being
  // written past its end.
  if (length > kSnaInterruptModeByte) bytes[kSnaInterruptModeByte] = interruptMode;
  return bytes;
}

// Windows takes no control characters in a name.
#ifdef _WIN32
constexpr const char* kControlNameReason = "Invalid name.";
#else
// Elsewhere such a name can be looked up like another, so the answer is that no such file exists.
// The word FOLDER is replaced by the real path in the test's loop.
constexpr const char* kControlNameReason = "The file was not found in FOLDER.";
#endif

// A file to put in the test folder before the command runs. Empty `bytes` mean a file of length
// zero, not a missing one.
struct File {
  std::string name;
  Bytes bytes;
};

// The rows fill these fields by position, so a new field belongs at the end with a default, as
// `needsLibrary` has, or the rows have to change with it.
struct Case {
  const char* what;
  std::vector<File> files;  // beside the demo world's l1.sna and tharnwld.com
  // What follows the program's name on the command line, starting with the command itself.
  std::vector<std::string> args;
  int code;
  // Without its line end, which the check adds. It may contain the word FOLDER where the message
  // gives the folder's path, known only when the test runs.
  std::string line;      // on stderr
  // Set on rows whose outcome needs the .z80 and .szx support that a build can lack; there they
  // are skipped.
  bool needsLibrary = false;
};

TEST(BadInput, EachIsRefusedWithItsExitCodeAndOneLine) {
  const Bytes sna = MakeDemoSnapshot(), com = MakeDemoGameExecutable();
  // Read even where the rows using them are skipped, so the fixtures must be there in every build.
  // The .z80 header is 86 bytes long: cutting at 40 falls inside it, cutting at 100 falls just
  // after it, and the two rows expect different reasons.
  const Bytes z80 = Fixture("demo.z80"), szx = Fixture("demo.szx");
  // Stands for an output file that exists already. A refused command that emptied or replaced it
  // would change the folder's contents. Rows that name an output but don't put this there check
  // instead that no such file appears.
  const Bytes old(77, 7);
  // Two spellings in the xz row matter. Its signature ends in a zero byte, so the length 6 is
  // given, or the string would stop short of it; and "\xFD" stands apart from the "7", which is a
  // hex digit and would be read as part of the escape. Near the end, control characters and bytes
  // that are not UTF-8 are expected as \x1B or \xE9 in visible text, while a valid UTF-8 name
  // comes back unchanged.
  const Case cases[] = {
      {"an empty .z80", {{"e.z80", {}}}, {"info", "e.z80"}, 2,
       "tharnwold: e.z80: It is not a .z80 snapshot: it is empty.", true},
      {"an empty .z80 template", {{"e.z80", {}}}, {"convert", "l1.sna", "out.z80", "--template", "e.z80"}, 2,
       "tharnwold: template e.z80: It is not a .z80 snapshot: it is empty.", true},
      {"a one-byte .z80", {{"b.z80", {0}}}, {"info", "b.z80"}, 2,
       "tharnwold: b.z80: It is not a .z80 snapshot: it is too short for its header (1 byte, at least 30 needed).",
       true},
      {"a .z80 cut inside its header", {{"t.z80", Head(z80, 40)}}, {"diff", "l1.sna", "t.z80"}, 2,
       "tharnwold: t.z80: It is not a .z80 snapshot: its header is cut short (40 of its 86 bytes).", true},
      {"a .z80 whose header length is wrong", {{"t.z80", Head(sna, 100)}}, {"info", "t.z80"}, 2,
       "tharnwold: t.z80: It is not a .z80 snapshot: its header gives its length as 0, not 23, 54 or 55.", true},
      {"a .z80 cut after its header", {{"t.z80", Head(z80, 100)}}, {"info", "t.z80"}, 2,
       "tharnwold: t.z80: It is not a .z80 snapshot: not enough data in buffer.", true},
      {"a .z80 with a memory page shorter than a page (found by fuzzing)", {{"t.z80", Fixture("short-page.z80")}},
       {"info", "t.z80"}, 2,
       "tharnwold: t.z80: It is not a .z80 snapshot: its block of memory at byte 55 unpacks to 5 bytes, not 16384.",
       true},
      {"a .z80 whose Interface 1 ROM unpacks short (found by fuzzing)",
       {{"t.z80", Fixture("short-rom-page.z80")}}, {"convert", "t.z80", "out.sna"}, 2,
       "tharnwold: t.z80: It is not a .z80 snapshot: its block of memory at byte 55 unpacks to 32 bytes, not 16384.",
       true},
      {"the same as a template", {{"t.z80", Fixture("short-rom-page.z80")}}, {"convert", "l1.sna", "out.z80", "--template", "t.z80"}, 2,
       "tharnwold: template t.z80: It is not a .z80 snapshot: its block of memory at byte 55 unpacks to 32 bytes, "
       "not 16384.", true},
      {"a .z80 whose last block ends inside a packed run", {{"t.z80", Fixture("cut-run.z80")}}, {"info", "t.z80"}, 2,
       "tharnwold: t.z80: It is not a .z80 snapshot: its block of memory at byte 86 ends inside a packed run.", true},
      {"a .z80 that begins as a gzip file does (found by fuzzing)", {{"t.z80", Fixture("packed-header.z80")}},
       {"info", "t.z80"}, 2, "tharnwold: t.z80: It is not a .z80 snapshot: it is packed with gzip: unpack it first.", true},
      {"a .z80 template whose machine lacks a page (found by fuzzing)", {{"t.z80", Fixture("no-page-0.z80")}},
       {"convert", "l1.sna", "out.z80", "--template", "t.z80"}, 2,
       "tharnwold: template t.z80: It is not a .z80 snapshot: its machine's memory page 0 is missing.", true},
      {"an empty .szx", {{"e.szx", {}}}, {"render", "e.szx", "e.png"}, 2,
       "tharnwold: e.szx: It is not a .szx snapshot: it is empty.", true},
      {"a .szx without its magic", {{"t.szx", Head(z80, 100)}}, {"info", "t.szx"}, 2,
       "tharnwold: t.szx: It is not a .szx snapshot: it does not begin with ZXST.", true},
      {"a .szx cut inside a chunk", {{"t.szx", Head(szx, 100)}}, {"info", "t.szx"}, 2,
       "tharnwold: t.szx: It is not a .szx snapshot: chunk length goes beyond end of file.", true},
      {"an empty .sna", {{"e.sna", {}}}, {"info", "e.sna"}, 2,
       "tharnwold: e.sna: It is not a .sna snapshot: it is empty."},
      {"a gzip'd .sna", {{"t.sna", Packed("\x1F\x8B\x08\x08", sna)}}, {"info", "t.sna"}, 2,
       "tharnwold: t.sna: It is not a .sna snapshot: it is packed with gzip: unpack it first."},
      {"a .sna zipped, converted", {{"t.sna", Packed("PK\x03\x04", sna)}, {"out.sna", old}},
       {"convert", "t.sna", "out.sna"}, 2, "tharnwold: t.sna: It is not a .sna snapshot: it is packed with zip: unpack it first."},
      {"a .com renamed .sna", {{"t.sna", com}, {"out.sna", old}}, {"convert", "t.sna", "out.sna"}, 2,
       "tharnwold: t.sna: It is not a .sna snapshot: it is 57468 bytes, not 49179, 131103 or 147487."},
      {"a .sna just long enough for the world", {{"t.sna", Head(sna, 20187)}}, {"info", "t.sna"}, 2,
       "tharnwold: t.sna: It is not a .sna snapshot: it is 20187 bytes, not 49179, 131103 or 147487."},
      {"a .sna a byte too long", {{"t.sna", Noise(49180, 1)}}, {"render", "t.sna", "t.png"}, 2,
       "tharnwold: t.sna: It is not a .sna snapshot: it is 49180 bytes, not 49179, 131103 or 147487."},
      {"a .sna of 2 MiB", {{"t.sna", Noise(2 << 20, 1)}}, {"info", "t.sna"}, 2,
       "tharnwold: t.sna: It is not a .sna snapshot: it is 2097152 bytes, not 49179, 131103 or 147487."},
      {"random bytes of a .sna's length", {{"t.sna", Noise(49179, 0x9C)}, {"out.sna", old}},
       {"convert", "t.sna", "out.sna"}, 2,
       "tharnwold: t.sna: It is not a .sna snapshot: its interrupt mode (byte 25) is 156, not 0, 1 or 2."},
      {"random bytes of a 128K .sna's length", {{"t.sna", Noise(131103, 3)}}, {"diff", "l1.sna", "t.sna"}, 2,
       "tharnwold: t.sna: It is not a .sna snapshot: its interrupt mode (byte 25) is 3, not 0, 1 or 2."},
      {"a .sna renamed .com", {{"t.com", sna}, {"out.com", old}}, {"convert", "t.com", "out.com"}, 2,
       "tharnwold: t.com: It is not a .com game executable: it is 49179 bytes, not 57468."},
      {"a .com a byte short", {{"t.com", Head(com, 57467)}}, {"info", "t.com"}, 2,
       "tharnwold: t.com: It is not a .com game executable: it is 57467 bytes, not 57468."},
      {"a .com packed by bzip2", {{"t.com", Packed("BZh9", com)}}, {"info", "t.com"}, 2,
       "tharnwold: t.com: It is not a .com game executable: it is packed with bzip2: unpack it first."},
      {"a template packed by xz", {{"t.sna", Packed(std::string("\xFD" "7zXZ\0", 6), sna)}, {"out.sna", old}},
       {"convert", "l1.sna", "out.sna", "--template", "t.sna"}, 2,
       "tharnwold: template t.sna: It is not a .sna snapshot: it is packed with xz: unpack it first."},
      {"a .szx packed by zstd", {{"t.szx", Packed("\x28\xB5\x2F\xFD", szx)}}, {"info", "t.szx"}, 2,
       "tharnwold: t.szx: It is not a .szx snapshot: it is packed with zstd: unpack it first.", true},
      {"a .z80 template for a .sna", {{"l1.z80", z80}, {"out.sna", old}},
       {"convert", "l1.sna", "out.sna", "--template", "l1.z80"}, 2,
       "tharnwold: template l1.z80: It is not a .sna snapshot: it is 39245 bytes, not 49179, 131103 or "
       "147487.", true},
      {"a .com template for a .sna", {{"out.sna", old}}, {"convert", "l1.sna", "out.sna", "--template", "tharnwld.com"},
       2, "tharnwold: template tharnwld.com: It is not a .sna snapshot: it is 57468 bytes, not 49179, 131103 or "
          "147487."},
      {"a .sna of the right length with no snapshot header", {{"x.sna", Bytes(49179, 0xFF)}, {"out.sna", old}},
       {"convert", "l1.sna", "out.sna", "--template", "x.sna"}, 2,
       "tharnwold: template x.sna: It is not a .sna snapshot: its interrupt mode (byte 25) is 255, not 0, 1 or 2."},
      {"a .sna template for a .com", {{"out.com", old}}, {"convert", "l1.sna", "out.com", "--template", "l1.sna"}, 2,
       "tharnwold: template l1.sna: It is not a .com game executable: it is 49179 bytes, not 57468."},
      {"a .sna template for a .z80", {{"out.z80", old}}, {"convert", "l1.sna", "out.z80", "--template", "l1.sna"}, 2,
       "tharnwold: template l1.sna: It is not a .z80 snapshot: its header gives its length as 0, not 23, 54 or 55.",
       true},
      {"a .szx template for a .z80", {{"l1.szx", szx}}, {"convert", "l1.sna", "out.z80", "--template", "l1.szx"}, 2,
       "tharnwold: template l1.szx: It is not a .z80 snapshot: it begins with ZXST, as a .szx snapshot does.", true},
      {"a .z80 template for a .szx", {{"l1.z80", z80}}, {"convert", "l1.sna", "out.szx", "--template", "l1.z80"}, 2,
       "tharnwold: template l1.z80: It is not a .szx snapshot: it does not begin with ZXST.", true},
      {"an empty --template=", {}, {"convert", "l1.sna", "out.sna", "--template="}, 2,
       "tharnwold: convert: option --template needs a value (see tharnwold convert --help)"},
      {"an empty --template", {}, {"convert", "l1.sna", "out.sna", "--template", ""}, 2,
       "tharnwold: convert: option --template needs a value (see tharnwold convert --help)"},
      {"--version with more", {}, {"--version", "extra"}, 2, "tharnwold: --version: one argument too many, extra"},
      {"a file where a folder should be", {}, {"info", "l1.sna/x.sna"}, 2,
       "tharnwold: l1.sna/x.sna: l1.sna is not a folder."},
      {"a name with control characters", {}, {"info", "a\x1b[31m\x07.sna"}, 2,
       "tharnwold: a\\x1B[31m\\x07.sna: " + std::string(kControlNameReason)},
      {"a name that is not UTF-8", {}, {"info", "caf\xe9.sna"}, 2,
       "tharnwold: caf\\xE9.sna: The file was not found in FOLDER."},
      {"a name in UTF-8", {}, {"info", "caf\xc3\xa9.sna"}, 2, "tharnwold: caf\xc3\xa9.sna: The file was not found in FOLDER."},
  };
  for (const Case& c : cases) {
    // Skipped rows leave no mark in the result, so a pass in a build without the library says
    // nothing about them.
    if (c.needsLibrary && !SnapshotFormatsAvailable()) continue;
    // Made anew for every row, so that a row does not build on the files of the one before.
    CliFolder cli;
    cli.PutDemoWorld();
    for (const File& file : c.files) cli.folder.Write(file.name, file.bytes);
    // Taken after the demo world and the row's own files are written and before the command runs;
    // earlier, the test's own writes would count as changes.
    const auto before = cli.folder.Contents();
    const testing::CliResult result = cli.Run(c.args);
    std::string line = c.line;
    // 6 is the length of "FOLDER". One occurrence is replaced, so a row can use the word once; a
    // row without it is compared as it stands.
    if (const std::size_t at = line.find("FOLDER"); at != std::string::npos) line.replace(at, 6, cli.folder.Path());
    // These checks don't stop the loop: a wrong exit code still lets the message and the files be
    // compared, and the later rows run. `what` tells which row failed.
    EXPECT_EQ(result.code, c.code) << c.what;
    // The whole of stderr is compared, so a second line, a missing line end or a stray warning
    // fails the row too.
    EXPECT_EQ(result.err, line + "\n") << c.what;
    // Catches a file that was added as well as one that was changed or removed.
    EXPECT_EQ(cli.folder.Contents(), before) << c.what;
  }
}

}  // namespace
}  // namespace tharn
