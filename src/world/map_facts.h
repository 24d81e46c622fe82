// What a world's bytes say about its map beyond each cell: the counts, the
// strongholds and the records that name them, the protected cells, and the
// findings, where the records and the rules of the keys no longer agree with
// the map. `tharnwold info` and `check`, the editor's problems view and the
// Tiled export all read them here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/cell_bytes.h"
#include "world/position_records.h"
#include "world/world_image.h"

namespace tharn {

// Record `record` of `table`.
struct RecordRef {
  const RecordTable* table;
  int record;

  int Offset() const { return RecordOffset(*table, record); }
  bool operator==(const RecordRef& other) const { return table == other.table && record == other.record; }
};

enum class FindingKind : std::uint8_t {
  // Problems: a keep or citadel whose records G would not carry along.
  NoRecord,    // no position of G's stronghold search names it
  StrayMatch,  // only a position inside the occupant table does
  NamedTwice,  // two records of one table name it; G moves the first alone
  // Notes.
  DomainInPieces,  // a domain whose cells are not all joined side by side
  ObjectNoKey,     // an object no key puts down, which a terrain key takes for good
};
inline constexpr int kFindingKinds = 5;

// The name of a kind as the command line and the Tiled map give it: "no-record".
const char* FindingKindName(FindingKind kind);

struct Finding {
  FindingKind kind;
  int x, y;         // the cell: column 1..64, row 1..61
  DecodedCell cell;  // what it holds
  // The cell is protected: a keep or citadel there, which G never picks up,
  // has notes for findings, not problems; an object there no key takes.
  bool onProtectedCell = false;
  // StrayMatch: the block-1 offset of the position G's search stops at.
  int strayOffset = 0;
  // NamedTwice: the records of one table that name the cell, the one G
  // moves first.
  std::vector<RecordRef> records{};
  // DomainInPieces: the domain (cell.areaId), how many pieces it lies in, and
  // the cells of every piece but its largest, row by row. The finding's cell
  // is the first of them.
  int pieces = 0;
  std::vector<int> strayCells{};  // cell indexes

  // Whether it counts against the world (check's exit status 1).
  bool IsProblem() const { return kind <= FindingKind::NamedTwice && !onProtectedCell; }
};

struct StrongholdFacts {
  int x, y;
  DecodedCell cell;
  bool onProtectedCell;
  std::vector<RecordRef> records;  // the stronghold and occupant records that name its cell
};

struct ProtectedCellFacts {
  int x, y;
  DecodedCell cell;
};

struct DomainFacts {
  int cells = 0;
  int strongholds = 0;
  int pieces = 0;  // sets of its cells joined side by side; 0 for a domain with no cell
};

// A record whose position names a cell that holds no stronghold.
struct StrayRecord {
  RecordRef ref;
  RecordPosition position;
};

struct MapFacts {
  std::array<int, 16> terrainCells{};  // by terrain index - 1
  std::array<int, 16> objectCells{};   // by object index - 1
  std::array<DomainFacts, kAreaIds> domains{};
  std::vector<ProtectedCellFacts> protectedCells;  // in the order of ProtectedCells
  std::vector<StrongholdFacts> strongholds;        // row by row from the top
  std::vector<StrayRecord> strayRecords;
  int recordsNamingNoCell = 0;
  // Row by row from the top, each row from the left; a cell's findings in
  // the order of their kinds.
  std::vector<Finding> findings;

  int Problems() const;
  int Notes() const { return static_cast<int>(findings.size()) - Problems(); }
};

// The facts of the map of the 61 rows shown, as the editor's keys would meet it.
MapFacts CheckMap(const WorldImage& world);

}  // namespace tharn
