#include "hosts/web/added_file_names.h"

#include <optional>

#include "text/utf8.h"

namespace tharn {

std::string_view RefusalOfAddedName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return "not a file name";
  if (name.size() > kLongestFileName) return "name longer than 255 bytes";
  if (name.find("..") != std::string_view::npos) return "name holds \"..\"";
  for (std::size_t at = 0; at < name.size();) {
    const std::optional<char32_t> c = NextUtf8(name, at);
    if (!c) return "name is not UTF-8";
    // A NUL would end the name for the program's C strings, and leave the
    // page holding a file the program knows by a shorter name.
    if (*c == 0) return "name holds a NUL character";
    if (*c == '/' || *c == '\\') return "name holds a folder separator";
    if (*c < 32 || *c == 127) return "name holds a control character";
    if (*c >= 0x80 && *c <= 0x9F) return "name holds a C1 control character (U+0080 to U+009F)";
  }
  return "";
}

}  // namespace tharn
