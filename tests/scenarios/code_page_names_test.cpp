// Names typed in code page 437: the prompt echoes them with the font's own
// glyphs, the files they name are UTF-8 on the disk (UTF-16 on Windows), and
// a folder's names are matched against them as the same characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "machine/graphics/font8x8.h"
#include "machine/keys/key_script.h"
#include "shell/world_files.h"
#include "support/screen_checks.h"
#include "support/world_session.h"
#include "text/code_page_437.h"
#include "wording/reason_words.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::TextShown;
using testing::WorldSession;

constexpr int kEchoY = testing::kMaxY - 20;

// The events of a key script, as the window would get them.
std::vector<HostEvent> Script(const std::string& keys) {
  std::vector<HostEvent> events;
  std::string error;
  EXPECT_TRUE(KeyScriptEvents(keys, events, error)) << keys << ": " << error;
  return events;
}

WorldSession& Keys(WorldSession& session, const std::string& keys) {
  for (const HostEvent& event : Script(keys)) session.run.host.Push(event);
  return session;
}

// A name given in UTF-8, as the file system takes it on every system.
std::filesystem::path NativeName(const testing::TempFolder& folder, const std::string& utf8) {
  return std::filesystem::path(folder.Path()) / std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The echo of "Çüé" at the prompt, as it was drawn once and checked by eye:
// its three cells at (5, MaxY - 20) with a column and a row of black around
// them, from (4, MaxY - 21) to (29, MaxY - 12).
constexpr const char* kEchoOfCue[] = {
    "..........................",
    "..#####...##.##......##...",
    ".##...##............##....",
    ".##......##...##..#####...",
    ".##......##...##.##...##..",
    ".##......##...##.#######..",
    ".##...##.##...##.##.......",
    "..#####...######..#####...",
    "...##.....................",
    "..........................",
};

TEST(CodePageNames, ThePromptEchoesCodePageCharactersWithTheirGlyphs) {
  WorldSession session;
  session.run.program->StartUp();
  Keys(session, "Çüé{Enter}");
  FileNamePrompt& prompt = session.run.program->worldFiles().Prompt();
  EXPECT_EQ(prompt.PromptFileName(), "\x80\x81\x82");
  // The picture as the screen holds it, to show beside the stored one.
  std::string shown;
  for (int y = kEchoY - 1; y <= kEchoY + 8; ++y) {
    for (int x = 4; x <= 29; ++x) shown += testing::PixelOf(session.run.Screen(), x, y) == 15 ? '#' : '.';
    shown += '\n';
  }
  std::string stored;
  for (const char* row : kEchoOfCue) stored.append(row).append("\n");
  EXPECT_EQ(shown, stored);
}

TEST(CodePageNames, AnExtendedKeysSecondCodeIsEchoedWithItsGlyph) {
  // F11 is 0 and 133, F12 0 and 134: "Q" and the glyphs of "à" and "å".
  WorldSession session;
  session.run.program->StartUp();
  Keys(session, "{F11}{F12}{Enter}");
  FileNamePrompt& prompt = session.run.program->worldFiles().Prompt();
  EXPECT_EQ(prompt.PromptFileName(), "Q\x85Q\x86");
  EXPECT_TRUE(TextShown(session.run.Screen(), 5, kEchoY, "Q\x85Q\x86"));
  EXPECT_NE(FontGlyph(0x85), Glyph{});
}

TEST(CodePageNames, ASaveUnderATypedAccentedNameWritesItsUtf8Name) {
  // The euro is not in the code page: typed, it gives nothing.
  for (const char* name : {"éa", "é€a"}) {
    WorldSession session;
    session.PutDemoWorld();
    Keys(session, std::string("l{Enter}s") + name + "{Enter}q");
    ASSERT_TRUE(session.RunToQuit()) << name;
    EXPECT_EQ(session.files.Replaced(), std::vector<std::string>{"éa.sna"}) << name;
    // On the disk: the bytes of UTF-8, or on Windows the UTF-16 of "éa.sna".
#ifdef _WIN32
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(session.folder.Path()) / L"\u00E9a.sna")) << name;
#else
    EXPECT_TRUE(std::filesystem::exists(session.folder / "\xC3\xA9" "a.sna")) << name;
#endif
    EXPECT_EQ(session.folder.Contents().size(), 3u) << name;
    EXPECT_EQ(session.run.host.Title(), "MAP EDITOR FOR THARNWOLD - éa.sna") << name;
  }
}

TEST(CodePageNames, ALoadFindsTheFileAnAccentedNameWasSavedUnder) {
  WorldSession session;
  session.PutDemoWorld();
  Keys(session, "l{Enter}séa{Enter}léa{Enter}q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_EQ(session.files.Opened(), (std::vector<std::string>{"l1.sna", "l1.sna", "éa.sna"}));
  EXPECT_TRUE(session.World().DataLoaded);
  EXPECT_EQ(session.run.host.Title(), "MAP EDITOR FOR THARNWOLD - éa.sna");
}

// Case counts for the letters of ASCII alone: "éA" finds "éa.sna", "Éa" does
// not, and a name with a character that the code page lacks is found by no
// name the keyboard can type.
TEST(CodePageNames, TypedNamesMatchFolderNamesInCaseOnlyForAsciiLetters) {
  struct Case {
    const char* onDisk;
    const char* typed;
    bool found;
  };
  const Case cases[] = {
      {"éa.sna", "éA", true},
      {"ÉA.SNA", "Éa", true},
      {"éa.sna", "Éa", testing::kFileSystemIgnoresCase},  // the system's own folding, where it has one
      {"őa.sna", "öa", false},
      {"őa.sna", "oa", false},
  };
  for (const Case& c : cases) {
    WorldSession session;
    session.PutDemoWorld();
    session.folder.Write("other.sna", session.folder.Read("l1.sna"));
    std::filesystem::rename(std::filesystem::path(session.folder.Path()) / "other.sna",
                            NativeName(session.folder, c.onDisk));
    Keys(session, std::string("l") + c.typed + "{Enter} q");
    ASSERT_TRUE(session.RunToQuit()) << c.onDisk << " " << c.typed;
    EXPECT_EQ(session.World().DataLoaded, c.found) << c.onDisk << " " << c.typed;
  }
}

// The failure screen names the file and its folder in the font's glyphs; a
// character the font lacks shows as "?".
TEST(CodePageNames, TheFailureScreenShowsTheNameInTheCodePage) {
  testing::TempFolder folder;
  std::filesystem::create_directory(NativeName(folder, "中文"));
  NativeFileService files(folder.Path() + "/中文");
  testing::HeadlessProgram run(files);
  bool shown = false;
  run.host.onWait = [&, waits = 0](const Page& screen) mutable {
    if (++waits != 4) return;  // L, "ñ", Enter: the failure screen waits for a key
    shown = true;
    EXPECT_TRUE(TextShown(screen, 5, testing::kFailureHeadingY, "Cannot load \"\xA4.sna\":"));
    const std::string reason = Cp437OfUtf8(NotFoundIn(files.CurrentFolder()));
    EXPECT_NE(reason.find("??."), std::string::npos) << reason;
    EXPECT_TRUE(TextShown(screen, 5, testing::kFailureReasonY, reason));
  };
  for (const HostEvent& event : Script("lñ{Enter} q")) run.host.Push(event);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace tharn
