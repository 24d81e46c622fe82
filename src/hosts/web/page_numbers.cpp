/*
 * Writes the numbers shared with the page script as JSON, from four tables that pair the script's
 * names with the program's enumerators. A changed value reaches the page by itself, but a new
 * enumerator needs a row in its table.
 */
#include "hosts/web/page_numbers.h"

#include <cstddef>
#include <string_view>

#include "platform/host.h"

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
// EncodeEvent in web_host.cpp gives an action two bits and a button one, so these values must fit
// there.
constexpr Named kPointerActions[] = {
  {"press",   static_cast<int>(PointerAction::Press)},
  {"move",    static_cast<int>(PointerAction::Move)},
  {"release", static_cast<int>(PointerAction::Release)},
};
constexpr Named kPointerButtons[] = {
  {"left",  static_cast<int>(PointerButton::Left)},
  {"right", static_cast<int>(PointerButton::Right)},
};
// clang-format on

template <std::size_t N>
std::string JsonObject(const Named (&entries)[N]) {
  std::string json = "{";
  for (const Named& entry : entries) {
    // Only the opening brace is there before the first entry, so a length of 1 means no comma yet.
    // Names go in unescaped and must hold no quotes or backslashes.
    if (json.size() > 1) json += ", ";
    json += "\"" + std::string(entry.name) + "\": " + std::to_string(entry.number);
  }
  return json + "}";
}

}  // namespace

std::string PageNumbersJson() {
  return "{\"fileErrors\": " + JsonObject(kFileErrors) + ", \"modifiers\": " + JsonObject(kModifiers) +
         ", \"pointerActions\": " + JsonObject(kPointerActions) + ", \"pointerButtons\": " +
         JsonObject(kPointerButtons) + "}";
}

}  // namespace tharn
