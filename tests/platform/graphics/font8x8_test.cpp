/*
 * Judges the 8 by 8 font only by the row bytes that FontGlyph returns: printable characters must
 * be visible and distinct, other codes blank, and margins left free between neighbours. Element 0
 * of a glyph is its top row, and bit 0 of a row byte is the rightmost column.
 */
#include "platform/graphics/font8x8.h"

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
    // Comparing with the lower codes alone still covers each pair once, as the outer loop reaches
    // the higher code of the pair later.
    for (int other = 33; other < code; ++other)
      EXPECT_NE(glyph, FontGlyph(static_cast<std::uint8_t>(other)))
          << "'" << char(code) << "' and '" << char(other) << "'";
  }
}

TEST(Font8x8, BlankAndUndesignedCodesDrawNothing) {
  for (int code : {0, 1, 9, 13, 27, 31, 32, 127, 128, 200, 255})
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
    // The underline is in this list too, so it is exempt from both checks, while the other six are
    // still held to the column check above.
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
