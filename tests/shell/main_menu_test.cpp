/*
 * Checks the main menu pixel by pixel, and its key handling through whole scripted runs. An
 * expected screen starts from a stored picture of the first pass, over which a second graphics
 * device draws the row 2 message and the tiles that a generator kept here predicts. The drawing
 * tests call DrawMenu directly after StartUp, while the key tests queue their keys on the headless
 * host and then call Run. The generator's seed links the two halves: a pass takes 128 numbers, so
 * how far the seed has moved tells how many menus were drawn. Predictions must therefore take
 * their numbers in drawing order, starting from seed 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include "platform/text_sink.h"
#include <string>
#include <vector>

#include "drawing/tile_set.h"
#include "hosts/headless/headless_host.h"
#include "shell/menu_texts.h"
#include "support/headless_program.h"
#include "support/png_reading.h"
#include "support/screen_checks.h"

namespace tharn {
namespace {

using testing::HeadlessProgram;

constexpr int kMaxX = 639;
constexpr int kMaxY = 479;

// Both messages are spelled out again here, so a change to the texts in menu_texts.h fails the
// MenuTexts test until these are changed too.
constexpr const char* kNoData = "I HAVEN`T SEEN ThW !";
constexpr const char* kDataPresent = "THE ThW IS INSIDE !";
constexpr int kBrown = 6;

// The first pass of a run without a world, as it was drawn once and checked
// by eye: tests/data/main_menu.png (a deliberate change of the menu draws it
// anew, through EncodeIndexedPng, to be looked at again). Its frames and
// texts stay from pass to pass; the mosaics and the message of row 2 change.
const Page& StoredMenu() {
  // The picture is decoded once and kept for all tests. If that fails, the failure is recorded in
  // the test that asked first, and later callers get the same all-zero page.
  static const Page stored = [] {
    Page page{};
    std::string error;
    const std::optional<testing::DecodedPicture> picture =
        testing::DecodePng(testing::ReadTestData("main_menu.png"), error);
    const auto colours = picture ? testing::PaletteColoursOf(*picture) : std::nullopt;
    // The sizes must agree before the copy below, which writes one colour per pixel into a page of
    // fixed size.
    if (!colours || colours->size() != page.size()) {
      ADD_FAILURE() << "cannot read " << testing::TestDataPath("main_menu.png") << ": " << error;
      return page;
    }
    std::copy(colours->begin(), colours->end(), page.begin());
    return page;
  }();
  return stored;
}

// Where a text of the menu stands, and the colour it is drawn in.
struct PlacedText {
  int x, y, colour;
  std::string words;
};
std::vector<PlacedText> PlacedTexts() {
  std::vector<PlacedText> placed;
  int colour = 15;
  for (const MenuText& t : MenuTexts) {
    // A negative colour keeps that of the text before it, so the table has to be walked in order;
    // 15 holds until an entry sets another.
    if (t.colour >= 0) colour = t.colour;
    // With fromBottom set, y counts upwards from row 479, so a y of 10 lands on 469. A null text
    // is replaced by the message for no data.
    placed.push_back({t.x, t.fromBottom ? kMaxY - t.y : t.y, colour, t.text ? t.text : kNoDataText});
  }
  return placed;
}

// Each mosaic is 8 by 8 tiles of 7 pixels. Column 1 starts at 7 * 1 + 4 = 11 and column 8 ends at
// 7 * 8 + 4 + 6 = 66; the right one lies 561 further on, and the rows run from 14 to 69.
bool InMosaic(int x, int y) { return y >= 14 && y <= 69 && ((x >= 11 && x <= 66) || (x >= 572 && x <= 627)); }

// The tiles of one pass, from the generator that starts at seed 0: for each
// column i and row j, the left tile then the right one.
class TileSequence {
 public:
  int Next() {
    // The unsigned 32-bit arithmetic wraps around, and the generator relies on that.
    seed_ = seed_ * 134775813u + 1u;
    // The product needs 64 bits: its upper half scales the seed to 0 to 9, and adding 1 gives
    // tiles 1 to 10. From seed 0 the first step makes the seed 1, and 10 >> 32 is 0, so the first
    // tile is 1.
    return static_cast<int>((std::uint64_t{seed_} * 10) >> 32) + 1;
  }
  std::uint32_t seed() const { return seed_; }

 private:
  std::uint32_t seed_ = 0;
};

struct MosaicTiles {
  // Index 0 stays unused, so that i and j can go straight into the position formulas.
  int left[9][9];   // [i][j], 1-based
  int right[9][9];
};
MosaicTiles NextPass(TileSequence& sequence) {
  MosaicTiles tiles{};
  for (int i = 1; i <= 8; ++i)
    for (int j = 1; j <= 8; ++j) {
      // Left and right take turns at one sequence; swapping these two lines would exchange the
      // mosaics' tiles.
      tiles.left[i][j] = sequence.Next();
      tiles.right[i][j] = sequence.Next();
    }
  return tiles;
}

// The number of menu passes a run drew, read from how far the generator went.
int PassesDrawn(const Program& program) {
  TileSequence sequence;
  for (int passes = 0; passes < 64; ++passes) {
    // The seed is compared before stepping on, so a run that drew nothing gives 0. The answer
    // holds only while nothing but menu passes takes numbers, and a seed not met within 63 passes
    // gives -1.
    if (sequence.seed() == program.machine().runTime.Seed()) return passes;
    for (int n = 0; n < 128; ++n) sequence.Next();
  }
  return -1;
}

// Two pages alike, or the first pixel where they differ.
::testing::AssertionResult SamePage(const Page& actual, const Page& expected) {
  return testing::BoxMatches(actual, expected, {0, 0, kScreenWidth - 1, kScreenHeight - 1});
}

// A program after start-up, for drawing menu passes directly.
class MenuScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    run.program->StartUp();
    reference.InitGraph(0, 0, "");
  }

  void DrawMenu() { run.program->shell().DrawMenu(); }
  const ImageBuffer& Tile(int t) { return run.program->tiles().TileImage(t); }

  // The screen a pass should leave: the stored first pass, with the message
  // of row 2 and the mosaics drawn over it on a device of the test's own.
  const Page& ExpectedScreen(const char* row2, const MosaicTiles& mosaics) {
    reference.ClearDevice();
    const Page& stored = StoredMenu();
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) reference.PutPixel(x, y, stored[y * kScreenWidth + x]);
    // The stored picture already holds the message for no data, so the whole width of the longer
    // message is blacked out first: 20 characters, x from 295 to 454. Otherwise the old letters
    // would show through the new ones.
    const int longest = static_cast<int>(std::max(std::strlen(kNoData), std::strlen(kDataPresent)));
    for (int y = 92; y < 100; ++y)
      for (int x = 295; x < 295 + 8 * longest; ++x) reference.PutPixel(x, y, 0);
    reference.SetColor(12);
    reference.OutTextXY(295, 92, row2);
    for (int i = 1; i <= 8; ++i)
      for (int j = 1; j <= 8; ++j) {
        // Tile (1, 1) lands at (11, 14) on the left and at (572, 14) on the right, the corners
        // that InMosaic uses.
        reference.PutImage(7 * i + 4, 7 * j + 7, Tile(mosaics.left[i][j]), 0);
        reference.PutImage(7 * i + 565, 7 * j + 7, Tile(mosaics.right[i][j]), 0);
      }
    return reference.PagePixels(0);
  }

  // Whether the 7 x 7 block at (x, y) shows tile t.
  bool ShowsTile(int x, int y, int t) {
    // A device of its own keeps this from disturbing whatever `reference` holds. The tile is drawn
    // at the origin and its 49 pixels are compared with the block on the screen.
    HeadlessHost host;
    StringTextSink out, err;
    GraphDevice tile(host, out, err);
    tile.InitGraph(0, 0, "");
    tile.PutImage(0, 0, Tile(t), 0);
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 7; ++c)
        if (run.Pixel(x + c, y + r) != tile.PagePixels(0)[r * kScreenWidth + c]) return false;
    return true;
  }

  HeadlessProgram run;
  HeadlessHost referenceHost;
  StringTextSink referenceOut, referenceErr;
  // Members are built in the order of their declaration, so this one has to come after the host
  // and the two sinks it is given.
  GraphDevice reference{referenceHost, referenceOut, referenceErr};
};

TEST_F(MenuScreen, FirstPassWithoutDataMatchesTheLayout) {
  DrawMenu();
  TileSequence sequence;
  EXPECT_TRUE(SamePage(run.Screen(), ExpectedScreen(kNoData, NextPass(sequence))));
  // NextPass has moved the sequence on by 128 numbers, so equal seeds show that the pass took
  // exactly as many.
  EXPECT_EQ(run.program->machine().runTime.Seed(), sequence.seed());
}

TEST_F(MenuScreen, WithDataRowTwoSaysTheGameIsInside) {
  run.program->world().DataLoaded = true;
  DrawMenu();
  TileSequence sequence;
  EXPECT_TRUE(SamePage(run.Screen(), ExpectedScreen(kDataPresent, NextPass(sequence))));
}

// The four points are checked in the stored picture itself, so a blank or wrong picture cannot
// pass as a reference. The loop then compares in both directions: brown missing and brown too many
// both fail.
TEST_F(MenuScreen, FramesAndNestsAreBrownAndTheOnlyBrownOutsideTheMosaics) {
  DrawMenu();
  const Page& stored = StoredMenu();
  // The innermost nests, as the layout gives them.
  EXPECT_EQ(testing::PixelOf(stored, 58, 136), kBrown);
  EXPECT_EQ(testing::PixelOf(stored, 96, 176), kBrown);
  EXPECT_EQ(testing::PixelOf(stored, 536, 136), kBrown);
  EXPECT_EQ(testing::PixelOf(stored, 581, 176), kBrown);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      if (InMosaic(x, y)) continue;
      ASSERT_EQ(run.Pixel(x, y) == kBrown, testing::PixelOf(stored, x, y) == kBrown) << x << "," << y;
    }
}

// Each text is drawn alone on the cleared reference device, and every pixel that is not 0 there
// must have the text's colour in the finished menu.
TEST_F(MenuScreen, EveryTextShowsInItsColourUncoveredAndInsideTheScreen) {
  DrawMenu();
  int row = 0;
  for (const PlacedText& text : PlacedTexts()) {
    ++row;
    const std::string& words = text.words;
    reference.ClearDevice();
    reference.SetColor(text.colour);
    reference.OutTextXY(text.x, text.y, words);
    int shown = 0;
    for (int y = text.y; y < text.y + 8; ++y)
      for (int x = text.x; x < text.x + 8 * static_cast<int>(words.size()); ++x) {
        // This has to come before the pixel lookups: an x of 640 would index the first pixel of
        // the next row.
        ASSERT_LE(x, kMaxX) << "row " << row << " runs off the screen";
        if (reference.PagePixels(0)[y * kScreenWidth + x] == 0) continue;
        ++shown;
        // No later drawing, such as a mosaic, covers a pixel of the text.
        ASSERT_EQ(run.Pixel(x, y), text.colour) << "row " << row << " at " << x << "," << y;
      }
    // A text made only of blanks has no pixels to show, so it is exempt.
    if (words.find_first_not_of(' ') != std::string::npos) {
      EXPECT_GT(shown, 0) << "row " << row;
    }
  }
}

TEST(MenuTexts, CreditAndContactLinesAreOneLineOfAtMost78Characters) {
  for (int row : {12, 21, 22, 23}) {
    // Rows are counted from 1 and the table from 0, so row 12 is entry 11.
    const char* text = MenuTexts[row - 1].text;
    ASSERT_NE(text, nullptr) << "row " << row;
    const std::size_t length = std::strlen(text);
    EXPECT_LE(length, 78u) << "row " << row;
    EXPECT_GT(length, 0u) << "row " << row;
    EXPECT_EQ(std::strpbrk(text, "\r\n"), nullptr) << "row " << row;
  }
  // The message of row 2, for both states, fits in the menu box.
  for (const char* text : {kNoDataText, kDataPresentText}) EXPECT_LE(295 + 8 * std::strlen(text) - 1, 477u);
  EXPECT_STREQ(kNoDataText, kNoData);
  EXPECT_STREQ(kDataPresentText, kDataPresent);
}

// The tiles are written out as numbers, which checks the program without relying on TileSequence.
// In drawing order they read 1, 1, 9, 3, 3, 7 and so on, left and right by turns.
TEST_F(MenuScreen, FirstMosaicColumnsOfARun) {
  DrawMenu();
  const int left[] = {1, 9, 3, 4, 4, 1, 1, 1};
  const int right[] = {1, 3, 7, 2, 5, 5, 9, 3};
  for (int j = 1; j <= 8; ++j) {
    EXPECT_TRUE(ShowsTile(11, 7 * j + 7, left[j - 1])) << "left, row " << j;
    EXPECT_TRUE(ShowsTile(572, 7 * j + 7, right[j - 1])) << "right, row " << j;
  }
}

TEST_F(MenuScreen, EachPassDrawsNewMosaicsFromTheNext128Numbers) {
  DrawMenu();
  const Page first = run.Screen();
  DrawMenu();
  TileSequence sequence;
  // The first pass's 128 numbers are taken and dropped, so that the next call predicts the second
  // pass.
  NextPass(sequence);
  const MosaicTiles second = NextPass(sequence);
  EXPECT_TRUE(SamePage(run.Screen(), ExpectedScreen(kNoData, second)));
  int changed = 0;
  for (int y = 14; y <= 69; ++y)
    for (int x = 0; x < kScreenWidth; ++x) changed += InMosaic(x, y) && first[y * kScreenWidth + x] != run.Pixel(x, y);
  EXPECT_GT(changed, 0);
  // Outside the mosaics nothing changed.
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
    if (!InMosaic(i % kScreenWidth, i / kScreenWidth)) {
      ASSERT_EQ(first[i], run.Screen()[i]) << i;
    }
}

TEST_F(MenuScreen, APassEndsWithWhiteAsTheColourAndPageZeroActive) {
  // Any colour but 15 serves here: it shows that the pass sets white itself and does not just
  // leave it as it was.
  run.program->machine().graph.SetColor(3);
  DrawMenu();
  EXPECT_EQ(run.program->machine().graph.GetColor(), 15);
  run.program->machine().graph.PutPixel(320, 3, 9);
  EXPECT_EQ(run.Pixel(320, 3), 9);
}

// The first pass shows the other message, on a screen cleared with another background colour. The
// second must match a screen built afresh, with no trace of either.
TEST_F(MenuScreen, APassStartsFromACleanScreen) {
  run.program->machine().graph.SetBkColor(4);
  run.program->machine().graph.ClearDevice();
  run.program->world().DataLoaded = true;
  DrawMenu();
  run.program->world().DataLoaded = false;
  DrawMenu();
  TileSequence sequence;
  NextPass(sequence);
  EXPECT_TRUE(SamePage(run.Screen(), ExpectedScreen(kNoData, NextPass(sequence))));
}

// A whole run on a key script.
struct Script {
  const char* name;
  std::function<void(HeadlessHost&)> keys;
  int passes;        // menus drawn
  std::size_t keysLeft;
};

// The first menu counts as a pass, and each key that does not quit adds one. A special key arrives
// as 0 and then its scan code, so it counts twice: up arrow gives 1 + 2 = 3 before "q" ends the
// run. Page Down is 81, the code of "Q", so it quits after two passes and leaves the "x" unread.
TEST(MainMenuKeys, DispatchWithoutData) {
  const Script scripts[] = {
      {"q", [](HeadlessHost& h) { h.Type("q"); }, 1, 0},
      {"Q", [](HeadlessHost& h) { h.Type("Qx"); }, 1, 1},
      {"other key", [](HeadlessHost& h) { h.Type("xq"); }, 2, 0},
      {"digit, blank, Esc", [](HeadlessHost& h) { h.Type("7 \x1bq"); }, 4, 0},
      {"C without data", [](HeadlessHost& h) { h.Type("Cq"); }, 2, 0},
      {"c without data", [](HeadlessHost& h) { h.Type("cq"); }, 2, 0},
      {"S without data", [](HeadlessHost& h) { h.Type("Sq"); }, 2, 0},
      {"s without data", [](HeadlessHost& h) { h.Type("sq"); }, 2, 0},
      {"up arrow", [](HeadlessHost& h) { h.Press(72).Type("q"); }, 3, 0},
      {"down arrow", [](HeadlessHost& h) { h.Press(80).Type("q"); }, 3, 0},
      {"left arrow", [](HeadlessHost& h) { h.Press(75).Type("q"); }, 3, 0},
      {"Delete (S) without data", [](HeadlessHost& h) { h.Press(83).Type("q"); }, 3, 0},
      {"F9 (C) without data", [](HeadlessHost& h) { h.Press(67).Type("q"); }, 3, 0},
      {"Page Down ends", [](HeadlessHost& h) { h.Press(81).Type("x"); }, 2, 1},
  };
  for (const Script& script : scripts) {
    // A new program for each script puts the seed back to 0, where PassesDrawn starts counting.
    HeadlessProgram run;
    script.keys(run.host);
    int waits = 0;
    bool white = true;
    run.host.onWait = [&](const Page&) {
      ++waits;
      // One wait in another colour turns this false for the rest of the run.
      white = white && run.program->machine().graph.GetColor() == 15;
    };
    EXPECT_EQ(run.Run(), 0) << script.name;
    EXPECT_EQ(PassesDrawn(*run.program), script.passes) << script.name;
    EXPECT_EQ(run.host.KeysLeft(), script.keysLeft) << script.name;
    // The run must end by a key. Having no keys left is not exhaustion: the "q" script leaves 0
    // and still expects false.
    EXPECT_FALSE(run.host.ScriptExhausted()) << script.name;
    EXPECT_FALSE(run.host.DisplayOpen()) << script.name;
    EXPECT_TRUE(white) << script.name;
    EXPECT_TRUE(run.out.str().empty()) << script.name;
  }
}

TEST(MainMenuKeys, TheMenuIsShownBeforeEachKeyIsRead) {
  HeadlessProgram run;
  run.host.Type("xq");
  std::vector<Page> seen;
  run.host.onWait = [&](const Page& shown) {
    seen.push_back(shown);
    EXPECT_EQ(shown, run.Screen());
  };
  ASSERT_EQ(run.Run(), 0);
  // The count is asserted first, because the lines below index both pages.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0][0], 6);
  EXPECT_NE(seen[0], seen[1]);  // new mosaics
}

// Runs a script and says what came of it, for comparing two scripts.
struct Outcome {
  int exitCode;
  int passes;
  std::string out;
  std::size_t keysLeft;
};
Outcome RunScript(const std::function<void(HeadlessHost&)>& keys) {
  HeadlessProgram run;
  keys(run.host);
  const int code = run.Run();
  return {code, PassesDrawn(*run.program), run.out.str(), run.host.KeysLeft()};
}

// Comparing with a typed "M" keeps the test independent of what that command goes on to do with
// the "q".
TEST(MainMenuKeys, RightArrowActsAsM) {
  // The arrow arrives as 0, which only redraws, then "M".
  const Outcome typed = RunScript([](HeadlessHost& h) { h.Type("Mq"); });
  const Outcome arrow = RunScript([](HeadlessHost& h) { h.Press(77).Type("q"); });
  EXPECT_EQ(arrow.exitCode, typed.exitCode);
  EXPECT_EQ(arrow.out, typed.out);
  EXPECT_EQ(arrow.keysLeft, typed.keysLeft);
  EXPECT_EQ(arrow.passes, typed.passes + 1);
}

TEST(MainMenuKeys, LowerCaseLettersActAsUpperCase) {
  // Only these three pairs are compared here; the dispatch table above covers both cases of Q, C
  // and S.
  for (const char* letters : {"Mm", "Ll", "Ee"}) {
    const std::string upper = std::string(1, letters[0]) + "q";
    const std::string lower = std::string(1, letters[1]) + "q";
    const Outcome a = RunScript([&](HeadlessHost& h) { h.Type(upper); });
    const Outcome b = RunScript([&](HeadlessHost& h) { h.Type(lower); });
    EXPECT_EQ(a.exitCode, b.exitCode) << letters;
    EXPECT_EQ(a.out, b.out) << letters;
    EXPECT_EQ(a.passes, b.passes) << letters;
    EXPECT_EQ(a.keysLeft, b.keysLeft) << letters;
  }
}

TEST(MainMenuKeys, CtrlBreakAtTheMenuEndsWithCode255) {
  HeadlessProgram run;
  // The "q" behind the break would end the run with code 0, so a break that was ignored shows up
  // as a wrong exit code.
  run.host.Push({HostEvent::Kind::Break, 0}).Type("q");
  EXPECT_EQ(run.Run(), 255);
  EXPECT_EQ(run.out.str(), "^C\n");
  EXPECT_EQ(PassesDrawn(*run.program), 1);
}

}  // namespace
}  // namespace tharn
