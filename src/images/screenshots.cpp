#include "images/screenshots.h"

#include <cstdio>
#include <memory>
#include <set>

#include "images/indexed_png.h"
#include "text/upper_case.h"

namespace tharn {

namespace {

// Names are told apart as the program's file names are: letters in either case.
std::string Folded(std::string name) {
  for (char& c : name) c = static_cast<char>(UpCase(static_cast<std::uint8_t>(c)));
  return name;
}

}  // namespace

std::string FirstFreeScreenshotName(const std::vector<std::string>& taken) {
  std::set<std::string> folded;
  for (const std::string& name : taken) folded.insert(Folded(name));
  for (unsigned number = 1;; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "tharnwold-%04u.png", number);
    if (folded.count(Folded(name)) == 0) return name;
  }
}

std::string ShownScreenshotPath(const std::string& startFolder, const std::string& workFolder,
                                const std::string& name) {
  if (startFolder.empty() || workFolder.empty()) return name;
  // Windows' full paths part folders with '\\'.
  const char separator = workFolder.find('\\') != std::string::npos ? '\\' : '/';
  const auto trimmed = [&](std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
  };
  const std::string start = trimmed(startFolder), work = trimmed(workFolder);
  if (work == start) return name;
  const std::string prefix = start.back() == separator ? start : start + separator;
  if (work.starts_with(prefix)) return work.substr(prefix.size()) + separator + name;
  return work + (work.back() == separator ? "" : std::string(1, separator)) + name;
}

// A new file that takes its name only once it is whole, so a failure leaves
// no half-written picture behind.
FileStatus Screenshots::Write(const std::string& name, const std::vector<std::uint8_t>& png) {
  bool replaced = false;
  return WriteReplacement(files_, name, png, replaced);
}

void Screenshots::Save() {
  std::vector<std::string> taken;
  FileStatus status = files_.ListFolder(".", taken);
  const std::string name = FirstFreeScreenshotName(taken);
  // What the screen shows, the map's view over it included; on the heap, as
  // the pages are.
  const auto seen = std::make_unique<Page>();
  graph_.SeenPixels(*seen);
  const std::vector<std::uint8_t> png = EncodeIndexedPng(seen->data(), kScreenWidth, kScreenHeight);
  if (status.ok() && png.empty()) status = FileStatus::Error(FileStatus::Kind::Other, "cannot encode the picture");
  if (status.ok()) status = Write(name, png);
  if (status.ok()) {
    out_.Write(ShownScreenshotPath(startFolder, files_.CurrentFolder(), name) + "\n");
  } else {
    err_.Write(programName_ + ": cannot save the screenshot " + name + ": " + status.Words() + "\n");
  }
}

}  // namespace tharn
