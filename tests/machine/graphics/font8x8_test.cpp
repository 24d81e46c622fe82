#include "machine/graphics/font8x8.h"

#include <gtest/gtest.h>

#include <string>

namespace tharn {
namespace {

TEST(Font8x8, EveryPrintableCharacterHasAGlyphOfItsOwn) {
  for (int code = 33; code <= 126; ++code) {
    const Glyph& glyph = FontGlyph(static_cast<std::uint8_t>(code));
    int set = 0;
    for (std::uint8_t row : glyph) set += __builtin_popcount(row);
    EXPECT_GE(set, 2) << "'" << char(code) << "'";
    for (int other = 33; other < code; ++other)
      EXPECT_NE(glyph, FontGlyph(static_cast<std::uint8_t>(other)))
          << "'" << char(code) << "' and '" << char(other) << "'";
  }
}

// The pictures of the control codes, DEL's and the upper half of code page
// 437: each glyph is one of its own, so that no two characters of a name or
// a screen look alike.
TEST(Font8x8, EveryCodeBeyondPrintableAsciiHasAGlyphOfItsOwn) {
  const auto designed = [](int code) { return code != 0 && code != 32 && code != 255; };
  for (int code = 1; code <= 254; ++code) {
    if (code >= 32 && code <= 126) continue;  // the test above
    const Glyph& glyph = FontGlyph(static_cast<std::uint8_t>(code));
    EXPECT_NE(glyph, Glyph{}) << code;
    for (int other = 1; other <= 254; ++other)
      if (other != code && designed(other)) {
        EXPECT_NE(glyph, FontGlyph(static_cast<std::uint8_t>(other))) << code << " and " << other;
      }
  }
}

// Box drawing and the block shades fill their cells to the edges, so that a
// line or a shade of several characters has no gaps.
TEST(Font8x8, BoxLinesReachTheEdgesTheyLeaveBy) {
  struct Case {
    int code;
    const char* what;
    Glyph::value_type top, bottom;  // rows 0 and 7
    bool left, right;               // columns 0 and 7 of rows 3 and 4
  };
  const Case cases[] = {
      {179, "single vertical", 0x18, 0x18, false, false},
      {196, "single horizontal", 0x00, 0x00, true, true},
      {197, "single cross", 0x18, 0x18, true, true},
      {186, "double vertical", 0x24, 0x24, false, false},
      {218, "single down and right", 0x00, 0x18, false, true},
      {201, "double down and right", 0x00, 0x24, false, false},
      {215, "double vertical, single horizontal", 0x24, 0x24, true, true},
      {219, "full block", 0xFF, 0xFF, true, true},
  };
  for (const Case& c : cases) {
    const Glyph& glyph = FontGlyph(static_cast<std::uint8_t>(c.code));
    EXPECT_EQ(glyph[0], c.top) << c.what;
    EXPECT_EQ(glyph[7], c.bottom) << c.what;
    for (int row : {3, 4}) {
      EXPECT_EQ((glyph[row] & 0x80) != 0, c.left) << c.what << " row " << row;
      EXPECT_EQ((glyph[row] & 0x01) != 0, c.right) << c.what << " row " << row;
    }
  }
}

TEST(Font8x8, NulTheSpaceAndTheNoBreakSpaceDrawNothing) {
  for (int code : {0, 32, 255})
    EXPECT_EQ(FontGlyph(static_cast<std::uint8_t>(code)), Glyph{}) << code;
}

TEST(Font8x8, TheLastColumnAndRowSpaceCharactersApart) {
  // Only the underline reaches into column 8, and only descenders and the
  // underline into row 8, so neighbouring characters and text rows 8 pixels
  // apart never touch.
  const std::string descenders = ",_gjpqy";
  for (int code = 33; code <= 126; ++code) {
    const Glyph& glyph = FontGlyph(static_cast<std::uint8_t>(code));
    if (code != '_') {
      for (int row = 0; row < 8; ++row) EXPECT_EQ(glyph[row] & 0x01, 0) << "'" << char(code) << "' row " << row;
    }
    if (descenders.find(char(code)) == std::string::npos) {
      EXPECT_EQ(glyph[7], 0) << "'" << char(code) << "'";
    }
  }
}

TEST(Font8x8, CapitalsAndDigitsFillTheTopSevenRows) {
  for (const char* set : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789"})
    for (const char* c = set; *c; ++c) {
      const Glyph& glyph = FontGlyph(static_cast<std::uint8_t>(*c));
      EXPECT_NE(glyph[0], 0) << *c;
      EXPECT_NE(glyph[6], 0) << *c;
      EXPECT_EQ(glyph[7], 0) << *c;
    }
}

}  // namespace
}  // namespace tharn
