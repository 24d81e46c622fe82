#include "world/map_facts.h"

#include <algorithm>
#include <utility>

#include "world/edit_keys.h"

namespace tharn {

namespace {

constexpr const char* kKindNames[kFindingKinds] = {
    "no-record", "stray-match", "named-twice", "domain-in-pieces", "object-no-key",
};

int X(int i) { return i % kMapColumns + 1; }
int Y(int i) { return i / kMapColumns + 1; }

// Cell indexes 0..3903 here, row by row.
DecodedCell CellAt(const WorldImage& world, int i) { return DecodeCell(world.MapGrid[i + 1], world.AreaLayer[i + 1]); }

// The pieces of every domain: cells joined side by side (never by a corner,
// never round the map's edges) are one piece. Each domain with more than one
// gets a finding that holds the cells of all its pieces but the largest (the
// first of two as large), at the first of them; the others have no pieces.
std::array<Finding, kAreaIds> FindPieces(const WorldImage& world, MapFacts& facts) {
  std::array<std::int16_t, kMapCells> piece;
  piece.fill(-1);
  std::vector<int> sizes;  // of each piece, by its number
  std::array<int, kAreaIds> largest;  // each domain's largest piece
  largest.fill(-1);
  std::array<int, kMapCells> pending;
  for (int start = 0; start < kMapCells; ++start) {
    if (piece[start] >= 0) continue;
    const std::uint8_t area = AreaIdOf(world.AreaLayer[start + 1]);
    const auto number = static_cast<std::int16_t>(sizes.size());
    int size = 0, top = 0;
    piece[start] = number;
    pending[top++] = start;
    while (top > 0) {
      const int i = pending[--top];
      ++size;
      const int x = X(i), y = Y(i);
      const int sides[4] = {x > 1 ? i - 1 : -1, x < kMapColumns ? i + 1 : -1, y > 1 ? i - kMapColumns : -1,
                            y < kMapRows ? i + kMapColumns : -1};
      for (const int next : sides)
        if (next >= 0 && piece[next] < 0 && AreaIdOf(world.AreaLayer[next + 1]) == area) {
          piece[next] = number;
          pending[top++] = next;
        }
    }
    sizes.push_back(size);
    ++facts.domains[area].pieces;
    if (largest[area] < 0 || size > sizes[static_cast<std::size_t>(largest[area])]) largest[area] = number;
  }
  std::array<Finding, kAreaIds> findings{};
  for (int i = 0; i < kMapCells; ++i) {
    const DecodedCell cell = CellAt(world, i);
    if (piece[i] == largest[cell.areaId]) continue;
    Finding& found = findings[cell.areaId];
    if (found.pieces == 0) {
      found = {FindingKind::DomainInPieces, X(i), Y(i), cell};
      found.pieces = facts.domains[cell.areaId].pieces;
    }
    found.strayCells.push_back(i);
  }
  return findings;
}

// What G would do with each keep and citadel: its search for a stronghold
// record runs on past the stronghold table into the occupant table, and each
// table's first match alone follows the move.
void FindRecordProblems(const FirstEntries& searched, const StrongholdFacts& stronghold, MapFacts& facts) {
  const auto finding = [&](FindingKind kind) {
    Finding found{kind, stronghold.x, stronghold.y, stronghold.cell};
    found.onProtectedCell = stronghold.onProtectedCell;
    return found;
  };
  const int match = searched[static_cast<std::size_t>(CellIndex(stronghold.x, stronghold.y) - 1)];
  if (match < 0) {
    facts.findings.push_back(finding(FindingKind::NoRecord));
  } else if (match >= kOccupantTableOffset) {
    Finding found = finding(FindingKind::StrayMatch);
    found.strayOffset = match;
    facts.findings.push_back(std::move(found));
  }
  for (const RecordTable& table : kRecordTables) {
    Finding found = finding(FindingKind::NamedTwice);
    for (const RecordRef& ref : stronghold.records)
      if (ref.table == &table) found.records.push_back(ref);
    if (found.records.size() >= 2) facts.findings.push_back(std::move(found));
  }
}

}  // namespace

const char* FindingKindName(FindingKind kind) { return kKindNames[static_cast<int>(kind)]; }

int MapFacts::Problems() const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return f.IsProblem(); }));
}

MapFacts CheckMap(const WorldImage& world) {
  MapFacts facts;
  std::array<std::int16_t, kMapCells> strongholdAt;  // its number in facts.strongholds, or -1
  strongholdAt.fill(-1);
  for (int i = 0; i < kMapCells; ++i) {
    const DecodedCell cell = CellAt(world, i);
    ++facts.terrainCells[cell.terrainIndex - 1];
    ++facts.objectCells[cell.objectIndex - 1];
    ++facts.domains[cell.areaId].cells;
    if (IsStronghold(cell.terrainIndex)) {
      ++facts.domains[cell.areaId].strongholds;
      strongholdAt[i] = static_cast<std::int16_t>(facts.strongholds.size());
      facts.strongholds.push_back({X(i), Y(i), cell, IsProtectedCell(X(i), Y(i)), {}});
    }
  }
  for (const CellPosition& at : ProtectedCells)
    facts.protectedCells.push_back({at.x, at.y, CellAt(world, CellIndex(at.x, at.y) - 1)});

  for (const RecordTable& table : kRecordTables)
    for (int record = 0; record < table.count; ++record) {
      const RecordPosition position = PositionOf(world, table, record);
      if (!position.NamesCell()) {
        ++facts.recordsNamingNoCell;
        continue;
      }
      const int named = strongholdAt[CellIndex(position.column + 1, position.row) - 1];
      if (named < 0) facts.strayRecords.push_back({{&table, record}, position});
      else facts.strongholds[static_cast<std::size_t>(named)].records.push_back({&table, record});
    }

  // The findings cell by cell, each cell's in the order of their kinds.
  const FirstEntries searched = FirstPositionEntries(world, kStrongholdRecords);
  std::array<Finding, kAreaIds> pieces = FindPieces(world, facts);
  for (int i = 0; i < kMapCells; ++i) {
    if (strongholdAt[i] >= 0)
      FindRecordProblems(searched, facts.strongholds[static_cast<std::size_t>(strongholdAt[i])], facts);
    Finding& domain = pieces[AreaIdOf(world.AreaLayer[i + 1])];
    if (domain.pieces > 0 && CellIndex(domain.x, domain.y) - 1 == i) facts.findings.push_back(std::move(domain));
    const DecodedCell cell = CellAt(world, i);
    if (!ObjectKeyFor(static_cast<std::uint8_t>(cell.objectIndex - 1)))
      facts.findings.push_back({FindingKind::ObjectNoKey, X(i), Y(i), cell, IsProtectedCell(X(i), Y(i))});
  }
  return facts;
}

}  // namespace tharn
