// Writes the demo world, "l1.sna" and "tharnwld.com", into a folder. Files
// that are there already are left alone (they may hold a user's edits) unless
// --force is given. --longest-sna makes the snapshot as long as the longest
// .sna a save takes as its template, for the measurements whose saves must
// take long.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_arguments.h"
#include "world/formats/demo_world.h"
#include "world/formats/sna_format.h"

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

const tharn::ProgramUsage kUsage = {
    .name = "make-demo-world",
    .usage = "usage: make-demo-world [--force] [--longest-sna] [--] FOLDER\n",
    .help = "Writes the demo world, l1.sna and tharnwld.com, into FOLDER. Files already\n"
            "there are left as they are unless --force is given. With --longest-sna,\n"
            "l1.sna is as long as the longest .sna the editor takes (a 128K one).\n",
};
const tharn::OptionSyntax kOptions = {.flags = {"--force", "--longest-sna"}};

// The 48K snapshot with the rest of the longest 128K one's length zero.
std::vector<std::uint8_t> MakeLongestSnapshot() {
  std::vector<std::uint8_t> file = tharn::MakeDemoSnapshot();
  file.resize(tharn::kSnaLengths.back(), 0);
  return file;
}

int Usage() {
  std::cerr << kUsage.usage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const tharn::ParsedArguments parsed = tharn::ParseArguments(kOptions, tharn::ArgumentsOf(argc, argv));
  if (const std::optional<int> ended = tharn::AnswerHelpOrRefusal(kUsage, parsed, std::cout, std::cerr)) return *ended;
  const std::vector<std::string>& folders = parsed.operands;
  const bool force = parsed.Has("--force");
  if (folders.size() != 1 || folders[0].empty()) return Usage();
  const std::string& folder = folders[0];
  const bool longest = parsed.Has("--longest-sna");
  for (const tharn::DemoFile& file : tharn::kDemoFiles) {
    const std::string path = folder + "/" + file.name;
    if (!force && Exists(path)) {
      std::cout << path << ": there already, left as it is\n";
      continue;
    }
    const auto make = longest && file.make == tharn::MakeDemoSnapshot ? MakeLongestSnapshot : file.make;
    if (!WriteFile(path, make())) {
      std::perror(path.c_str());
      return 1;
    }
    std::cout << path << ": written\n";
  }
  return 0;
}
