/*
 * Holds the display names of terrain, objects and areas as three constant tables, read by position
 * alone. The order of the entries is therefore their meaning: moving one renames what the world
 * data refers to. Terrain index 3 reads entry 2, "Forest".
 */
#include "world/name_tables.h"

namespace tharn {

// clang-format off
const std::array<const char*, 16> TerrainNames = {
  "Mountains", "Citadel", "Forest",       "Henge",
  "Tower",     "Village", "Downs",        "Keep",
  "SnowHall",  "Lake",    "Frozen wsts.", "Ruin",
  "Lith",      "Cavern",  "Army",         "Plains",
};

// "None" is a real entry, for object index 1, so index 0 has no name here. A name left out would
// shift those after it and leave a null pointer at the end.
const std::array<const char*, 16> ObjectNames = {
  "None",             "Wolves",         "Dragons",      "Ice trolls",
  "Skulkrin",         "Wild horses",    "Shelter",      "Guidance",
  "Shadows of death", "Waters of life", "Hand of dark", "Cup of dreams",
  "Wolf slayer",      "Dragon slayer",  "Ice crown",    "Moon ring",
};

// Indexed by the id itself, without the shift by one of the other two tables. "Moon" stands at
// both 3 and 32, so a name cannot be turned back into an id.
const std::array<const char*, 64> AreaNames = {
  "The",       "Lothoril",  "Gloom",     "Moon",      "Mirrow",    "Glorim",    "Korkith",   "Lost",      //  0..7
  "Dead",      "Weird",     "Ugrak",     "Death",     "Doom",      "Despair",   "Vorgath",   "Ushgarak",  //  8..15
  "Ugrorn",    "Kor",       "Toomog",    "Ogrim",     "Dodrak",    "Gorgrath",  "Valethor",  "Coroth",    // 16..23
  "Ashimar",   "Ithril",    "Shadows",   "Blood",     "Thrall",    "Torkren",   "Gard",      "Mitharg",   // 24..31
  "Moon",      "Iserath",   "Shimeril",  "Odrark",    "Ishmalay",  "Brith",     "Silence",   "Elenil",    // 32..39
  "Rorath",    "Morning",   "Thimrath",  "Corelay",   "Rathrorn",  "Lorgrim",   "Lor",       "Fadrath",   // 40..47
  "Droon",     "Grarg",     "Dreams",    "Ithrorn",   "Whispers",  "Xajorkith", "Herath",    "Kumar",     // 48..55
  "Marakith",  "Targ",      "Utarg",     "Athoril",   "Dregrim",   "Dawn",      "Trorn",     "Coom",      // 56..63
};
// clang-format on

}  // namespace tharn
