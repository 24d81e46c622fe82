// What the two bytes of a map cell mean: the cell byte holds the terrain in
// its low four bits and the object in its high four; the area byte holds the
// cell's area (its domain) in its low six bits, and two more bits that every
// edit keeps. The editor, the command line and the pictures all read them here.
#pragma once

#include <cstdint>

namespace tharn {

inline constexpr std::uint8_t kAreaIdBits = 0x3F;   // bits 0..5: the AreaId, 0..63
inline constexpr std::uint8_t kCarriedBits = 0xC0;  // bits 6 and 7, kept through every edit
inline constexpr int kAreaIds = 64;

// Terrain index t and object index o are the codes plus one, 1..16, as the
// name tables and the tile set count them.
constexpr std::uint8_t TerrainIndexOf(std::uint8_t cellByte) { return static_cast<std::uint8_t>(cellByte % 16 + 1); }
constexpr std::uint8_t ObjectIndexOf(std::uint8_t cellByte) { return static_cast<std::uint8_t>(cellByte / 16 + 1); }
constexpr std::uint8_t AreaIdOf(std::uint8_t areaByte) { return static_cast<std::uint8_t>(areaByte & kAreaIdBits); }

// Terrain index 2 is a Citadel, 8 a Keep: the strongholds, whose cells the
// position records name.
inline constexpr std::uint8_t kCitadelTerrain = 2;
inline constexpr std::uint8_t kKeepTerrain = 8;
constexpr bool IsStronghold(std::uint8_t terrainIndex) {
  return terrainIndex == kCitadelTerrain || terrainIndex == kKeepTerrain;
}

struct DecodedCell {
  std::uint8_t terrainIndex;  // TerrainCode + 1, 1..16
  std::uint8_t objectIndex;   // ObjectCode + 1, 1..16
  std::uint8_t areaId;        // bits 0..5 of the area byte, 0..63
};

constexpr DecodedCell DecodeCell(std::uint8_t cellByte, std::uint8_t areaByte) {
  return {TerrainIndexOf(cellByte), ObjectIndexOf(cellByte), AreaIdOf(areaByte)};
}

}  // namespace tharn
