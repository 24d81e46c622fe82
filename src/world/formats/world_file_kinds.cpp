#include "world/formats/world_file_kinds.h"

namespace tharn {

namespace {

// Of a .sna's header, the byte whose values are few: the interrupt mode.
std::string SnaHeader(const std::vector<std::uint8_t>& file) {
  constexpr std::size_t kInterruptMode = 25;
  if (file[kInterruptMode] <= 2) return "";
  return "its interrupt mode (byte 25) is " + std::to_string(file[kInterruptMode]) + ", not 0, 1 or 2";
}

std::string Lengths(const std::array<std::size_t, 3>& lengths) {
  std::string text;
  std::size_t count = 0;
  for (const std::size_t length : lengths) count += length != 0;
  for (std::size_t i = 0; i < count; ++i)
    text += (i == 0 ? "" : i + 1 == count ? " or " : ", ") + std::to_string(lengths[i]);
  return text;
}

std::string TooShort(std::size_t has, std::size_t needs) {
  return "It is not a world file: it is too short (" + std::to_string(has) + " bytes, at least " +
         std::to_string(needs) + " needed).";
}

}  // namespace

std::string WorldFileKind::TemplateRefusal(const std::vector<std::uint8_t>& file) const {
  if (container != nullptr || contentsName == nullptr) return "";
  if (file.size() < TemplateNeeds()) return TooShort(file.size(), TemplateNeeds());
  const std::string notA = "It is not a " + std::string(contentsName) + ": ";
  bool known = false;
  for (const std::size_t length : templateLengths) known = known || (length != 0 && file.size() == length);
  if (!known)
    return notA + "it is " + std::to_string(file.size()) + " bytes long, not " + Lengths(templateLengths) + ".";
  if (headerRefusal != nullptr) {
    const std::string header = headerRefusal(file);
    if (!header.empty()) return notA + header + ".";
  }
  return "";
}

// clang-format off
const WorldFileKind kSnapshotFile = {
  .loadInstruction  = "TYPE THE NAME OF FILE (.SNA) TO LOAD. THE DEFAULT NAME IS \"L1.SNA\"",
  .extension        = ".sna",
  .loadDefault      = "l1.sna",
  .templateName     = "l1.sna",
  .saveNotice       = "It needs the original L1.SNA in the current directory",
  .saveInstruction  = "TYPE THE NAME OF SAVED FILE (.SNA). THE DEFAULT NAME IS \"L2.SNA\"",
  .savePromptsName  = true,
  .saveDefault      = "l2.sna",
  .blockOneOffset   = 10121,
  .areaBytesWritten = kAreaBytes,   // all 62 rows
  .contentsName     = ".sna snapshot",
  .templateLengths  = {49179, 131103, 147487},  // 48K; 128K with five or six more pages
  .headerRefusal    = SnaHeader,
};

const WorldFileKind kGameExecutableFile = {
  .loadInstruction  = "TYPE THE NAME OF .COM FILE TO LOAD. THE DEFAULT NAME IS \"THARNWLD\"",
  .extension        = ".COM",
  .loadDefault      = "THARNWLD.COM",
  .templateName     = "tharnwld.com",
  .saveNotice       = "It needs the original THARNWLD.COM in the current directory",
  .saveInstruction  = "Press any key...",
  .savePromptsName  = false,
  .saveDefault      = "tharnwlx.com",
  .blockOneOffset   = 24534,
  .areaBytesWritten = kMapCells,    // 61 rows: the 62nd stays the template's
  .contentsName     = ".com game executable",
  .templateLengths  = {57468},
};
// clang-format on

}  // namespace tharn
