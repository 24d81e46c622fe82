// Loads and saves whose files are not plain ones: FIFOs, devices, sockets,
// folders, links, and a file far larger than any world. None of them hangs
// the program or changes a file nobody asked for; links are followed.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "support/screen_checks.h"
#include "support/world_session.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::kFailureHeadingY;
using testing::kFailureReasonY;
using testing::TempFolder;
using testing::TextShown;
using testing::WorldSession;
namespace fs = std::filesystem;

// Every entry of the folder and below it, without reading anything that is
// not a small regular file: a FIFO or /dev/zero would never end.
std::map<std::string, std::string> Listing(const TempFolder& folder) {
  std::map<std::string, std::string> all;
  for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
    const std::string name = fs::relative(entry.path(), folder.Path()).string();
    const fs::file_status status = entry.symlink_status();
    std::string& seen = all[name];
    if (fs::is_symlink(status)) {
      seen = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      const std::uintmax_t size = fs::file_size(entry.path());
      seen = std::to_string(size) + " bytes, mode " + std::to_string(folder.Mode(name));
      if (size <= (1u << 20)) {
        const Bytes bytes = folder.Read(name);
        seen += ", " + std::string(bytes.begin(), bytes.end());
      }
    } else {
      seen = "type " + std::to_string(static_cast<int>(status.type()));
    }
  }
  return all;
}

void MakeSocket(const std::string& path) {
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(sock);  // the socket file stays
}

struct Kind {
  const char* what;
  std::function<void(const TempFolder&, const std::string& name)> make;
  // The reasons a load, a template and an output of this kind give; "" when
  // the command succeeds.
  const char* load;
  const char* asTemplate;
  const char* output;
  bool link = false;  // a save through it must leave it a link
};

constexpr char kNotRegular[] = "That is not a regular file.";
constexpr char kFolder[] = "That is a folder, not a file.";

const Kind kKinds[] = {
    {"a FIFO", [](const TempFolder& f, const std::string& n) { ASSERT_EQ(::mkfifo((f / n).c_str(), 0644), 0); },
     kNotRegular, kNotRegular, kNotRegular},
    {"a link to /dev/zero",
     [](const TempFolder& f, const std::string& n) { ASSERT_EQ(::symlink("/dev/zero", (f / n).c_str()), 0); },
     kNotRegular, kNotRegular, kNotRegular},
    {"a sparse 2 GB file",
     [](const TempFolder& f, const std::string& n) {
       f.Write(n, {});
       fs::resize_file(f / n, std::uintmax_t{2} << 30);
     },
     "It is not a .sna snapshot: it is 2147483648 bytes, not 49179, 131103 or 147487.",
     "It is not a .sna snapshot: it is 2147483648 bytes, not 49179, 131103 or 147487.", ""},
    {"a folder", [](const TempFolder& f, const std::string& n) { fs::create_directory(f / n); }, kFolder, kFolder,
     kFolder},
    {"a socket", [](const TempFolder& f, const std::string& n) { MakeSocket(f / n); }, kNotRegular, kNotRegular,
     kNotRegular},
    {"a dangling link",
     [](const TempFolder& f, const std::string& n) { ASSERT_EQ(::symlink("sub/made.sna", (f / n).c_str()), 0); },
     "The file was not found.", "The file was not found.", "", true},
    {"a link to a world in another folder",
     [](const TempFolder& f, const std::string& n) {
       f.Write("sub/world.sna", MakeDemoSnapshot());
       ASSERT_EQ(::symlink("sub/world.sna", (f / n).c_str()), 0);
     },
     "", "", "", true},
};

// Runs `keys` (a load of world.sna first) with `name` of the kind, and checks
// the failure screen or its absence; `changed` then tells what the folder
// holds that it did not before.
void RunWith(const Kind& kind, const std::string& name, const std::string& keys, const std::string& heading,
             const char* reason, std::function<void(const TempFolder&)> changed) {
  WorldSession session;
  session.PutDemoWorld();
  fs::create_directory(session.folder / "sub");
  session.folder.Write("world.sna", MakeDemoSnapshot());
  if (fs::exists(fs::symlink_status(session.folder / name))) fs::remove(session.folder / name);
  kind.make(session.folder, name);
  const auto before = Listing(session.folder);
  const std::string all = "lworld\r" + keys;
  bool failed = false;
  session.When(static_cast<int>(all.size()), [&](const Page& screen) {
    failed = TextShown(screen, 5, kFailureHeadingY, heading);
    if (!*reason) return;
    EXPECT_TRUE(TextShown(screen, 5, kFailureReasonY, reason)) << kind.what << ": " << keys;
  });
  session.Type(all).Type(*reason ? " q" : "q");
  ASSERT_TRUE(session.RunToQuit()) << kind.what << ": " << keys;
  EXPECT_EQ(failed, *reason != '\0') << kind.what << ": " << keys;
  auto after = Listing(session.folder);
  if (!*reason && changed) {
    changed(session.folder);
    return;
  }
  EXPECT_EQ(after, before) << kind.what << ": " << keys;
}

TEST(SpecialFiles, AFileToLoadThatIsNoRegularFileIsRefusedAtOnce) {
  for (const Kind& kind : kKinds) RunWith(kind, "x.sna", "lx\r", "Cannot load \"x.sna\":", kind.load, nullptr);
}

TEST(SpecialFiles, ATemplateThatIsNoRegularFileOrTooLongIsRefused) {
  for (const Kind& kind : kKinds)
    RunWith(kind, "l1.sna", "sout\r", "Cannot read the template \"l1.sna\":", kind.asTemplate,
            [&](const TempFolder& folder) { EXPECT_EQ(folder.Read("out.sna"), MakeDemoSnapshot()) << kind.what; });
}

// An output that is a link gets the new world in the file it names; the link stays.
TEST(SpecialFiles, AnOutputThatIsNoRegularFileIsRefusedAndALinkIsFollowed) {
  for (const Kind& kind : kKinds)
    RunWith(kind, "l2.sna", "s\r", "Cannot save \"l2.sna\":", kind.output, [&](const TempFolder& folder) {
      const auto listing = Listing(folder);
      ASSERT_EQ(fs::is_symlink(folder / "l2.sna"), kind.link) << kind.what;
      const std::string saved = kind.link ? fs::read_symlink(folder / "l2.sna").string() : "l2.sna";
      EXPECT_EQ(folder.Read(saved), MakeDemoSnapshot()) << kind.what;
      for (const auto& [name, entry] : listing) EXPECT_EQ(name.find(".tharnwold"), std::string::npos) << name;
    });
}

}  // namespace
}  // namespace tharn
