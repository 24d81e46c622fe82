// The names under which the page takes in the user's files. A name becomes a
// file of the working folder as it is, so it must be one plain name there:
// no folder parts, nothing that leads out of the folder, nothing that a
// typed name could not hold.
#pragma once

#include <cstddef>
#include <string_view>

namespace tharn {

constexpr std::size_t kLongestFileName = 255;  // bytes, as file systems count

// Empty when `name` may be taken in; otherwise why not, in a few words.
std::string_view RefusalOfAddedName(std::string_view name);

}  // namespace tharn
