/*
 * Checks one file name and returns the first reason to refuse it, or an empty string when it
 * passes.
 */
#include "platform/web/added_file_names.h"

namespace tharn {

std::string_view RefusalOfAddedName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return "not a file name";
  if (name.size() > kLongestFileName) return "name longer than 255 bytes";
  if (name.find("..") != std::string_view::npos) return "name holds \"..\"";
  for (const char c : name) {
    // Unsigned, since a negative char from a UTF-8 name would pass for a control character.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') return "name holds a folder separator";
    if (byte < 32 || byte == 127) return "name holds a control character";
  }
  return "";
}

}  // namespace tharn
