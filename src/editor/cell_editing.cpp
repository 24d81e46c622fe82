// The terrain and object keys.
#include "editor/editor.h"
#include "world/edit_keys.h"

namespace tharn {

bool Editor::IsProtectedCell() const { return tharn::IsProtectedCell(state_.CursorX, state_.CursorY); }

// Keeps and citadels are left alone, so the position records that name them
// stay true. The keys are compared as typed: upper case edits nothing.
void Editor::EditCell() {
  if (IsProtectedCell()) return;
  if (IsStronghold(state_.CurrentTerrain)) return;
  for (const TerrainKey& terrain : TerrainKeys)
    if (state_.RawKey == static_cast<std::uint8_t>(terrain.key)) CursorCell() = terrain.terrainCode;
  for (const ObjectKey& object : ObjectKeys)
    if (state_.RawKey == static_cast<std::uint8_t>(object.key)) {
      DecodeCellAt(state_.CursorX, state_.CursorY);
      CursorCell() = static_cast<std::uint8_t>((state_.CurrentTerrain - 1) + 16 * object.objectCode);
    }
}

}  // namespace tharn
