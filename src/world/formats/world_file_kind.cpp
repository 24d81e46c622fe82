#include "world/formats/world_file_kind.h"

#include <algorithm>

#include "world/formats/packed_files.h"

namespace tharn {

// A file of another length than the kind's, or of a kind without lengths, is
// looked at for a packer: a file of the kind's own length is taken for what
// its name says, however it begins. Then the length, then the header, which
// may take the length as given. A kind with lengths of its own takes those
// alone, so a file of any other, shorter or longer, is told them.
Reason WorldFileKind::ContentsFault(const std::vector<std::uint8_t>& file, std::size_t needs) const {
  const bool ownLength = std::find(lengths.begin(), lengths.end(), file.size()) != lengths.end();
  if (!ownLength)
    if (const char* packer = PackerOf(file)) return {.fault = Fault::Compressed, .kind = this, .words = packer};
  if (container) return {};
  if (!lengths.empty() && !ownLength) return LengthFault(file.size());
  if (file.size() < needs) return Reason::Of(Fault::TooShort, nullptr, file.size(), needs);
  return header != nullptr ? header(file) : Reason{};
}

Reason WorldFileKind::LengthFault(std::uint64_t size) const {
  if (size == 0) return Reason::Of(Fault::Empty, this);
  return {.fault = Fault::WrongLength, .kind = this, .has = size, .allowed = lengths};
}

}  // namespace tharn
