/*
 * Opens the map editor on made-up worlds and compares the screen it leaves with the expected
 * pixels and texts: map tiles, cursor marks, status panel, legend and key panel. The tests on the
 * shared fixture type no keys and see the editor as it first draws itself. The status tests build
 * worlds of their own, queue moves from the start cell (22, 37) and read the panel afterwards.
 * Keys have to be queued before the run, because the screen is examined once it has returned. One
 * test goes without a world and watches the program at its waits instead.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/editor_session.h"
#include "support/screen_checks.h"

namespace tharn {
namespace {

using testing::Box;
using testing::CellAt;
using testing::EditorSession;
using testing::FieldShows;
using testing::ImageAt;
using testing::MovesFromStart;
using testing::OutlineIn;
using testing::PixelOf;
using testing::ReferenceScreen;
using testing::TextShown;

// Top pixel rows of the two status lines. Text is eight pixels high, so they cover 439 to 446 and
// 459 to 466, inside the frames at 434 to 449 and 454 to 469.
constexpr int kRow1 = 439;  // MaxY - 40
constexpr int kRow2 = 459;  // MaxY - 20

// A map of every terrain and object; the start cell (22, 37) holds a Keep
// with the Shelter, in area 34.
void BuildMixedWorld(WorldImage& world) {
  // Has to come first: the loop below replaces the cells alone, and the areas remain those of the
  // plain world.
  testing::BuildPlainWorld(world);
  // The low four bits are the terrain, the high four the object. At (22, 37) the terrain is (66 +
  // 37) % 16 = 7, the Keep, and the object 22 % 16 = 6, the Shelter. Terrain moves on by 3 per
  // column and 1 per row, so a tile drawn one cell off does not match.
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x)
      testing::SetCell(world, x, y, static_cast<std::uint8_t>((3 * x + y) % 16 + 16 * (x % 16)));
}

// GoogleTest makes a new fixture object for every test, so each one opens the editor afresh and
// none sees another's screen.
class OpenedEditor : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test examines the screen of a
  // failed run.
  void SetUp() override { ASSERT_EQ(session.Run(), 0); }
  const Page& Screen() const { return session.Screen(); }

  EditorSession session{BuildMixedWorld};
};

TEST_F(OpenedEditor, DrawsEveryCellButTheCursorCellFromItsTile) {
  const TileSet& tiles = session.run.program->tiles();
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) {
      // The cursor marks cover most of this cell's tile; the next test checks it.
      if (x == 22 && y == 37) continue;
      // Terrain counts from 0 and tiles from 1.
      const int t = CellAt(session.World(), x, y) % 16 + 1;
      // Tiles are 7 pixels square and cell 1 starts at pixel 0, so column 64 ends at 447 and row
      // 61 at 426, clear of the panels. The assertion stops at the first wrong cell, as a shifted
      // map would otherwise report thousands.
      ASSERT_TRUE(ImageAt(Screen(), 7 * x - 7, 7 * y - 7, tiles.TileImage(t))) << "cell " << x << ", " << y;
    }
}

TEST_F(OpenedEditor, PutsTheCursorMarksOnTheStartCell) {
  EXPECT_EQ(session.State().CursorX, 22);
  EXPECT_EQ(session.State().CursorY, 37);
  // The cell's corner is 7 * 22 - 7 = 147 and 7 * 37 - 7 = 252. The second outline lies one pixel
  // further in, which leaves 149 to 151 by 254 to 256 for the tile.
  EXPECT_TRUE(OutlineIn(Screen(), {147, 252, 153, 258}, 13));
  EXPECT_TRUE(OutlineIn(Screen(), {148, 253, 152, 257}, 15));
  // Only the 3 x 3 centre of the Keep tile shows.
  const ImageBuffer& keep = session.run.program->tiles().TileImage(8);
  // The image's pixels start at index 4, in rows of seven. For r = c = 3 that is keep[20],
  // expected at (149, 254).
  for (int r = 3; r <= 5; ++r)
    for (int c = 3; c <= 5; ++c) EXPECT_EQ(PixelOf(Screen(), 146 + c, 251 + r), keep[4 + (r - 1) * 7 + (c - 1)]);
}

TEST_F(OpenedEditor, ShowsTheStartCellInTheStatusPanel) {
  EXPECT_TRUE(FieldShows(Screen(), 5, 101, kRow1, 5, "Keep"));
  // The panel counts from zero, so column 22 shows as 21 and row 37 as 36.
  EXPECT_TRUE(FieldShows(Screen(), 165, 201, kRow1, 170, "21"));
  EXPECT_TRUE(FieldShows(Screen(), 238, 274, kRow1, 245, "36"));
  EXPECT_TRUE(FieldShows(Screen(), 5, 131, kRow2, 5, "Shimeril"));
  EXPECT_TRUE(FieldShows(Screen(), 143, 271, kRow2, 143, "Shelter"));
}

TEST_F(OpenedEditor, FramesTheStatusPanelAndLabelsItsCoordinates) {
  for (Box frame : {Box{1, 434, 138, 449}, Box{140, 434, 205, 449}, Box{208, 434, 275, 449}, Box{1, 454, 138, 469},
                    Box{140, 454, 275, 469}})
    EXPECT_TRUE(OutlineIn(Screen(), frame, 15));
  // The label around the two number fields; the X field's clear takes the
  // last two columns of its "=".
  ReferenceScreen label;
  label.Text(143, kRow1, "X =      Y = ");
  EXPECT_TRUE(testing::BoxMatches(Screen(), label.Pixels(), {143, kRow1, 164, kRow1 + 7}));
  // Starts at 209 because the frame's line at 208 is not in the reference, and stops at 237
  // because the Y field is cleared from 238 on.
  EXPECT_TRUE(testing::BoxMatches(Screen(), label.Pixels(), {209, kRow1, 237, kRow1 + 7}));
}

TEST_F(OpenedEditor, DrawsTheTerrainLegend) {
  const TileSet& tiles = session.run.program->tiles();
  // In the order of the terrain values, so that names[t - 1] belongs to tile t.
  const char* names[16] = {"Mountains", "Citadel", "Forest", "Henge",        "Tower", "Village", "Downs",  "Keep",
                           "SnowHall",  "Lake",    "Frozen wsts.", "Ruin", "Lith",  "Cavern",  "Army", "Plains"};
  for (int t = 1; t <= 16; ++t) {
    SCOPED_TRACE(names[t - 1]);
    // For t = 1 the tile starts at (456, 8) and its three frames surround it without a gap, the
    // outermost from y = 5 to 17. The next entry begins at 19, leaving one row between them.
    EXPECT_TRUE(ImageAt(Screen(), 456, 14 * t - 6, tiles.TileImage(t)));
    EXPECT_TRUE(OutlineIn(Screen(), {453, 14 * t - 9, 465, 14 * t + 3}, 14));
    EXPECT_TRUE(OutlineIn(Screen(), {454, 14 * t - 8, 464, 14 * t + 2}, 15));
    EXPECT_TRUE(OutlineIn(Screen(), {455, 14 * t - 7, 463, 14 * t + 1}, 15));
    EXPECT_TRUE(TextShown(Screen(), 475, 14 * t - 7, names[t - 1]));
  }
  EXPECT_TRUE(OutlineIn(Screen(), {450, 3, 639, 230}, 15));
}

TEST_F(OpenedEditor, DrawsTheKeyPanel) {
  struct Line {
    int x, y;
    const char* text;
  };
  // The entries for 0 and 5 are missing here because plain text comparison doesn't fit them; they
  // are checked below.
  const Line lines[] = {
      {453, 240, "A-show/hide domain"}, {453, 250, "B-drop marked domain"}, {453, 260, "G-get/drop ftrss/ctdl"},
      {453, 290, "c-village"},          {453, 300, "d-mountain"},           {453, 310, "e-forest"},
      {453, 320, "f-henge"},            {453, 330, "i-tower"},              {453, 340, "j-downs"},
      {453, 350, "l-snow hall"},        {453, 360, "n-lake"},               {453, 370, "o-fr.wsts."},
      {453, 380, "r-ruin"},             {453, 390, "s-lith"},               {453, 400, "t-cavern"},
      {453, 410, "u-plain"},            {543, 300, "1-wolwes"},             {543, 310, "2-dragons"},
      {543, 320, "3-ice trolls"},       {543, 330, "4-skulkrin"},           {543, 350, "6-shelter"},
      {543, 360, "7-guidance"},         {543, 370, "8-sh.of d-th"},         {543, 380, "9-w. of life"},
      {543, 390, "w-h. of dark"},       {543, 400, "x-cup of dr."},         {543, 410, "y-wolfslayer"},
      {543, 420, "z-drgnslayer"},
  };
  for (const Line& line : lines) EXPECT_TRUE(TextShown(Screen(), line.x, line.y, line.text));
  EXPECT_TRUE(TextShown(Screen(), 453, 280, "CHANGE TO    DROP", 14));

  // The zero has a slash drawn over it, so its pixels match neither character alone. The reference
  // draws both at the same place.
  ReferenceScreen slashed;
  slashed.Text(543, 290, "0-none").Text(543, 290, "/");
  EXPECT_TRUE(testing::BoxMatches(Screen(), slashed.Pixels(), {543, 290, 590, 297}));

  // "5-wild horses" runs past the screen's edge: what fits is shown, up to
  // the frame's right edge at x = 639.
  EXPECT_TRUE(TextShown(Screen(), 543, 340, "5-wild horses", 15, 638));
  // Thirteen characters from x = 543 would reach 646, across the frame. Its line has to be
  // unbroken over the eight rows of the text.
  for (int y = 340; y <= 347; ++y) EXPECT_EQ(PixelOf(Screen(), 639, y), 15);

  EXPECT_TRUE(OutlineIn(Screen(), {450, 236, 639, 270}, 15));
  EXPECT_TRUE(OutlineIn(Screen(), {450, 275, 639, 430}, 15));
}

TEST(EditorWithoutData, ShowsNoDataAndReturnsAtAnyKey) {
  testing::HeadlessProgram run;
  bool sawMessage = false;
  int waits = 0;
  run.host.onWait = [&](const Page& shown) {
    // The first wait is the menu, the second the message and the third the menu again. The message
    // must be caught here, since it is gone when the run ends.
    if (++waits == 2) sawMessage = TextShown(shown, 100, 150, " NO DATA !");
  };
  run.host.Type("Ex");  // "x" ends the message; the menu then waits again
  ASSERT_EQ(run.Run(), 0);
  EXPECT_TRUE(sawMessage);
  EXPECT_EQ(waits, 3);
  // An opened editor would have put the cursor at 22.
  EXPECT_EQ(run.program->editorState().CursorX, 0);  // the editor state is untouched
  EXPECT_EQ(PixelOf(run.Screen(), 0, 0), 6);       // back at the menu
}

// The status panel of single cells, reached from the start cell.
struct StatusCase {
  // Also becomes part of the test's name, so it must be unique and made of letters and digits
  // without spaces.
  const char* name;
  std::uint8_t cell;
  std::uint8_t area;
  const char* terrain;
  const char* object;
  const char* areaName;
};
// GoogleTest finds this through the type's namespace and prints the name in place of the struct's
// raw bytes.
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class CellStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(CellStatus, ShowsTheNamesOfTheCell) {
  const StatusCase& c = GetParam();
  // The cell lies one to the right of the start, so the names appear through a move and not
  // through the editor's first drawing.
  EditorSession session([&](WorldImage& world) {
    testing::BuildPlainWorld(world);
    testing::SetCell(world, 23, 37, c.cell);
    testing::SetArea(world, 23, 37, c.area);
  });
  session.Type("M");
  ASSERT_EQ(session.Run(), 0);
  EXPECT_TRUE(FieldShows(session.Screen(), 5, 101, kRow1, 5, c.terrain));
  EXPECT_TRUE(FieldShows(session.Screen(), 143, 271, kRow2, 143, c.object));
  EXPECT_TRUE(FieldShows(session.Screen(), 5, 131, kRow2, 5, c.areaName));
}

// The area number is the low six bits: 0xC5 gives 5, Glorim, and 63 is the highest possible. 0x8A
// splits into terrain 10 and object 8.
INSTANTIATE_TEST_SUITE_P(
    Names, CellStatus,
    ::testing::Values(StatusCase{"HighAreaBitsIgnored", 0x0F, 0xC5, "Plains", "None", "Glorim"},
                      StatusCase{"AreaZero", 0x00, 0x00, "Mountains", "None", "The"},
                      StatusCase{"Area3IsMoon", 0x07, 3, "Keep", "None", "Moon"},
                      StatusCase{"Area32IsMoon", 0x01, 32, "Citadel", "None", "Moon"},
                      StatusCase{"LongestNames", 0x8A, 56, "Frozen wsts.", "Shadows of death", "Marakith"},
                      StatusCase{"LastEntries", 0xFE, 63, "Army", "Moon ring", "Coom"}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

// Every field is cleared before it is written, so nothing of a longer text
// outlives the move to a cell with shorter ones.
TEST(CellStatusMove, LeavesNoTraceOfLongerNames) {
  // "Shadows of death" takes 16 * 8 = 128 pixels, from 143 to 270, nearly the whole object field,
  // so "None" after it would expose a partial clear.
  EditorSession session([](WorldImage& world) {
    testing::BuildPlainWorld(world);
    testing::SetCell(world, 23, 37, 0x8A);  // Frozen wsts., Shadows of death
    testing::SetArea(world, 23, 37, 36);    // Ishmalay
    testing::SetCell(world, 24, 37, 0x09);  // Lake, None
    testing::SetArea(world, 24, 37, 17);    // Kor
  });
  // The first move shows the long names, the second replaces them.
  session.Type("MM");
  ASSERT_EQ(session.Run(), 0);
  EXPECT_TRUE(FieldShows(session.Screen(), 5, 101, kRow1, 5, "Lake"));
  EXPECT_TRUE(FieldShows(session.Screen(), 143, 271, kRow2, 143, "None"));
  EXPECT_TRUE(FieldShows(session.Screen(), 5, 131, kRow2, 5, "Kor"));
  EXPECT_TRUE(FieldShows(session.Screen(), 165, 201, kRow1, 170, "23"));
}

TEST(CellStatusMove, ShowsTheCoordinatesOfTheCornersFromZero) {
  struct Corner {
    int x, y;
    const char* shownX;
    const char* shownY;
  };
  // Going from 21 to 0 also drops a digit, so a coordinate field that was not cleared would show
  // the old one.
  for (const Corner& corner : {Corner{1, 1, "0", "0"}, Corner{64, 61, "63", "60"}}) {
    EditorSession session;
    session.Type(MovesFromStart(corner.x, corner.y));
    ASSERT_EQ(session.Run(), 0);
    EXPECT_TRUE(FieldShows(session.Screen(), 165, 201, kRow1, 170, corner.shownX));
    EXPECT_TRUE(FieldShows(session.Screen(), 238, 274, kRow1, 245, corner.shownY));
  }
}

}  // namespace
}  // namespace tharn
