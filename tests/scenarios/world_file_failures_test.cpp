// Loads and saves that fail: the command says which file and why, waits for a
// key and returns to the menu; the image, the carry and the files on disk are
// as they were before it.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>  // umask
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include "support/screen_checks.h"
#include "support/world_session.h"
#include "world/formats/world_exchange.h"
#include "world/formats/world_file_kinds.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::FileOp;
using testing::kFailureHeadingY;
using testing::kFailureReasonY;
using testing::kFailureWaitY;
using testing::SameImage;
using testing::TextShown;
using testing::WorldSession;

// The failure screen as the key after `handed` keys sees it.
struct FailureSeen {
  bool shown = false;
  void Watch(WorldSession& session, int handed, std::string heading, std::string reason) {
    session.When(handed, [this, heading, reason](const Page& screen) {
      shown = true;
      EXPECT_TRUE(TextShown(screen, 5, kFailureHeadingY, heading));
      EXPECT_TRUE(TextShown(screen, 5, kFailureReasonY, reason));
      EXPECT_TRUE(TextShown(screen, 5, kFailureWaitY, "Press any key..."));
    });
  }
};

int Size(const std::string& keys) { return static_cast<int>(keys.size()); }

std::filesystem::perms Perms(unsigned mode) { return static_cast<std::filesystem::perms>(mode); }

TEST(WorldFileFailures, AMissingFileIsReportedAndLoadsNothing) {
  for (const char* keys : {"lnone\r", "mnone\r"}) {
    WorldSession session;
    session.PutDemoWorld();
    FailureSeen seen;
    const std::string name = keys[0] == 'l' ? "none.sna" : "none.COM";
    seen.Watch(session, Size(keys), "Cannot load \"" + name + "\":",
               "The file was not found in " + session.folder.Path() + ".");
    session.Type(keys).Type(" q");
    WorldImage initial;
    session.When(0, [&](const Page&) { initial = session.World(); });
    ASSERT_TRUE(session.RunToQuit()) << keys;
    EXPECT_TRUE(seen.shown) << keys;
    EXPECT_FALSE(session.World().DataLoaded);
    EXPECT_TRUE(SameImage(session.World(), initial));
  }
}

// A write-protected file and a write-protected folder serve for reading.
TEST(WorldFileFailures, WriteProtectedFilesLoadAndServeAsTemplates) {
  WorldSession session;
  session.PutDemoWorld();
  std::filesystem::permissions(session.folder.Path(), Perms(0755));
  for (const char* name : {"l1.sna", "tharnwld.com"}) std::filesystem::permissions(session.folder / name, Perms(0444));
  session.Type("l\r").Type("sout\r").Type("m\r").Type("c ").Type("q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_EQ(session.folder.Read("out.sna"), session.folder.Read("l1.sna"));
  EXPECT_EQ(session.folder.Read("tharnwlx.com"), session.folder.Read("tharnwld.com"));
  EXPECT_EQ(session.folder.Mode("l1.sna"), 0444u);
}

// A file that ends before block 2 does is no world file, down to the last byte,
// nor is one that holds both blocks but is of none of its kind's lengths: the
// reason names those lengths, what is really taken. The world loaded before
// it, with its edit, stays.
TEST(WorldFileFailures, AShortOrEmptyFileIsRefusedAndTheWorldBeforeItStays) {
  struct Case {
    const WorldFileKind* kind;
    std::string keys;
    const char* name;
    std::size_t length;
    std::string reason;
  };
  const std::size_t sna = kSnapshotFile.LoadNeeds(), com = kGameExecutableFile.LoadNeeds();
  const std::string snaLengths = " bytes, not 49179, 131103 or 147487.", comLengths = " bytes, not 57468.";
  const std::string notSna = "It is not a .sna snapshot: ", notCom = "It is not a .com game executable: ";
  const Case cases[] = {
      {&kSnapshotFile, "lshort\r", "short.sna", 0, notSna + "it is empty."},
      {&kSnapshotFile, "lshort\r", "short.sna", 100, notSna + "it is 100" + snaLengths},
      {&kSnapshotFile, "lshort\r", "short.sna", sna - 1, notSna + "it is 20186" + snaLengths},
      {&kSnapshotFile, "lshort\r", "short.sna", sna, notSna + "it is 20187" + snaLengths},
      {&kGameExecutableFile, "mshort\r", "short.COM", 0, notCom + "it is empty."},
      {&kGameExecutableFile, "mshort\r", "short.COM", com - 1, notCom + "it is 34599" + comLengths},
      {&kGameExecutableFile, "mshort\r", "short.COM", com, notCom + "it is 34600" + comLengths},
  };
  for (const Case& c : cases) {
    WorldSession session;
    session.PutDemoWorld();
    Bytes file = c.kind == &kSnapshotFile ? MakeDemoSnapshot() : MakeDemoGameExecutable();
    for (auto& b : file) b = static_cast<std::uint8_t>(b ^ 0xFF);
    file.resize(c.length);
    session.folder.Write(c.name, file);
    WorldImage before;
    session.Type("l\r").When(2, [&](const Page&) {
      session.World().MapGrid[100] = 0x42;  // an unsaved edit
      before = session.World();
    });
    FailureSeen seen;
    seen.Watch(session, 2 + Size(c.keys), std::string("Cannot load \"") + c.name + "\":", c.reason);
    session.Type(c.keys).Type(" q");
    ASSERT_TRUE(session.RunToQuit()) << c.name << " " << c.length;
    EXPECT_TRUE(seen.shown) << c.length;
    EXPECT_TRUE(SameImage(session.World(), before)) << c.name << " " << c.length;
  }
}

// A file loads at a length its kind has, and not at any other, however much
// of the world it holds: a packed file, a file of the other kind or bytes of no
// meaning are refused on the failure screen, the world loaded before stays,
// and nothing is left loaded for a save to write over l2.sna.
TEST(WorldFileFailures, OnlyAFileOfItsKindsLengthAndHeaderLoads) {
  const Bytes sna = MakeDemoSnapshot(), com = MakeDemoGameExecutable();
  auto resized = [](Bytes bytes, std::size_t length) {
    bytes.resize(length, 0x5A);
    return bytes;
  };
  // gzip's signature, then a piece of the snapshot. (Copied into a vector of
  // its size: GCC 12's -O3 takes an insert after four bytes for an overflow.)
  auto gzipped = [](const Bytes& bytes) {
    const std::uint8_t signature[] = {0x1F, 0x8B, 0x08, 0x00};
    Bytes packed(sizeof signature + 9000);
    std::copy(std::begin(signature), std::end(signature), packed.begin());
    std::copy(bytes.begin(), bytes.begin() + 9000, packed.begin() + sizeof signature);
    return packed;
  };
  // Registers that happen to begin as gzip's signature does.
  Bytes gzipRegisters = sna;
  gzipRegisters[0] = 0x1F, gzipRegisters[1] = 0x8B, gzipRegisters[2] = 0x08;
  Bytes noise(kSnaBytes);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
  noise[kSnaInterruptModeByte] = 7;
  struct Case {
    const char* what;
    std::string keys;
    const char* name;
    Bytes file;
    std::string reason;  // "": it loads
  };
  const Case cases[] = {
      {"a 48K .sna", "lx\r", "x.sna", sna, ""},
      {"a 128K .sna", "lx\r", "x.sna", resized(sna, 131103), ""},
      {"a 128K .sna with page 5 or 2 paged in", "lx\r", "x.sna", resized(sna, 147487), ""},
      {"a .com", "mx\r", "x.COM", com, ""},
      {"a .sna of its length that begins as gzip's files do", "lx\r", "x.sna", gzipRegisters, ""},
      {"a .sna just long enough for the world", "lx\r", "x.sna", resized(sna, kSnapshotFile.LoadNeeds()),
       "It is not a .sna snapshot: it is 20187 bytes, not 49179, 131103 or 147487."},
      {"a .sna a byte too long", "lx\r", "x.sna", resized(sna, kSnaBytes + 1),
       "It is not a .sna snapshot: it is 49180 bytes, not 49179, 131103 or 147487."},
      {"a gzip'd .sna", "lx\r", "x.sna", gzipped(sna), "It is not a .sna snapshot: it is packed with gzip: unpack it first."},
      {"a .com renamed .sna", "lx\r", "x.sna", com,
       "It is not a .sna snapshot: it is 57468 bytes, not 49179, 131103 or 147487."},
      {"bytes of no meaning", "lx\r", "x.sna", noise,
       "It is not a .sna snapshot: its interrupt mode (byte 25) is 7, not 0, 1 or 2."},
      {"a .sna renamed .com", "mx\r", "x.COM", sna, "It is not a .com game executable: it is 49179 bytes, not 57468."},
      {"a .com a byte too short", "mx\r", "x.COM", resized(com, kComBytes - 1),
       "It is not a .com game executable: it is 57467 bytes, not 57468."},
  };
  for (const Case& c : cases) {
    WorldSession session;
    session.PutDemoWorld();
    session.folder.Write(c.name, c.file);
    const std::string start = "l\r";  // the demo world, with an edit
    WorldImage before;
    session.Type(start).When(Size(start), [&](const Page&) {
      session.World().MapGrid[100] = 0x42;
      before = session.World();
    });
    FailureSeen seen;
    if (!c.reason.empty())
      seen.Watch(session, Size(start + c.keys), std::string("Cannot load \"") + c.name + "\":", c.reason);
    session.Type(c.keys).Type(c.reason.empty() ? "q" : " q");
    ASSERT_TRUE(session.RunToQuit()) << c.what;
    EXPECT_EQ(seen.shown, !c.reason.empty()) << c.what;
    if (c.reason.empty()) {
      EXPECT_FALSE(SameImage(session.World(), before)) << c.what;  // the edit is gone: the file loaded
    } else {
      EXPECT_TRUE(SameImage(session.World(), before)) << c.what;
    }
  }
}

// Without a usable template no output is made, and an old one stays.
TEST(WorldFileFailures, AMissingOrShortTemplateMakesNoOutput) {
  struct Case {
    const char* what;
    const char* templateName;
    std::size_t templateLength;  // 0: no template at all
    std::string save;
    const char* output;
    std::string reason;
  };
  const Case cases[] = {
      {"no l1.sna", "l1.sna", 0, "s\r", "l2.sna", ""},  // "": not found in the current folder
      {"no tharnwld.com", "tharnwld.com", 0, "c ", "tharnwlx.com", ""},
      {"long l1.sna", "l1.sna", kLongestTemplate + 1, "s\r", "l2.sna",
       "It is not a .sna snapshot: it is 1048577 bytes, not 49179, 131103 or 147487."},
      {"short l1.sna", "l1.sna", 20186, "s\r", "l2.sna",
       "It is not a .sna snapshot: it is 20186 bytes, not 49179, 131103 or 147487."},
      {"short tharnwld.com", "tharnwld.com", 34535, "c ", "tharnwlx.com",
       "It is not a .com game executable: it is 34535 bytes, not 57468."},
  };
  for (const Case& c : cases) {
    for (const bool oldOutput : {false, true}) {
      WorldSession session;
      session.PutDemoWorld();
      session.folder.Write("world.sna", MakeDemoSnapshot());
      if (oldOutput) session.folder.Write(c.output, Bytes(77, 7));
      if (c.templateLength == 0) {
        std::filesystem::remove(session.folder / c.templateName);
      } else {
        Bytes t = session.folder.Read(c.templateName);
        t.resize(c.templateLength);
        session.folder.Write(c.templateName, t);
      }
      const auto before = session.folder.Contents();
      WorldImage loaded;
      session.Type("lworld\r").When(7, [&](const Page&) { loaded = session.World(); });
      FailureSeen seen;
      seen.Watch(session, 7 + Size(c.save), std::string("Cannot read the template \"") + c.templateName + "\":",
                 c.reason.empty() ? "The file was not found in " + session.folder.Path() + "." : c.reason);
      session.Type(c.save).Type(" q");
      ASSERT_TRUE(session.RunToQuit()) << c.what;
      EXPECT_TRUE(seen.shown) << c.what;
      EXPECT_EQ(session.folder.Contents(), before) << c.what;
      EXPECT_TRUE(SameImage(session.World(), loaded)) << c.what;
    }
  }
}

// Any name that reaches the template's file is refused, and the template stays.
TEST(WorldFileFailures, ASaveOverTheTemplateIsRefused) {
  if (testing::kUnderEmscripten) GTEST_SKIP() << "Emscripten's file system makes no hard links";
  for (const char* typed : {"l1", "L1", "same"}) {
    WorldSession session;
    session.PutDemoWorld();
    std::filesystem::create_hard_link(session.folder / "l1.sna", session.folder / "same.sna");
    const auto before = session.folder.Contents();
    const std::string keys = std::string("s") + typed + "\r";
    // A file system that ignores case finds the template under the name as typed.
    const std::string asTyped = std::string(typed) + ".sna";
    const std::string shownName = asTyped == "same.sna" || testing::kFileSystemIgnoresCase ? asTyped : "l1.sna";
    FailureSeen seen;
    seen.Watch(session, 2 + Size(keys), "Cannot save \"" + shownName + "\":",
               "That is the template itself: type another name.");
    session.Type("l\r").Type(keys).Type(" q");
    ASSERT_TRUE(session.RunToQuit()) << typed;
    EXPECT_TRUE(seen.shown) << typed;
    EXPECT_EQ(session.folder.Contents(), before) << typed;
  }
}

// A typed name in a folder that is not there, or in a file, says so, as the
// command line does.
TEST(WorldFileFailures, ASaveIntoNoFolderNamesTheFolder) {
  struct Case {
    const char* typed;
    const char* reason;
  };
  const Case cases[] = {{"nosub/x", "No such folder."}, {"afile/x", "afile is not a folder."}};
  for (const Case& c : cases) {
    WorldSession session;
    session.PutDemoWorld();
    session.folder.Write("afile", Bytes(1, 0));
    const auto before = session.folder.Contents();
    const std::string keys = std::string("s") + c.typed + "\r";
    FailureSeen seen;
    seen.Watch(session, 2 + Size(keys), "Cannot save \"" + std::string(c.typed) + ".sna\":", c.reason);
    session.Type("l\r").Type(keys).Type(" q");
    ASSERT_TRUE(session.RunToQuit()) << c.typed;
    EXPECT_TRUE(seen.shown) << c.typed;
    EXPECT_EQ(session.folder.Contents(), before) << c.typed;
  }
}

// C has no name to type: an output that is a link to its template is refused
// without asking for another name.
TEST(WorldFileFailures, AnExecutableSaveOverItsTemplateIsRefused) {
  if (testing::kUnderEmscripten) GTEST_SKIP() << "Emscripten's file system makes no hard links";
  WorldSession session;
  session.PutDemoWorld();
  std::filesystem::create_hard_link(session.folder / "tharnwld.com", session.folder / "tharnwlx.com");
  const auto before = session.folder.Contents();
  FailureSeen seen;
  seen.Watch(session, 2 + Size("c "), "Cannot save \"tharnwlx.com\":", "That is the template itself.");
  session.Type("m\r").Type("c ").Type(" q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(session.folder.Contents(), before);
}

TEST(WorldFileFailures, NamesSpelledInAnotherCaseFindTheFile) {
  WorldSession session;
  session.folder.Write("L1.SNA", MakeDemoSnapshot());
  session.folder.Write("THARNWLD.COM", MakeDemoGameExecutable());
  session.folder.Write("L2.SNA", Bytes(10, 1));
  session.folder.Write("ThArNwLx.CoM", Bytes(10, 2));
  session.folder.Write("up.sna", MakeDemoSnapshot());
  // L's "l1.sna" and C's "tharnwld.com" are upper case on disk; M's
  // "THARNWLD.COM" and "UP.sna" are looked for in the other case.
  session.Type("l\r").Type("s\r").Type("m\r").Type("c ").Type("lUP\r").Type("q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_TRUE(
      testing::SameNames(session.files.Opened(), {"L1.SNA", "L1.SNA", "THARNWLD.COM", "THARNWLD.COM", "up.sna"}));
  // The outputs replaced the files of the other spelling and kept their names.
  EXPECT_EQ(session.folder.Read("L2.SNA"), session.folder.Read("L1.SNA"));
  EXPECT_EQ(session.folder.Read("ThArNwLx.CoM"), session.folder.Read("THARNWLD.COM"));
  EXPECT_EQ(session.folder.Contents().size(), 5u);
}

// Windows keeps no permission bits to carry over.
#ifndef _WIN32
TEST(WorldFileFailures, AReplacedOutputKeepsItsPermissions) {
  WorldSession session;
  session.PutDemoWorld();
  session.folder.Write("l2.sna", Bytes(5, 5));
  std::filesystem::permissions(session.folder / "l2.sna", Perms(0640));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  session.Type("l\r").Type("s\r").Type("c ").Type("q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_EQ(session.folder.Mode("l2.sna"), 0640u);
  EXPECT_EQ(session.folder.Mode("tharnwlx.com"), 0666u & ~mask);  // a new file as any other
}
#endif

// The reason shown for each kind of error, in plain words or the system's own.
TEST(WorldFileFailures, TheReasonSaysWhatWentWrong) {
  if (testing::kUnderEmscripten) GTEST_SKIP() << "Emscripten's C library has words of its own for errors";
  struct Case {
    int error;
    const char* reason;
    FileOp op = FileOp::Write;
  };
  const Case cases[] = {{ENOENT, "The file was not found."},
                        {EACCES, "Access to the file was denied."},
                        {EROFS, "The disk is write-protected.", FileOp::Create},
                        {ENOSPC, "The disk is full."},
                        {EFBIG, "The file would be larger than this system allows."},
                        {EISDIR, "That is a folder, not a file.", FileOp::Create},
                        {ENXIO, "That is not a regular file.", FileOp::Create},
                        {EIO, "Input/output error."},
                        {EIO, "Input/output error.", FileOp::SyncFolder}};
  for (const Case& c : cases) {
    WorldSession session;
    session.PutDemoWorld();
    session.When(2, [&](const Page&) { session.files.FailCall(c.op, 1, FileStatus::FromErrno(c.error)); });
    FailureSeen seen;
    // A failed sync of the folder comes after the rename: the file is there.
    const bool replaced = c.op == FileOp::SyncFolder;
    seen.Watch(session, 4, replaced ? "Saved \"l2.sna\", but the disk did not confirm it:" : "Cannot save \"l2.sna\":",
               c.reason);
    session.Type("l\r").Type("s\r").Type(" q");
    ASSERT_TRUE(session.RunToQuit()) << c.reason;
    EXPECT_TRUE(seen.shown) << c.reason;
    EXPECT_EQ(session.folder.Has("l2.sna"), replaced) << c.reason;
  }
}

// Each file operation of each command fails in turn: every time the command
// reports it, the menu comes back, and neither the image, the carry nor any
// file has changed.
TEST(WorldFileFailures, EveryFileOperationOfEveryCommandFailingInTurnLosesNothing) {
  struct Command {
    const char* what;
    std::string before;  // keys that load a world first
    std::string keys;
  };
  const Command commands[] = {
      {"L", "m\r", "l\r"}, {"M", "l\r", "m\r"}, {"S", "l\r", "s\r"}, {"C", "l\r", "c "},
      {"S to a new name", "l\r", "snew\r"},
  };
  auto prepare = [](WorldSession& session) {
    session.PutDemoWorld();
    session.folder.Write("l2.sna", Bytes(300, 3));  // old outputs to be replaced
    session.folder.Write("tharnwlx.com", Bytes(400, 4));
    std::filesystem::permissions(session.folder / "l2.sna", Perms(0640));
  };
  // The carry and the image as the command finds them.
  auto arm = [](WorldSession& session, EditorState& carry, WorldImage& before) {
    carry = session.Editor();
    carry.Carrying = true;  // a carry left open survives a failure
    carry.OriginX = 3, carry.OriginY = 4, carry.CarriedCell = 0x17;
    session.Editor() = carry;
    before = session.World();
  };
  // Each point fails as it would: a file of the wrong type is refused, a
  // write finds the file size limit, the rest fail with an input/output
  // error (Size and Allocate in their own way).
  auto errorAt = [](FileOp op) {
    if (op == FileOp::FileType) return FileStatus::Error(FileStatus::Kind::NotRegularFile, "Not a regular file");
    return FileStatus::FromErrno(op == FileOp::Write ? EFBIG : EIO);
  };
  int failuresTried = 0;
  for (const Command& command : commands) {
    const int armAt = Size(command.before);
    std::array<int, testing::kFileOpCount> calls{};
    std::map<std::string, testing::TempFolder::Entry> saved;  // the folder after the command succeeded
    {
      WorldSession clean;
      prepare(clean);
      std::array<int, testing::kFileOpCount> atArm{};
      EditorState carry;
      WorldImage before;
      clean.When(armAt, [&](const Page&) {
        arm(clean, carry, before);
        for (std::size_t op = 0; op < calls.size(); ++op) atArm[op] = clean.files.Calls(FileOp(op));
      });
      clean.Type(command.before).Type(command.keys).Type("q");
      ASSERT_TRUE(clean.RunToQuit()) << command.what;
      for (std::size_t op = 0; op < calls.size(); ++op) calls[op] = clean.files.Calls(FileOp(op)) - atArm[op];
      saved = clean.folder.Contents();
    }
    for (std::size_t op = 0; op < calls.size(); ++op) {
      for (int nth = 1; nth <= calls[op]; ++nth) {
        const std::string what = std::string(command.what) + ": " + testing::FileOpName(FileOp(op)) + " #" +
                                 std::to_string(nth);
        WorldSession session;
        prepare(session);
        WorldImage before;
        EditorState carry;
        session.When(armAt, [&](const Page&) {
          arm(session, carry, before);
          session.files.FailCall(FileOp(op), nth, errorAt(FileOp(op)));
        });
        FailureSeen seen;
        session.When(armAt + Size(command.keys), [&](const Page& screen) {
          seen.shown = true;
          EXPECT_TRUE(TextShown(screen, 5, kFailureWaitY, "Press any key...")) << what;
        });
        const auto files = session.folder.Contents();
        session.Type(command.before).Type(command.keys).Type(" q");
        ASSERT_TRUE(session.RunToQuit()) << what;
        EXPECT_TRUE(session.files.FaultHit()) << what;
        EXPECT_TRUE(seen.shown) << what;
        // The folder's sync confirms a rename already made: the output is
        // then the whole new file, and the screen says it is unconfirmed.
        EXPECT_EQ(session.folder.Contents(), FileOp(op) == FileOp::SyncFolder ? saved : files) << what;
        EXPECT_TRUE(SameImage(session.World(), before)) << what;
        EXPECT_TRUE(session.Editor().Carrying) << what;
        ++failuresTried;
      }
    }
  }
  EXPECT_GT(failuresTried, 0);
}

}  // namespace
}  // namespace tharn
