#include "platform/files/posix/posix_file_service.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/process_preparation.h"
#include "support/temp_folder.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::TempFolder;
using TempFiles = PosixFileService::TempFiles;

TEST(PosixFileService, ErrorsFallUnderTheirKindWithTheSystemsWords) {
  struct Case {
    int error;
    FileStatus::Kind kind;
  };
  const Case cases[] = {
      {ENOENT, FileStatus::Kind::NotFound},       {ENOTDIR, FileStatus::Kind::NotFound},
      {EACCES, FileStatus::Kind::AccessDenied},   {EPERM, FileStatus::Kind::AccessDenied},
      {EROFS, FileStatus::Kind::WriteProtected},  {ENOSPC, FileStatus::Kind::DiskFull},
      {EDQUOT, FileStatus::Kind::DiskFull},       {EISDIR, FileStatus::Kind::IsFolder},
      {ENXIO, FileStatus::Kind::NotRegularFile},  {EFBIG, FileStatus::Kind::TooLarge},
      {EIO, FileStatus::Kind::Other},
  };
  for (const Case& c : cases) {
    const FileStatus status = FileStatus::FromErrno(c.error);
    EXPECT_EQ(status.kind(), c.kind) << c.error;
    EXPECT_EQ(status.Words(), std::strerror(c.error));
  }
}

TEST(PosixFileService, ReadsAFileInItsWorkingFolderToTheEnd) {
  TempFolder folder;
  folder.Write("a.bin", Bytes{1, 2, 3, 4, 5});
  PosixFileService files(folder.Path());
  std::unique_ptr<ReadableFile> file;
  ASSERT_TRUE(files.OpenForReading("a.bin", file).ok());
  EXPECT_EQ(file->Size(), 5u);
  std::uint8_t buffer[8] = {};
  std::size_t got = 0;
  ASSERT_TRUE(file->Read(buffer, 3, got).ok());
  EXPECT_EQ(got, 3u);
  ASSERT_TRUE(file->Read(buffer, 8, got).ok());
  EXPECT_EQ(got, 2u);
  EXPECT_EQ(buffer[1], 5);
  EXPECT_TRUE(file->Close().ok());
  // An absolute path is taken as it is.
  ASSERT_TRUE(PosixFileService("/nonexistent").OpenForReading(folder / "a.bin", file).ok());
  EXPECT_EQ(files.OpenForReading("b.bin", file).kind(), FileStatus::Kind::NotFound);
  EXPECT_EQ(files.CurrentFolder(), folder.Path());
}

// A message names the folder as the user knows it, never as ".../games/..".
TEST(PosixFileService, NamesItsWorkingFolderWithoutDotsOrATrailingSlash) {
  TempFolder folder;
  folder.Write("games/l1.sna", Bytes{1});
  const std::string here = std::filesystem::current_path().string();
  const struct {
    std::string working, named;
  } cases[] = {
      {folder / "games/..", folder.Path()},        {folder / "games/./", folder / "games"},
      {folder / "games/../games/.", folder / "games"}, {"", here},
      {"games/..", here},                          {"/", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(PosixFileService(c.working).CurrentFolder(), c.named) << c.working;
}

// Whether the file system of `folder` makes unnamed files (some, such as
// older overlay file systems, do not).
bool UnnamedFilesIn(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

// Nothing is to be seen of a replacement until it is committed: not in the
// folder (or only under a temp name with the old file's permissions), and
// not in the old file.
TEST(PosixFileService, AReplacementTakesTheOldFilesPlaceWithItsPermissionsOnlyWhenCommitted) {
  for (const TempFiles temps : {TempFiles::UnnamedWherePossible, TempFiles::Named}) {
    TempFolder folder;
    const bool named = temps == TempFiles::Named || !UnnamedFilesIn(folder.Path());
    folder.Write("out.bin", Bytes(10, 9));
    ASSERT_EQ(::chmod((folder / "out.bin").c_str(), 0604), 0);
    PosixFileService files(folder.Path(), temps);
    std::unique_ptr<ReplacementFile> file;
    ASSERT_TRUE(files.CreateReplacement("out.bin", file).ok());
    const auto beside = folder.Contents();
    ASSERT_EQ(beside.size(), named ? 2u : 1u) << named;
    for (const auto& [name, entry] : beside) EXPECT_EQ(entry.mode, 0604u) << name;  // before the first byte
    const Bytes bytes{7, 8, 9};
    ASSERT_TRUE(file->Write(bytes.data(), bytes.size()).ok());
    EXPECT_EQ(folder.Read("out.bin"), Bytes(10, 9));
    bool replaced = false;
    ASSERT_TRUE(file->Commit(replaced).ok());
    EXPECT_TRUE(replaced);
    file.reset();
    EXPECT_EQ(folder.Contents(), (std::map<std::string, TempFolder::Entry>{{"out.bin", {bytes, 0604}}})) << named;

    // Dropped uncommitted: no trace, the old file as it was.
    ASSERT_TRUE(files.CreateReplacement("out.bin", file).ok());
    ASSERT_TRUE(file->Write(Bytes(5, 1).data(), 5).ok());
    file.reset();
    EXPECT_EQ(folder.Contents(), (std::map<std::string, TempFolder::Entry>{{"out.bin", {bytes, 0604}}})) << named;

    // A new name gets the permissions of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(files.CreateReplacement("new.bin", file).ok());
    ASSERT_TRUE(file->Commit(replaced).ok());
    EXPECT_EQ(folder.Mode("new.bin"), 0666u & ~mask);
  }
}

// Where a rename over a file leaves the old one reachable by its name (as
// Emscripten's file system does), a removal after a replacement would bring
// it back.
TEST(PosixFileService, AReplacedFileOnceRemovedIsGone) {
  TempFolder folder;
  folder.Write("copy.bin", Bytes(10, 9));
  PosixFileService files(folder.Path());
  for (std::uint8_t round = 1; round <= 3; ++round) {
    std::unique_ptr<ReplacementFile> file;
    ASSERT_TRUE(files.CreateReplacement("copy.bin", file).ok());
    ASSERT_TRUE(file->Write(&round, 1).ok());
    bool replaced = false;
    ASSERT_TRUE(file->CommitCached(replaced).ok());
  }
  EXPECT_EQ(folder.Read("copy.bin"), Bytes(1, 3));
  ASSERT_TRUE(files.RemoveFile("copy.bin").ok());
  std::unique_ptr<ReadableFile> left;
  EXPECT_EQ(files.OpenForReading("copy.bin", left).kind(), FileStatus::Kind::NotFound);
  EXPECT_NE(::access((folder / "copy.bin").c_str(), F_OK), 0);
}

TEST(PosixFileService, AReplacementAsRootKeepsTheOldFilesOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
  TempFolder folder;
  folder.Write("out.bin", Bytes(10, 9));
  ASSERT_EQ(::chown((folder / "out.bin").c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod((folder / "out.bin").c_str(), 06750), 0);  // set-id bits survive the giving away
  PosixFileService files(folder.Path());
  std::unique_ptr<ReplacementFile> file;
  ASSERT_TRUE(files.CreateReplacement("out.bin", file).ok());
  bool replaced = false;
  ASSERT_TRUE(file->Commit(replaced).ok());
  struct stat info {};
  ASSERT_EQ(::stat((folder / "out.bin").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 06750u);
}

// What each kind of name gives to a read and to a replacement.
TEST(PosixFileService, OnlyRegularFilesAreReadOrReplacedAndLinksAreFollowed) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "sub");
  folder.Write("sub/target.bin", Bytes(4, 4));
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("/dev/zero", (folder / "zero").c_str()), 0);
  ASSERT_EQ(::symlink("sub/target.bin", (folder / "link").c_str()), 0);
  ASSERT_EQ(::symlink("link", (folder / "link2").c_str()), 0);
  ASSERT_EQ(::symlink("sub/made.bin", (folder / "dangling").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere/made.bin", (folder / "lost").c_str()), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = folder / "socket";
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  using Kind = FileStatus::Kind;
  struct Case {
    const char* name;
    Kind read;
    Kind replace;
  };
  const Case cases[] = {
      {"fifo", Kind::NotRegularFile, Kind::NotRegularFile}, {"zero", Kind::NotRegularFile, Kind::NotRegularFile},
      {"sub", Kind::IsFolder, Kind::IsFolder},              {"socket", Kind::NotRegularFile, Kind::NotRegularFile},
      {"link2", Kind::Ok, Kind::Ok},                        {"dangling", Kind::NotFound, Kind::Ok},
      {"lost", Kind::NotFound, Kind::NotFound},
  };
  PosixFileService files(folder.Path());
  for (const Case& c : cases) {
    std::unique_ptr<ReadableFile> reading;
    EXPECT_EQ(files.OpenForReading(c.name, reading).kind(), c.read) << c.name;
    std::unique_ptr<ReplacementFile> file;
    const FileStatus created = files.CreateReplacement(c.name, file);
    EXPECT_EQ(created.kind(), c.replace) << c.name;
    if (!created.ok()) continue;
    const Bytes bytes{1, 2, 3};
    bool replaced = false;
    ASSERT_TRUE(file->Write(bytes.data(), bytes.size()).ok());
    ASSERT_TRUE(file->Commit(replaced).ok()) << c.name;
  }
  ::close(sock);
  // The links stay links, and the files they name hold the new contents.
  for (const char* link : {"link", "link2", "dangling"}) EXPECT_TRUE(std::filesystem::is_symlink(folder / link));
  EXPECT_EQ(folder.Read("sub/target.bin"), (Bytes{1, 2, 3}));
  EXPECT_EQ(folder.Read("sub/made.bin"), (Bytes{1, 2, 3}));
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo"));
  std::vector<std::string> names;
  ASSERT_TRUE(files.ListFolder("sub", names).ok());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"made.bin", "target.bin"}));
}

// A file far too large to be read whole says so, without being read.
TEST(PosixFileService, ASparseHugeFileOpensWithItsSize) {
  TempFolder folder;
  std::filesystem::resize_file((folder.Write("huge", {}), folder / "huge"), std::uintmax_t{2} << 30);
  PosixFileService files(folder.Path());
  std::unique_ptr<ReadableFile> file;
  ASSERT_TRUE(files.OpenForReading("huge", file).ok());
  EXPECT_EQ(file->Size(), std::uint64_t{2} << 30);
}

// Makes the file at `path` last written two minutes ago.
void AgeTwoMinutes(const std::filesystem::path& path) {
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
}

// Killed saves left their temp files; a replacement in that folder removes
// those unwritten for over a minute, whatever process id they carry (this
// one's own included), and nothing else.
TEST(PosixFileService, AReplacementRemovesTheTempFilesNobodyHasWrittenForAMinute) {
  const std::string own = std::to_string(::getpid()), other = std::to_string(::getppid());
  TempFolder folder;
  const std::vector<std::string> stale = {".tharnwold-" + other + "-0.tmp", ".tharnwold-" + other + "-17.tmp",
                                          ".tharnwold-" + own + "-3.tmp", ".tharnwold-1-0.tmp"};
  const std::vector<std::string> kept = {
      ".tharnwold-" + other + "-0.tmp.bak", ".tharnwold-" + other + "-x.tmp", "tharnwold-" + other + "-0.tmp",
      ".tharnwold-0" + other + "-0.tmp",    ".tharnwold-" + other + "-.tmp",  ".tharnwold-" + other + ".tmp",
      ".Tharnwold-" + other + "-0.tmp",     ".tharnwold-" + other + "-07.tmp", "l2.sna"};
  const std::vector<std::string> fresh = {".tharnwold-" + other + "-5.tmp", ".tharnwold-" + own + "-4.tmp"};
  for (const std::string& name : stale) folder.Write(name, Bytes(3, 3));
  for (const std::string& name : kept) folder.Write(name, Bytes(3, 3));
  for (const std::string& name : fresh) folder.Write(name, Bytes(3, 3));
  const std::string folderNamed = ".tharnwold-" + other + "-1.tmp", linkNamed = ".tharnwold-" + other + "-2.tmp";
  std::filesystem::create_directory(folder / folderNamed);
  ASSERT_EQ(::symlink("l2.sna", (folder / linkNamed).c_str()), 0);
  for (const std::string& name : stale) AgeTwoMinutes(folder / name);
  for (const std::string& name : kept) AgeTwoMinutes(folder / name);

  PosixFileService files(folder.Path());
  std::unique_ptr<ReplacementFile> file;
  ASSERT_TRUE(files.CreateReplacement("l2.sna", file).ok());
  file.reset();
  for (const std::string& name : stale) EXPECT_FALSE(folder.Has(name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(folder.Has(name)) << name;
  for (const std::string& name : fresh) EXPECT_TRUE(folder.Has(name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(folder / folderNamed));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / linkNamed));
}

// Another writer's temp file is never taken for a stale one while it is being
// written, though it carries this process's id (as a writer in another PID
// namespace may) and has gone unwritten for minutes: its writer holds its lock.
TEST(PosixFileService, ATempFileAWriterHoldsStaysHoweverOldAndWhateverItsProcessId) {
  TempFolder folder;
  PosixFileService first(folder.Path(), PosixFileService::TempFiles::Named);
  PosixFileService second(folder.Path(), PosixFileService::TempFiles::Named);
  std::unique_ptr<ReplacementFile> slow, quick;
  ASSERT_TRUE(first.CreateReplacement("out.sna", slow).ok());
  const Bytes slowBytes(5000, 5), quickBytes(4000, 4);
  ASSERT_TRUE(slow->Write(slowBytes.data(), slowBytes.size()).ok());
  std::vector<std::string> temps;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    temps.push_back(entry.path().filename().string());
  ASSERT_EQ(temps.size(), 1u);
  AgeTwoMinutes(folder / temps[0]);

  ASSERT_TRUE(second.CreateReplacement("out.sna", quick).ok());
  ASSERT_TRUE(folder.Has(temps[0]));
  bool replaced = false;
  ASSERT_TRUE(quick->Write(quickBytes.data(), quickBytes.size()).ok());
  ASSERT_TRUE(quick->Commit(replaced).ok());
  EXPECT_EQ(folder.Read("out.sna"), quickBytes);
  ASSERT_TRUE(slow->Commit(replaced).ok());
  EXPECT_EQ(folder.Read("out.sna"), slowBytes);
}

// Past the file size limit a write fails and the program, prepared as its
// main prepares it, goes on.
TEST(PosixFileService, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
  TempFolder folder;
  folder.Write("out.bin", Bytes(10, 9));
  const pid_t child = ::fork();
  if (child == 0) {
    PrepareProcess();
    PosixFileService files(folder.Path());
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::unique_ptr<ReplacementFile> file;
    if (!files.CreateReplacement("out.bin", file).ok()) ::_exit(2);
    const Bytes bytes(10000, 1);
    const FileStatus written = file->Write(bytes.data(), bytes.size());
    ::_exit(written.kind() == FileStatus::Kind::TooLarge ? 0 : 3);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(folder.Contents().size(), 1u);
  EXPECT_EQ(folder.Read("out.bin"), Bytes(10, 9));
}

TEST(PosixFileService, TwoNamesOfOneFileHaveOneIdentity) {
  TempFolder folder;
  folder.Write("a", Bytes(1, 0));
  folder.Write("b", Bytes(1, 0));
  ASSERT_EQ(::link((folder / "a").c_str(), (folder / "c").c_str()), 0);
  PosixFileService files(folder.Path());
  FileIdentity a, b, c;
  ASSERT_TRUE(files.Identify("a", a).ok());
  ASSERT_TRUE(files.Identify("b", b).ok());
  ASSERT_TRUE(files.Identify("c", c).ok());
  EXPECT_EQ(a, c);
  EXPECT_FALSE(a == b);
  EXPECT_EQ(files.Identify("d", a).kind(), FileStatus::Kind::NotFound);
}

// The program's own files: never through a link, never another's file, and
// a lock whose file goes when it is let go.
TEST(PosixOwnFiles, RefuseLinksAndStrangeFilesAndLocksLeaveNoFile) {
  TempFolder folder;
  folder.Write("target", Bytes{1, 2, 3});
  std::filesystem::create_symlink(folder / "target", folder / "link");
  std::filesystem::create_directory(folder / "sub");
  PosixFileService files(folder.Path());
  std::unique_ptr<ReadableFile> read;
  std::unique_ptr<ReplacementFile> replacement;
  std::unique_ptr<FileLock> lock;
  bool held = false;
  EXPECT_EQ(files.OpenOwnFile("link", read).kind(), FileStatus::Kind::NotOwnFile);
  EXPECT_EQ(files.CreateOwnReplacement("link", replacement).kind(), FileStatus::Kind::NotOwnFile);
  EXPECT_EQ(files.LockFile("link", lock, held).kind(), FileStatus::Kind::NotOwnFile);
  EXPECT_EQ(files.OpenOwnFile("sub", read).kind(), FileStatus::Kind::IsFolder);
  EXPECT_EQ(folder.Read("target"), (Bytes{1, 2, 3}));

  bool replaced = false;
  ASSERT_TRUE(files.CreateOwnReplacement("own", replacement).ok());
  ASSERT_TRUE(replacement->Write(Bytes{9}.data(), 1).ok());
  ASSERT_TRUE(replacement->CommitCached(replaced).ok());
  EXPECT_EQ(folder.Mode("own"), 0600u);
  ASSERT_TRUE(files.OpenOwnFile("own", read).ok());

  ASSERT_TRUE(files.LockFile("a.lock", lock, held).ok());
  std::unique_ptr<FileLock> second;
  PosixFileService other(folder.Path());
  EXPECT_FALSE(other.LockFile("a.lock", second, held).ok());
  EXPECT_TRUE(held);
  EXPECT_EQ(folder.Mode("a.lock"), 0600u);
  lock.reset();
  EXPECT_FALSE(folder.Has("a.lock")) << "the lock's file goes with it";
  EXPECT_TRUE(other.LockFile("a.lock", second, held).ok());

  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  ASSERT_EQ(::chown((folder / "own").c_str(), 65534, 65534), 0);
  EXPECT_EQ(files.OpenOwnFile("own", read).kind(), FileStatus::Kind::NotOwnFile);
  EXPECT_EQ(files.CreateOwnReplacement("own", replacement).kind(), FileStatus::Kind::NotOwnFile);
}

// One folder by any of its names; a path longer than the system takes is
// not known, rather than taken as another folder's.
TEST(PosixCanonicalFolder, ResolvesLinksAndFailsBeyondThePathLimit) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "real/sub");
  std::filesystem::create_symlink(folder / "real/sub", folder / "link");
  folder.Write("file", Bytes{1});
  PosixFileService files(folder.Path());
  std::string a, b, c;
  ASSERT_TRUE(files.CanonicalFolder("link", a).ok());
  ASSERT_TRUE(PosixFileService(folder / "real/sub").CanonicalFolder("", b).ok());
  ASSERT_TRUE(files.CanonicalFolder("link/..", c).ok());
  EXPECT_EQ(a, b);
  EXPECT_EQ(c, std::filesystem::canonical(folder / "real").string()) << "\"..\" after the link's target";
  EXPECT_EQ(files.CanonicalFolder("missing", a).kind(), FileStatus::Kind::NotFound);
  EXPECT_EQ(files.CanonicalFolder("file", a).kind(), FileStatus::Kind::NotAFolder);

  // Deeper than PATH_MAX, made one step at a time.
  const std::string step(200, 'd');
  int fd = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  std::string deep = folder.Path();
  while (deep.size() <= PATH_MAX + 100) {
    ASSERT_EQ(::mkdirat(fd, step.c_str(), 0700), 0);
    const int next = ::openat(fd, step.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(fd);
    ASSERT_GE(next, 0);
    fd = next;
    deep += "/" + step;
  }
  ::close(fd);
  EXPECT_FALSE(PosixFileService(deep).CanonicalFolder("", a).ok());
  // TempFolder's removal walks the path as a whole: take the steps apart first.
  std::filesystem::path top = folder / step;
  std::error_code ignored;
  std::filesystem::remove_all(top, ignored);
  if (std::filesystem::exists(top)) std::system(("rm -rf '" + top.string() + "'").c_str());
}

}  // namespace
}  // namespace tharn
