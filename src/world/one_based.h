// A fixed array indexed from 1, as the world image's arrays are: index i of
// the program's tables is element i - 1 here. Out-of-range indexes are a bug.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace tharn {

template <typename T, std::size_t N>
class OneBased {
 public:
  static constexpr std::size_t kSize = N;

  T& operator[](std::size_t i) {
    assert(i >= 1 && i <= N);
    return items_[i - 1];
  }
  const T& operator[](std::size_t i) const {
    assert(i >= 1 && i <= N);
    return items_[i - 1];
  }
  // Element 1 and on, for block transfers.
  T* Data() { return items_.data(); }
  const T* Data() const { return items_.data(); }
  void Fill(const T& value) { items_.fill(value); }

  bool operator==(const OneBased&) const = default;

 private:
  std::array<T, N> items_{};
};

}  // namespace tharn
