/*
 * Turns two constant tables, file errors and modifier keys, into one JSON text from which the page
 * script can take each number by its name.
 */
#include "platform/web/page_numbers.h"

#include <cstddef>
#include <string_view>

namespace tharn {

namespace {

struct Named {
  std::string_view name;  // the page script's
  int number;
};

// clang-format off
constexpr Named kFileErrors[] = {
  {"notFound",     kPageNotFound},
  {"isFolder",     kPageIsFolder},
  {"notAFolder",   kPageNotAFolder},
  {"accessDenied", kPageAccessDenied},
  {"diskFull",     kPageDiskFull},
  {"other",        kPageOther},
};
constexpr Named kModifiers[] = {
  {"shift",    kWebShift},
  {"ctrl",     kWebCtrl},
  {"alt",      kWebAlt},
  {"altGraph", kWebAltGraph},
  {"numLock",  kWebNumLock},
};
// clang-format on

template <std::size_t N>
std::string JsonObject(const Named (&entries)[N]) {
  std::string json = "{";
  for (const Named& entry : entries) {
    // Anything beyond the opening brace is an earlier entry, so the first gets no comma.
    if (json.size() > 1) json += ", ";
    // Names go in unescaped, so none may hold a quote or a backslash.
    json += "\"" + std::string(entry.name) + "\": " + std::to_string(entry.number);
  }
  return json + "}";
}

}  // namespace

std::string PageNumbersJson() {
  return "{\"fileErrors\": " + JsonObject(kFileErrors) + ", \"modifiers\": " + JsonObject(kModifiers) + "}";
}

}  // namespace tharn
