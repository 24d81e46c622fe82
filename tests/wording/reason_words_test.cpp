#include "wording/reason_words.h"

#include <gtest/gtest.h>

#include <string>

#include "text/code_page_437.h"
#include "world/formats/world_file_kinds.h"

namespace tharn {
namespace {

// `before` and `n` times `text`, built by appending (GCC 12 misreads the
// same built with operator+ as an overlapping copy).
std::string Times(const char* before, const char* text, int n) {
  std::string all(before);
  for (int i = 0; i < n; ++i) all.append(text);
  return all;
}

// A long folder keeps its end, from a folder boundary on, and the line fits
// the failure screen.
TEST(ReasonWords, AMissingFileNamesItsFolderInALineThatFits) {
  const std::string deep = "/home/someone/a/rather/long/path/to/where/the/tharnwold/files/are/kept/games";
  struct Case {
    std::string folder;
    std::string reason;
  };
  const Case cases[] = {
      {"/home/pat/games", "The file was not found in /home/pat/games."},
      {"/" + std::string(51, 'x'), "The file was not found in /" + std::string(51, 'x') + "."},
      {deep, "The file was not found in .../path/to/where/the/tharnwold/files/are/kept/games."},
      {"/" + std::string(80, 'y'), "The file was not found in ..." + std::string(49, 'y') + "."},
      // Characters, not bytes, take the columns: "é" is two bytes, and one
      // that would be cut in two is left out whole.
      {Times("/", "é", 51), Times("The file was not found in /", "é", 51).append(".")},
      {Times("/", "é", 80), Times("The file was not found in ...", "é", 49).append(".")},
      {Times("/", "中", 60).append("/games"), "The file was not found in .../games."},
  };
  for (const Case& c : cases) {
    const std::string words = ReasonWords({.fault = Fault::NotFoundInFolder, .words = c.folder});
    EXPECT_EQ(words, c.reason) << c.folder;
    EXPECT_LE(Cp437OfUtf8(words).size(), kScreenColumns) << c.folder;
  }
}

// The reasons that no file of the tests' own gives, in the words the screen
// and the command line show; the others are pinned where a file gives them.
TEST(ReasonWords, EachReasonHasItsSentence) {
  struct Case {
    Reason reason;
    std::string words;
  };
  const Case cases[] = {
      {Reason::Of(Fault::NoMemory), "There is not enough memory for it."},
      {Reason::Of(Fault::NotATemplateOfKind), "It is not a template for this kind of file."},
      {Reason::Of(Fault::NotAMachineSource), "It is not a snapshot that the machine's state can come from."},
      {Reason::Of(Fault::LibraryNotStarted), "The snapshot library could not be started."},
      {{.fault = Fault::LibraryFailed, .words = "Aborted"}, "The snapshot library ended without an answer (Aborted)."},
      {Reason::Of(Fault::NoSnapshotLibrary),
       "This build of tharnwold reads and writes only .sna and .com files: it was made without libspectrum."},
      {Reason::Of(Fault::NoWorldMemory), "It is not a world file: its machine has no memory where the world lies."},
      {Reason::Of(Fault::Unreadable, &kZ80File), "It is not a .z80 snapshot that can be read."},
      {{.fault = Fault::Unreadable, .kind = &kSzxFile, .words = "unknown block"},
       "It is not a .szx snapshot: unknown block."},
      {Reason::Of(Fault::NotMade, &kSzxFile), "The .szx snapshot could not be made."},
      {{.fault = Fault::NotMade, .kind = &kZ80File, .words = "out of range"},
       "The .z80 snapshot could not be made: out of range."},
      {Reason::Of(Fault::NotGivenBack, &kZ80File), "The .z80 snapshot made does not give the world back."},
      {Reason::Of(Fault::TooShortForHeader, &kSzxFile, 1, kSzxHeaderBytes),
       "It is not a .szx snapshot: it is too short for its header (1 byte, at least 8 needed)."},
      {Reason::Of(Fault::TooShort, &kSnapshotFile, 100, kSnaBytes),
       "It is not a .sna snapshot: it is too short (100 bytes, at least " + std::to_string(kSnaBytes) + " needed)."},
      {Reason::Of(FileStatus::Error(FileStatus::Kind::NotAFolder, "/a/b")), "/a/b is not a folder."},
      {Reason::Of(FileStatus::Error(FileStatus::Kind::Other, "Input/output error")), "Input/output error."},
  };
  for (const Case& c : cases) EXPECT_EQ(ReasonWords(c.reason), c.words);
}

}  // namespace
}  // namespace tharn
