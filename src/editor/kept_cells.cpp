/*
 * Words a plan's refused cells for the user as a bare count, a grouped list of reasons or the
 * reason for a single cell. The grouped list is built in two passes: each refused cell adds to one
 * tally by its refusal, then the tallies above zero become phrases. The single-cell wording makes
 * the same choice by refusal, so a new refusal kind needs a case in both switches or it reads as
 * "not made".
 */
#include "editor/kept_cells.h"

#include <map>
#include <vector>

#include "world/cell_bytes.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

// A final y becomes "ies", so 2 and "Army" give "2 Armies"; other names take an s, and a count of
// 0 is plural too.
std::string Counted(std::size_t count, const std::string& name) {
  if (count == 1) return "1 " + name;
  const bool y = !name.empty() && name.back() == 'y';
  return std::to_string(count) + " " + (y ? name.substr(0, name.size() - 1) + "ies" : name + "s");
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : ", ") + part;
  return joined;
}

}  // namespace

std::string KeptMessage(const PlanReport& report) {
  const std::size_t kept = report.refused.size();
  return std::to_string(kept) + (kept == 1 ? " CELL KEPT" : " CELLS KEPT");
}

// The reasons by kind, each in the order of the name tables: cells that are
// protected, keeps and citadels that stand where the keys would edit, then
// what no key makes.
std::string KeptReasons(const PlanReport& report) {
  const std::size_t kept = report.refused.size();
  if (kept == 0) return "0 cells kept";
  std::size_t protectedCells = 0, notMade = 0;
  // The maps iterate by ascending index, which is what puts the names in table order.
  std::map<int, std::size_t> strongholds, terrains, objects;  // by terrain or object index
  for (const RefusedCell& cell : report.refused) {
    switch (cell.why) {
      case PlanRefusal::ProtectedCell: ++protectedCells; break;
      // A stronghold is named from the byte that stands in the cell, the two cases below from the
      // byte the plan wanted.
      case PlanRefusal::Stronghold: ++strongholds[TerrainIndexOf(cell.cellBefore)]; break;
      case PlanRefusal::NoTerrainKey: ++terrains[TerrainIndexOf(cell.cellWanted)]; break;
      case PlanRefusal::NoObjectKey: ++objects[ObjectIndexOf(cell.cellWanted)]; break;
      default: ++notMade; break;
    }
  }
  std::vector<std::string> standing, noKey;
  if (protectedCells > 0) standing.push_back(std::to_string(protectedCells) + " protected");
  // Indices count from 1 and the name tables from 0, so an index must be at least 1 here.
  for (const auto& [terrain, count] : strongholds) standing.push_back(Counted(count, TerrainNames[terrain - 1]));
  if (notMade > 0) standing.push_back(std::to_string(notMade) + " not made");
  for (const auto& [terrain, count] : terrains) noKey.push_back(Counted(count, TerrainNames[terrain - 1]));
  for (const auto& [object, count] : objects) noKey.push_back(Counted(count, ObjectNames[object - 1]));
  std::string reasons = Joined(standing);
  // With nothing in the first list the semicolon is dropped: one refused Army gives "1 cell kept:
  // no key for 1 Army".
  if (!noKey.empty()) reasons += (reasons.empty() ? "" : "; ") + std::string("no key for ") + Joined(noKey);
  return Counted(kept, "cell") + " kept: " + reasons;
}

std::string KeptReason(const RefusedCell& cell) {
  switch (cell.why) {
    case PlanRefusal::ProtectedCell: return "protected";
    case PlanRefusal::Stronghold: return TerrainNames[TerrainIndexOf(cell.cellBefore) - 1];
    case PlanRefusal::NoTerrainKey:
      return std::string("no key for ") + TerrainNames[TerrainIndexOf(cell.cellWanted) - 1];
    case PlanRefusal::NoObjectKey: return std::string("no key for ") + ObjectNames[ObjectIndexOf(cell.cellWanted) - 1];
    default: break;
  }
  return "not made";
}

}  // namespace tharn
