#include "world/spectrum_snapshots.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#ifdef THARN_HAVE_LIBSPECTRUM
#include <libspectrum.h>
#endif

namespace tharn {

namespace {

// The .sna layout the world is taken from and put into: a 27-byte register
// header (left zero) and the memory from address 16384 to 65535.
#ifdef THARN_HAVE_LIBSPECTRUM

constexpr std::size_t kSnaHeader = 27;
constexpr std::size_t kPageBytes = 16384;
constexpr std::size_t kSnaBytes = kSnaHeader + 3 * kPageBytes;
// The 16K pages seen at 0x4000 and 0x8000 on every machine; the world lies in them.
constexpr int kWorldPages[2] = {5, 2};

struct Format {
  libspectrum_id_t id;
  const char* name;  // for the reasons
};
constexpr Format kSna = {LIBSPECTRUM_ID_SNAPSHOT_SNA, ".sna"};
constexpr Format kZ80 = {LIBSPECTRUM_ID_SNAPSHOT_Z80, ".z80"};
constexpr Format kSzx = {LIBSPECTRUM_ID_SNAPSHOT_SZX, ".szx"};

// The library reports its errors through a function of its own; the reason a
// command gives is ours, so its words are not printed.
libspectrum_error Quietly(libspectrum_error error, const char*, va_list) { return error; }

bool LibraryReady() {
  static const bool ready = [] {
    libspectrum_error_function = Quietly;
    return libspectrum_init() == LIBSPECTRUM_ERROR_NONE;
  }();
  return ready;
}

class Snap {
 public:
  Snap() : snap_(libspectrum_snap_alloc()) {}
  ~Snap() { libspectrum_snap_free(snap_); }
  Snap(const Snap&) = delete;
  Snap& operator=(const Snap&) = delete;
  libspectrum_snap* get() const { return snap_; }

 private:
  libspectrum_snap* snap_;
};

std::string Unreadable(const Format& format) {
  return "It is not a " + std::string(format.name) + " snapshot that can be read.";
}

// Reads `file` and checks that its memory has the pages that hold the world.
bool ReadSnap(const Format& format, const std::vector<std::uint8_t>& file, Snap& snap, std::string& reason) {
  if (!LibraryReady()) {
    reason = "The snapshot library could not be started.";
    return false;
  }
  if (libspectrum_snap_read(snap.get(), file.data(), file.size(), format.id, nullptr) != LIBSPECTRUM_ERROR_NONE) {
    reason = Unreadable(format);
    return false;
  }
  for (int page : kWorldPages)
    if (libspectrum_snap_pages(snap.get(), page) == nullptr) {
      reason = "It is not a world file: its machine has no memory where the world lies.";
      return false;
    }
  return true;
}

// The page seen at 0xC000: page 0 on a 48K machine, the one the paging port
// selects on a 128K one.
int TopPage(libspectrum_snap* snap) {
  const int paged = libspectrum_snap_out_128_memoryport(snap) & 7;
  return libspectrum_snap_pages(snap, paged) != nullptr && paged != 5 && paged != 2 ? paged : 0;
}

bool Unpack(const Format& format, const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& sna,
            std::string& reason) {
  Snap snap;
  if (!ReadSnap(format, file, snap, reason)) return false;
  sna.assign(kSnaBytes, 0);
  const int pages[3] = {kWorldPages[0], kWorldPages[1], TopPage(snap.get())};
  for (int i = 0; i < 3; ++i)
    if (const libspectrum_byte* page = libspectrum_snap_pages(snap.get(), pages[i]))
      std::memcpy(sna.data() + kSnaHeader + i * kPageBytes, page, kPageBytes);
  return true;
}

// The template, a snapshot in the format `from`, keeps everything but pages 5
// and 2, which come from `sna`; it is written in the format `format`. The
// output is read back and must give those pages back unchanged.
bool Pack(const Format& from, const Format& format, const std::vector<std::uint8_t>& templateFile,
          const std::vector<std::uint8_t>& sna, std::vector<std::uint8_t>& file, std::string& reason) {
  Snap snap;
  if (!ReadSnap(from, templateFile, snap, reason)) return false;
  for (int i = 0; i < 2; ++i)
    std::memcpy(libspectrum_snap_pages(snap.get(), kWorldPages[i]), sna.data() + kSnaHeader + i * kPageBytes,
                kPageBytes);
  libspectrum_byte* written = nullptr;
  std::size_t length = 0;
  int lost = 0;
  if (libspectrum_snap_write(&written, &length, &lost, snap.get(), format.id, nullptr, 0) !=
      LIBSPECTRUM_ERROR_NONE) {
    libspectrum_free(written);
    reason = "The " + std::string(format.name) + " snapshot could not be made.";
    return false;
  }
  file.assign(written, written + length);
  libspectrum_free(written);

  std::vector<std::uint8_t> check;
  if (!Unpack(format, file, check, reason) ||
      !std::equal(sna.begin() + kSnaHeader, sna.begin() + kSnaHeader + 2 * kPageBytes, check.begin() + kSnaHeader)) {
    reason = "The " + std::string(format.name) + " snapshot made does not give the world back.";
    return false;
  }
  return true;
}

template <const Format& F>
bool UnpackAs(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& sna, std::string& reason) {
  return Unpack(F, file, sna, reason);
}
template <const Format& F>
bool PackAs(const std::vector<std::uint8_t>& templateFile, const std::vector<std::uint8_t>& sna,
            std::vector<std::uint8_t>& file, std::string& reason) {
  return Pack(F, F, templateFile, sna, file, reason);
}

const SnapshotContainer kZ80Container = {UnpackAs<kZ80>, PackAs<kZ80>};
const SnapshotContainer kSzxContainer = {UnpackAs<kSzx>, PackAs<kSzx>};

// The formats libspectrum serves, by the kind of world file.
const Format* FormatOf(const WorldFileKind& kind);

#else  // built without libspectrum

bool Refuse(std::string& reason) {
  reason = SnapshotFormatsRefusal();
  return false;
}
bool UnpackNone(const std::vector<std::uint8_t>&, std::vector<std::uint8_t>&, std::string& reason) {
  return Refuse(reason);
}
bool PackNone(const std::vector<std::uint8_t>&, const std::vector<std::uint8_t>&, std::vector<std::uint8_t>&,
              std::string& reason) {
  return Refuse(reason);
}

const SnapshotContainer kZ80Container = {UnpackNone, PackNone};
const SnapshotContainer kSzxContainer = {UnpackNone, PackNone};

#endif

}  // namespace

bool PackWithMachineOf(const WorldFileKind& kind, const WorldFileKind& machineKind,
                       const std::vector<std::uint8_t>& machine, const std::vector<std::uint8_t>& sna,
                       std::vector<std::uint8_t>& file, std::string& reason) {
#ifdef THARN_HAVE_LIBSPECTRUM
  const Format* from = FormatOf(machineKind);
  const Format* to = FormatOf(kind);
  if (from == nullptr || to == nullptr || to == &kSna) {
    reason = "It is not a snapshot that the machine's state can come from.";
    return false;
  }
  return Pack(*from, *to, machine, sna, file, reason);
#else
  (void)kind, (void)machineKind, (void)machine, (void)sna, (void)file;
  return Refuse(reason);
#endif
}

bool IsSnapshotKind(const WorldFileKind& kind) {
  for (const WorldFileKind* snapshot : {&kSnapshotFile, &kZ80File, &kSzxFile})
    if (std::strcmp(kind.extension, snapshot->extension) == 0) return true;
  return false;
}

const char* SnapshotFormatsRefusal() {
  return "This build of tharnwold reads and writes only .sna and .com files: it was made without libspectrum.";
}

bool SnapshotFormatsAvailable() {
#ifdef THARN_HAVE_LIBSPECTRUM
  return true;
#else
  return false;
#endif
}

// Within the .sna layout the blocks lie where they lie in a .sna file, and a
// save writes all 62 rows of block 2, as the snapshot save does. The screen
// texts are the editor's, which offers no such formats, so there are none.
// clang-format off
const WorldFileKind kZ80File = {
  .loadInstruction  = nullptr,
  .extension        = ".z80",
  .loadDefault      = "l1.z80",
  .templateName     = "l1.z80",
  .saveNotice       = nullptr,
  .saveInstruction  = nullptr,
  .savePromptsName  = true,
  .saveDefault      = "l2.z80",
  .blockOneOffset   = kSnapshotFile.blockOneOffset,
  .areaBytesWritten = kSnapshotFile.areaBytesWritten,
  .container        = &kZ80Container,
};

const WorldFileKind kSzxFile = {
  .loadInstruction  = nullptr,
  .extension        = ".szx",
  .loadDefault      = "l1.szx",
  .templateName     = "l1.szx",
  .saveNotice       = nullptr,
  .saveInstruction  = nullptr,
  .savePromptsName  = true,
  .saveDefault      = "l2.szx",
  .blockOneOffset   = kSnapshotFile.blockOneOffset,
  .areaBytesWritten = kSnapshotFile.areaBytesWritten,
  .container        = &kSzxContainer,
};
// clang-format on

#ifdef THARN_HAVE_LIBSPECTRUM
namespace {

// By extension, so that a copy of a kind with other screen texts serves too.
const Format* FormatOf(const WorldFileKind& kind) {
  for (const Format* format : {&kSna, &kZ80, &kSzx})
    if (std::strcmp(kind.extension, format->name) == 0) return format;
  return nullptr;
}

}  // namespace
#endif

}  // namespace tharn
