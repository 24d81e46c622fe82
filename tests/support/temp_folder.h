// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends, and small helpers for the files
// in it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace tharn::testing {

using Bytes = std::vector<std::uint8_t>;

// Windows file systems ignore case themselves: there a file is found under
// the name it was asked for, whatever its spelling on the disk.
#ifdef _WIN32
inline constexpr bool kFileSystemIgnoresCase = true;
#else
inline constexpr bool kFileSystemIgnoresCase = false;
#endif

// The browser build's unit suite runs under node, in Emscripten's own file
// system and C library: no hard links, no locks between processes, no shell
// to run a program with, and words of its own for the system's errors. The
// tests that need one of them say so and skip there.
#ifdef __EMSCRIPTEN__
inline constexpr bool kUnderEmscripten = true;
#else
inline constexpr bool kUnderEmscripten = false;
#endif

class TempFolder {
 public:
  TempFolder() {
    // A name nobody has taken, made by this process alone (as mkdtemp does).
    std::random_device random;
    std::error_code error;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const auto candidate = std::filesystem::temp_directory_path() / ("tharnwold-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate, error)) path_ = candidate.string();
    }
    if (path_.empty()) ADD_FAILURE() << "cannot make a temporary folder: " << error.message();
  }
  ~TempFolder() {
    std::error_code ignored;
    // Read-only files and folders made by a test must not stop the clean-up.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  Bytes Read(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Has(const std::string& name) const { return std::filesystem::exists(*this / name); }
  unsigned Mode(const std::string& name) const {
    std::error_code ignored;
    return static_cast<unsigned>(std::filesystem::status(*this / name, ignored).permissions()) & 07777;
  }

  // Every file of the folder with its contents and permissions.
  struct Entry {
    Bytes bytes;
    unsigned mode;
    bool operator==(const Entry&) const = default;
    friend void PrintTo(const Entry& e, std::ostream* os) {
      *os << e.bytes.size() << " bytes, mode " << std::oct << e.mode << std::dec;
    }
  };
  std::map<std::string, Entry> Contents() const {
    std::map<std::string, Entry> all;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      const std::string name = entry.path().filename().string();
      all[name] = {Read(name), Mode(name)};
    }
    return all;
  }

 private:
  std::string path_;
};

}  // namespace tharn::testing
