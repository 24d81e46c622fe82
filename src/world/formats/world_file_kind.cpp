#include "world/formats/world_file_kind.h"

#include <algorithm>

namespace tharn {

// The length first, then the header, which may take the length as given.
Reason WorldFileKind::TemplateFault(const std::vector<std::uint8_t>& file) const {
  if (container) return {};
  if (file.size() < TemplateNeeds()) return Reason::Of(Fault::TooShort, nullptr, file.size(), TemplateNeeds());
  if (!lengths.empty() && std::find(lengths.begin(), lengths.end(), file.size()) == lengths.end())
    return {.fault = Fault::WrongLength, .kind = this, .has = file.size(), .allowed = lengths};
  return header != nullptr ? header(file) : Reason{};
}

}  // namespace tharn
