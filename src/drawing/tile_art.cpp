// The terrain tiles as colour letters (see ColourLetters), one row of seven
// pixels per string, top to bottom.
#include "drawing/tile_set.h"

namespace tharn {

// clang-format off
const std::array<std::array<const char*, 7>, kTileCount> TileArt = {{
  //  row 1      row 2      row 3      row 4      row 5      row 6      row 7
  {"ddfcfdd", "dcfcffd", "cfcdcff", "fcddcff", "ddfffcf", "ffdfccf", "cdccffc"},  //  0 Mountains
  {"cdcdcdc", "ccccccc", "ccccccc", "ccccccc", "ccccccc", "cciiccc", "cciiccc"},  //  1 Citadel
  {"cjjjjjj", "jjjjjjj", "jjhjjjj", "jjhjjjj", "jhhhjjj", "hjhjhjj", "jhhhjjc"},  //  2 Forest
  {"ddddddd", "ccccccd", "icicicd", "icicicd", "icicicd", "icicicd", "ddddddd"},  //  3 Henge
  {"dccccdd", "dccccdd", "ddccddd", "ddccddd", "ddccddd", "ddccddd", "ddddddd"},  //  4 Tower
  {"ddddddd", "dcccccd", "dciiicd", "dciiicd", "dciiicd", "dcccccd", "ddddddd"},  //  5 Village
  {"dddddhh", "dhddhdd", "dddhddd", "ddddddd", "ddddddd", "dhhhddd", "hdddhdd"},  //  6 Downs
  {"dddddhh", "cdcdcdc", "cdcdcdc", "ccccccc", "ccccccc", "ccddccc", "ddddddd"},  //  7 Keep
  {"ddddddd", "ddcccdd", "dciiccd", "dciiccd", "dciiccd", "dciiccd", "dciiccd"},  //  8 SnowHall
  {"daaaaad", "aaaaaad", "aaaaaaa", "aaaaaaa", "aaaaaaa", "aaaaaaa", "daaaaad"},  //  9 Lake
  {"iiiiiii", "iiiicii", "iiiiiii", "iiiiiic", "icifiii", "iiiiici", "iiiciii"},  // 10 Frozen wsts.
  {"ddddddd", "ddddddd", "dhddddd", "dhddhdd", "chcdhdd", "chicicd", "ccicchc"},  // 11 Ruin
  {"dddbcdd", "dddbcdd", "dbbbcdd", "dbbbcdd", "dbbbcdd", "dbbicdd", "dccccdd"},  // 12 Lith
  {"ddddddd", "ddddddd", "ddccddd", "ddccddd", "ccccccd", "ddccddd", "ddccddd"},  // 13 Cavern
  {"dddccdd", "ddcddcd", "dcddddc", "dcccccc", "dcddddc", "ddddddd", "ddddddd"},  // 14 Army
  {"cdddddc", "ddddddd", "ddddddd", "ddddddd", "ddddddd", "ddddddd", "cdddddc"},  // 15 Plains
}};
// clang-format on

namespace {

struct LetterColour {
  char letter;
  std::uint8_t colour;
};

// clang-format off
constexpr LetterColour kColourLetters[] = {
  {'a',  9},  // light blue
  {'b',  8},  // dark grey
  {'c',  0},  // black
  {'d', 14},  // yellow
  {'e',  7},  // light grey
  {'f',  4},  // red
  {'g',  3},  // cyan
  {'h',  6},  // brown
  {'i', 15},  // white
  {'j',  2},  // green
  {'k',  5},  // magenta
};
// clang-format on

}  // namespace

std::uint8_t ColourLetters::Lookup(char letter) {
  for (const LetterColour& entry : kColourLetters)
    if (entry.letter == letter) last_ = entry.colour;
  return last_;
}

}  // namespace tharn
