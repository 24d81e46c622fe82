/*
 * Serves files by calling the page script and waiting for its answers. Reading, writing, listing
 * and identifying suspend the program until the page's promise settles. A file being read crosses
 * into the program's memory whole and is then handed out in pieces; one being written gathers in
 * memory and crosses at the commit. What the page side allocates with _malloc is copied and freed
 * here.
 */
#include "hosts/web/opened_folder_service.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "hosts/web/page_numbers.h"

namespace tharn {

namespace {

// What went wrong, as the page answers, becomes an errno value, so that the
// reasons are worded as every other file service's.
int ErrnoOf(int pageError) {
  switch (pageError) {
    case kPageNotFound: return ENOENT;
    case kPageIsFolder: return EISDIR;
    case kPageNotAFolder: return ENOTDIR;
    case kPageAccessDenied: return EACCES;
    case kPageDiskFull: return ENOSPC;
    // kPageOther lands here, and so does a number without a case above, so an unknown answer still
    // counts as a failure.
    default: return EIO;
  }
}

// clang-format off
EM_JS(int, PageHasFolder, (), { return Module.page.openedFolder() ? 1 : 0; });
// The two results are written only on success, so the caller must check the answer before using or
// freeing them. At least one byte is allocated, which gives an empty file a pointer too. HEAPU32
// counts in words of four bytes, hence the shift: address 4096 is element 1024.
EM_ASYNC_JS(int, PageReadFile, (const char* path, std::uint8_t** bytes, std::uint32_t* size), {
  const got = await Module.page.openedFolder().read(UTF8ToString(path));
  if (got.error) return got.error;
  const pointer = _malloc(Math.max(got.bytes.length, 1));
  HEAPU8.set(got.bytes, pointer);
  HEAPU32[bytes >> 2] = pointer;
  HEAPU32[size >> 2] = got.bytes.length;
  return 0;
});
// slice copies the bytes out of the program's memory, so the page's write works on an array of its
// own.
EM_ASYNC_JS(int, PageWriteFile, (const char* path, const std::uint8_t* bytes, std::uint32_t size), {
  return await Module.page.openedFolder().write(UTF8ToString(path), HEAPU8.slice(bytes, bytes + size));
});
// The names, each ended by a line feed, in memory the caller frees.
EM_ASYNC_JS(int, PageListFolder, (const char* path, char** names), {
  const got = await Module.page.openedFolder().list(UTF8ToString(path));
  if (got.error) return got.error;
  const text = got.names.map((name) => name + "\n").join("");
  const size = lengthBytesUTF8(text) + 1;
  const pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  HEAPU32[names >> 2] = pointer;
  return 0;
});
EM_ASYNC_JS(int, PageIdentify, (const char* path, std::uint32_t* number), {
  const got = await Module.page.openedFolder().identify(UTF8ToString(path));
  if (got.error) return got.error;
  HEAPU32[number >> 2] = got.number;
  return 0;
});
// The caller frees the result. lengthBytesUTF8 counts bytes, not characters, and leaves out the
// closing NUL: "é" needs 2 + 1 = 3.
EM_JS(char*, PageFolderName, (), {
  const name = Module.page.openedFolder().name;
  const size = lengthBytesUTF8(name) + 1;
  const pointer = _malloc(size);
  stringToUTF8(name, pointer, size);
  return pointer;
});
// clang-format on

FileStatus Outcome(int pageError) {
  return pageError == 0 ? FileStatus::Ok() : FileStatus::FromErrno(ErrnoOf(pageError));
}

class BytesFile : public ReadableFile {
 public:
  explicit BytesFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() override { return bytes_.size(); }
  FileStatus Read(std::uint8_t* into, std::size_t n, std::size_t& got) override {
    // at_ never passes the size, so the subtraction cannot wrap. Ten bytes read four at a time
    // give 4, 4, 2 and then 0, which is how the end shows.
    got = std::min(n, bytes_.size() - at_);
    std::memcpy(into, bytes_.data() + at_, got);
    at_ += got;
    return FileStatus::Ok();
  }
  FileStatus Close() override { return FileStatus::Ok(); }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// The new contents stay in memory until Commit hands them to the page in one
// write, which the browser puts in place when the writable file closes.
class PageReplacement : public ReplacementFile {
 public:
  explicit PageReplacement(std::string path) : path_(std::move(path)) {}
  FileStatus Write(const std::uint8_t* from, std::size_t n) override {
    bytes_.insert(bytes_.end(), from, from + n);
    return FileStatus::Ok();
  }
  FileStatus Commit(bool& replaced) override {
    const int error = PageWriteFile(path_.c_str(), bytes_.data(), static_cast<std::uint32_t>(bytes_.size()));
    replaced = error == 0;
    return Outcome(error);
  }

 private:
  std::string path_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

// The other page calls use openedFolder() without testing it, so this must hold before the
// service's methods are called.
bool PageHasOpenedFolder() { return PageHasFolder() != 0; }

FileStatus OpenedFolderService::OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) {
  std::uint8_t* bytes = nullptr;
  std::uint32_t size = 0;
  const int error = PageReadFile(path.c_str(), &bytes, &size);
  // No buffer was handed over on this path, so there is none to free, and `file` is left as it
  // was.
  if (error != 0) return Outcome(error);
  file = std::make_unique<BytesFile>(std::vector<std::uint8_t>(bytes, bytes + size));
  std::free(bytes);
  return FileStatus::Ok();
}

FileStatus OpenedFolderService::CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) {
  // Only the folder must exist and the name must not be a folder; the page
  // finds out when it writes, and nothing is written before.
  FileIdentity ignored;
  const FileStatus status = Identify(path, ignored);
  // Not found is the one failure let through, since a new file has nothing to identify yet.
  if (!status.ok() && status.kind() != FileStatus::Kind::NotFound) return status;
  file = std::make_unique<PageReplacement>(path);
  return FileStatus::Ok();
}

FileStatus OpenedFolderService::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  char* text = nullptr;
  const int error = PageListFolder(folder.c_str(), &text);
  if (error != 0) return Outcome(error);
  names.clear();
  // "a\nb\n" gives "a" and "b"; an empty folder gives an empty text, and the loop does not run.
  // strchr finds a line feed each time because the last name is ended by one too.
  for (const char* at = text; *at != '\0';) {
    const char* end = std::strchr(at, '\n');
    names.emplace_back(at, end);
    at = end + 1;
  }
  std::free(text);
  return FileStatus::Ok();
}

FileStatus OpenedFolderService::Identify(const std::string& path, FileIdentity& identity) {
  std::uint32_t number = 0;
  const int error = PageIdentify(path.c_str(), &number);
  // The first part is the same for every file here, so only the page's number tells two files
  // apart.
  if (error == 0) identity = {1, number};
  return Outcome(error);
}

std::string OpenedFolderService::CurrentFolder() {
  char* name = PageFolderName();
  std::string folder(name);
  std::free(name);
  return folder;
}

}  // namespace tharn
