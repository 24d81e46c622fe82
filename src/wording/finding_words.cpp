/*
 * Turns a finding of the map's check into English: a sentence chosen by the finding's kind, which
 * the line form puts after the cell and the kind's name. Terrain and object indexes count from 1
 * and lose one before they index the name tables, while an area id is used as it stands. The
 * fields that a kind reads must be filled in for it.
 */
#include "wording/finding_words.h"

#include "world/name_tables.h"

namespace tharn {

namespace {

std::string Counted(int n, const std::string& thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

// "Keep (Grarg)": the stronghold by its terrain and its domain's name.
std::string Stronghold(const Finding& f) {
  return std::string(TerrainNames[f.cell.terrainIndex - 1]) + " (" + AreaNames[f.cell.areaId] + ")";
}

// "4", "4 and 10", "4, 10 and 12".
std::string RecordNumbers(const Finding& f) {
  std::string numbers;
  for (std::size_t i = 0; i < f.records.size(); ++i) {
    // Of three numbers the second follows ", " and the third " and "; of two, the second follows "
    // and " at once.
    if (i > 0) numbers += i + 1 == f.records.size() ? " and " : ", ";
    numbers += std::to_string(f.records[i].record);
  }
  return numbers;
}

// Where the stronghold search stopped inside the occupant table.
std::string StrayPlace(const Finding& f) {
  // The distance from the table's start splits into whole records and a byte within one. Byte 0 is
  // a record's own start, so the record is named alone; elsewhere the two bytes are named.
  const int into = f.strayOffset - kOccupantRecords.first;
  const int record = into / kOccupantRecords.stride, byte = into % kOccupantRecords.stride;
  if (byte == 0) return "occupant record " + std::to_string(record) + " (offset " + std::to_string(f.strayOffset) + ")";
  return "bytes " + std::to_string(f.strayOffset) + " and " + std::to_string(f.strayOffset + 1) +
         ", inside occupant record " + std::to_string(record) + ",";
}

// It brings its own "; ", so that an empty string in its place leaves the sentence whole.
constexpr const char* kProtectedNote = "; it stands on a protected cell, which G leaves alone";

}  // namespace

std::string FindingWords(const Finding& f) {
  const std::string protectedNote = f.onProtectedCell ? kProtectedNote : "";
  switch (f.kind) {
    case FindingKind::NoRecord: return Stronghold(f) + " is named by no stronghold record" + protectedNote;
    case FindingKind::StrayMatch:
      return Stronghold(f) + " is named by no stronghold record: G moves " + StrayPlace(f) + " with it" +
             protectedNote;
    // The order of `records` matters: the first is the one said to move.
    case FindingKind::NamedTwice:
      return Stronghold(f) + " is named by " + f.records.front().table->name + " records " + RecordNumbers(f) +
             ": G moves record " + std::to_string(f.records.front().record) + " alone" + protectedNote;
    case FindingKind::DomainInPieces:
      return "Domain " + std::to_string(f.cell.areaId) + " (" + AreaNames[f.cell.areaId] + ") lies in " +
             std::to_string(f.pieces) + " pieces: " + Counted(static_cast<int>(f.strayCells.size()), "cell") +
             " apart from its largest";
    case FindingKind::ObjectNoKey: {
      const std::string what = std::string(ObjectNames[f.cell.objectIndex - 1]) + " on " +
                               TerrainNames[f.cell.terrainIndex - 1] + " (" + AreaNames[f.cell.areaId] + ")";
      // Keeps, citadels and the protected cells take no terrain key.
      if (IsStronghold(f.cell.terrainIndex) || f.onProtectedCell) return what + ": no key puts it back";
      return what + ": no key puts it back, and a terrain key here takes it for good";
    }
  }
  return {};
}

// The panel counts from 0, x and y from 1: (40, 20) shows as X = 39, Y = 19.
std::string PanelCell(int x, int y) { return "X = " + std::to_string(x - 1) + ", Y = " + std::to_string(y - 1); }

std::string FindingLine(const Finding& f) {
  std::string line = PanelCell(f.x, f.y);
  line += ": ";
  line += FindingKindName(f.kind);
  line += ": ";
  return line + FindingWords(f);
}

std::string FindingCounts(int problems, int notes) { return Counted(problems, "problem") + ", " + Counted(notes, "note"); }

}  // namespace tharn
