// Writes the demo world, "l1.sna" and "tharnwld.com", into a folder. Files
// that are there already are left alone (they may hold a user's edits) unless
// --force is given.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "world/demo_world.h"

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  bool force = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--force") {
      force = true;
    } else if (folder.empty()) {
      folder = arg;
    } else {
      folder.clear();
      break;
    }
  }
  if (folder.empty()) {
    std::cerr << "usage: make-demo-world [--force] FOLDER\n";
    return 2;
  }
  struct Made {
    const char* name;
    std::vector<std::uint8_t> (*make)();
  };
  const Made files[] = {{"l1.sna", tharn::MakeDemoSnapshot}, {"tharnwld.com", tharn::MakeDemoGameExecutable}};
  for (const Made& file : files) {
    const std::string path = folder + "/" + file.name;
    if (!force && Exists(path)) {
      std::cout << path << ": there already, left as it is\n";
      continue;
    }
    if (!WriteFile(path, file.make())) {
      std::perror(path.c_str());
      return 1;
    }
    std::cout << path << ": written\n";
  }
  return 0;
}
