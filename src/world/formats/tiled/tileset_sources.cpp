#include "world/formats/tiled/tileset_sources.h"

#include "world/formats/file_name_matching.h"
#include "world/formats/world_exchange.h"

namespace tharn {

// The map's file service, with each folder's listing kept from the first
// time it is asked for: the files beside a map do not change while it is read.
class TilesetSources::ListedOnce : public FileService {
 public:
  explicit ListedOnce(FileService& files) : files_(files) {}

  FileStatus OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) override {
    return files_.OpenForReading(path, file);
  }
  FileStatus CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) override {
    return files_.CreateReplacement(path, file);
  }
  FileStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    auto it = listed_.find(folder);
    if (it == listed_.end()) {
      Listing listing;
      listing.status = files_.ListFolder(folder, listing.names);
      it = listed_.emplace(folder, std::move(listing)).first;
    }
    names = it->second.names;
    return it->second.status;
  }
  FileStatus Identify(const std::string& path, FileIdentity& identity) override {
    return files_.Identify(path, identity);
  }
  std::string CurrentFolder() override { return files_.CurrentFolder(); }

 private:
  struct Listing {
    FileStatus status;
    std::vector<std::string> names;
  };
  FileService& files_;
  std::map<std::string, Listing> listed_;
};

TilesetSources::TilesetSources(FileService& files, std::string mapPath)
    : files_(std::make_unique<ListedOnce>(files)), mapPath_(std::move(mapPath)) {}

TilesetSources::~TilesetSources() = default;

namespace {

// The first control character of a name (C0, DEL, or C1 in UTF-8), or -1:
// a NUL would end the name the system is given early, and the others name
// no file anyone meant.
long ControlCharacterIn(const std::string& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) return c;
    if (c == 0xC2 && i + 1 < name.size()) {
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return next;
    }
  }
  return -1;
}

// An external tileset's file, beside the map unless its path is absolute.
bool ReadTilesetFile(FileService& files, const std::string& mapPath, const std::string& source,
                     std::vector<std::uint8_t>& bytes, Reason& reason) {
  if (const long control = ControlCharacterIn(source); control >= 0) {
    reason = {.fault = Fault::TilesetNameControl, .has = static_cast<std::uint64_t>(control)};
    return false;
  }
  const bool absolute = !source.empty() && source[0] == '/';
  const std::string folder = FolderOf(mapPath);
  const std::string path = absolute || folder == "." ? source : folder + "/" + source;
  auto unreadable = [&](Reason why) {
    reason = {.fault = Fault::TilesetUnreadable, .part = source, .cause = std::make_shared<const Reason>(std::move(why))};
    return false;
  };
  std::string found;
  const FileStatus status = FindFileToRead(files, path, found);
  if (!status.ok()) return unreadable(Reason::Of(status));
  const FileRead read = WorldExchange(files).ReadFile(found, bytes);
  if (!read.ok) return unreadable(read.reason);
  return true;
}

}  // namespace

bool TilesetSources::Read(const std::string& source, const Parse& parse, TiledTileset& tileset, Reason& reason) {
  auto it = read_.find(source);
  if (it == read_.end()) {
    Outcome outcome;
    std::vector<std::uint8_t> bytes;
    TiledTileset parsed;
    outcome.ok = ReadTilesetFile(*files_, mapPath_, source, bytes, outcome.reason) &&
                 parse(bytes, parsed, outcome.reason);
    outcome.name = parsed.name;
    outcome.tilecount = parsed.tilecount;
    it = read_.emplace(source, std::move(outcome)).first;
  }
  const Outcome& outcome = it->second;
  if (!outcome.ok) {
    reason = outcome.reason;
    return false;
  }
  tileset.name = outcome.name;
  tileset.tilecount = outcome.tilecount;
  return true;
}

}  // namespace tharn
