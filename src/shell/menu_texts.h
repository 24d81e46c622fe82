// The texts of the main menu screen, in the order they are drawn: where each
// stands, the colour set before it and its words. Blanks at the start and end
// of a text belong to it.
#pragma once

#include <array>

namespace tharn {

struct MenuText {
  int x;
  int y;            // from the top, or up from MaxY when `fromBottom`
  bool fromBottom;
  int colour;       // below 0: the colour of the text before stays
  const char* text; // none: the message whether a world is loaded
};

inline constexpr const char* kDataPresentText = "THE ThW IS INSIDE !";
inline constexpr const char* kNoDataText = "I HAVEN`T SEEN ThW !";

// Rows 12, 21, 22 and 23 (indexes 11, 20, 21, 22) are the credit and contact
// lines. The credit line of row 12 shares its band with the tile mosaics,
// which end at x = 66 and start again at x = 572, so its words begin after
// eleven blanks and stop well short of the right mosaic.
// clang-format off
inline constexpr std::array<MenuText, 23> MenuTexts = {{
  {155,  92, false, 14, "THE EDITOR SAYS :"},
  {295,  92, false, 12, nullptr},
  {230, 110, false, 14, "M A I N   M E N U"},
  {170, 140, false, -1, "[ E ]  -  edit new map"},
  {170, 155, false, -1, "[ L ]  -  load .SNA with old map"},
  {170, 170, false, -1, "[ M ]  -  load map from THARNWLD.COM"},
  {170, 185, false, -1, "[ C ]  -  save as THARNWLX.COM"},
  {170, 200, false, -1, "[ S ]  -  save as .SNA "},
  {170, 215, false, -1, "[ Q ]  -  end of work "},
  {100,  20, false, 15, "MAP EDITOR FOR \"THARNWOLD\" OF ALDERVANE"},
  {250,  40, false, -1, "VERSION 0.07"},
  { 10,  60, false, -1, "           MADE BY THE THARNWOLD-EDIT TEAM FOR PLAYERS AND MODDERS"},
  { 35, 240, false,  3, "  THE PROGRAM GIVES YOU THE POSSIBILITY OF MOVING THE STRIFES OF LUXOR,"},
  { 15, 260, false, -1, "            ROTHRON, CORLETH, MORKIN AND DOOMDARK TO A NEW COUNTRY."},
  { 15, 300, false, 15, "THE PROGRAM EDITS THE MAP OF \"THARNWOLD\" IN SNA FILE OF ZX-SPECTRUM"},
  { 15, 320, false, -1, "     EMULATOR AND WORKS WITH THARNWLD.COM, THE PC VERSION OF THIS GAME."},
  { 15, 340, false, -1, "   THE COMNVERSIONS SNA-TO-PC AND PC-TO-SNA ARE POSSIBLE - YOU NEED ONLY"},
  { 15, 360, false, -1, "        THE ORIGINAL .SNA and THARNWLD.COM IN THE CURRENT DIRECTORY "},
  { 15, 380, false, -1, "          "},
  { 15, 400, false, -1, "NOTES:- THERE ARE IMPOSSIBLE TO OVERLAY THE KEEPS AND CITADELS BY TERRAIN."},
  { 15, 420, false, -1, "THE LAYOUT OF THE WORLD DATA WAS WORKED OUT ANEW BY THE SAME TEAM."},
  { 15,  35, true,  -1, "THARNWOLD-EDIT: AN OPEN MAP EDITOR FOR TODAY'S DESKTOPS."},
  { 15,  20, true,  -1, "QUESTIONS AND BUG REPORTS: THE THARNWOLD-EDIT ISSUE TRACKER."},
}};
// clang-format on

}  // namespace tharn
