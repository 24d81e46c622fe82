#include "world/formats/spectrum_snapshots.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "world/formats/spectrum_library.h"

namespace tharn {

namespace {

#ifdef THARN_HAVE_LIBSPECTRUM

// The .sna layout the world is taken from and put into: a 27-byte register
// header (left zero) and the memory from address 16384 to 65535.
constexpr std::size_t kSnaHeader = 27;
constexpr std::size_t kPageBytes = 16384;
constexpr std::size_t kSnaBytes = kSnaHeader + 3 * kPageBytes;
// The 16K pages seen at 0x4000 and 0x8000 on every machine; the world lies in them.
constexpr int kWorldPages[2] = {5, 2};

// The pages a libspectrum snapshot holds (its SNAPSHOT_RAM_PAGES, which its
// header does not give): 16 of 16K, the Scorpion's and the Pentagon's 256K.
constexpr int kPagesKnown = 16;

// What the library is never shown: a file too short for its format's header,
// or one whose header is cut short. Gives what is wrong, "" for nothing.
using HeaderCheck = std::string (*)(const std::vector<std::uint8_t>& file);

struct Format {
  libspectrum_id_t id;
  const char* name;  // for the reasons
  HeaderCheck header;
};

std::string TooShortFor(std::size_t has, std::size_t needs) {
  if (has == 0) return "it is empty";
  return "it is too short for its header (" + std::to_string(has) + (has == 1 ? " byte" : " bytes") + ", at least " +
         std::to_string(needs) + " needed)";
}

// 30 bytes of registers; when the program counter among them is 0, a length
// (23, 54 or 55) and that many bytes more follow.
std::string Z80Header(const std::vector<std::uint8_t>& file) {
  constexpr std::size_t kFirst = 30;
  if (file.size() < kFirst) return TooShortFor(file.size(), kFirst);
  if (std::memcmp(file.data(), "ZXST", 4) == 0) return "it begins with ZXST, as a .szx snapshot does";
  if (file[6] != 0 || file[7] != 0) return "";
  if (file.size() < kFirst + 2)
    return "its header is cut short (" + std::to_string(file.size()) + " bytes, at least 32 needed)";
  const std::size_t more = file[30] | file[31] << 8;
  if (more != 23 && more != 54 && more != 55)
    return "its header gives its length as " + std::to_string(more) + ", not 23, 54 or 55";
  const std::size_t whole = kFirst + 2 + more;
  if (file.size() < whole)
    return "its header is cut short (" + std::to_string(file.size()) + " of its " + std::to_string(whole) + " bytes)";
  return "";
}

// A .sna: the 27-byte registers and 48K of memory (128K ones are longer).
std::string SnaHeader(const std::vector<std::uint8_t>& file) {
  constexpr std::size_t kWhole = kSnaHeader + 3 * kPageBytes;
  if (file.empty()) return "it is empty";
  if (file.size() < kWhole)
    return "it is too short (" + std::to_string(file.size()) + " bytes, at least " + std::to_string(kWhole) +
           " needed)";
  return "";
}

// "ZXST", the version and the machine: 8 bytes.
std::string SzxHeader(const std::vector<std::uint8_t>& file) {
  constexpr std::size_t kHeader = 8;
  if (file.size() < kHeader) return TooShortFor(file.size(), kHeader);
  if (std::memcmp(file.data(), "ZXST", 4) != 0) return "it does not begin with ZXST";
  return "";
}

constexpr Format kSna = {LIBSPECTRUM_ID_SNAPSHOT_SNA, ".sna", SnaHeader};
constexpr Format kZ80 = {LIBSPECTRUM_ID_SNAPSHOT_Z80, ".z80", Z80Header};
constexpr Format kSzx = {LIBSPECTRUM_ID_SNAPSHOT_SZX, ".szx", SzxHeader};

std::string NotA(const Format& format, const std::string& what) {
  return "It is not a " + std::string(format.name) + " snapshot: " + what + ".";
}

// The library's message without the name of its function that gave it
// ("libspectrum_z80_read: not enough data" gives "not enough data").
std::string LibraryWords(std::string message) {
  const std::size_t colon = message.find(": ");
  if (colon != std::string::npos &&
      message.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == colon)
    message.erase(0, colon + 2);
  while (!message.empty() && (message.back() == '.' || message.back() == '\n' || message.back() == ' '))
    message.pop_back();
  return message;
}

// One snapshot of the library's, made and freed within `use`. Memory running
// out anywhere in the library is thrown as std::bad_alloc once the library is
// left, as it is everywhere else in the program.
class Snap {
 public:
  explicit Snap(SpectrumLibraryUse& use) : use_(use) {
    use_.Enter([this] {
      snap_ = SpectrumLibrary().snapAlloc();
      return LIBSPECTRUM_ERROR_NONE;
    });
    Check(LIBSPECTRUM_ERROR_NONE);
  }
  ~Snap() {
    if (!use_.RanOut()) SpectrumLibrary().snapFree(snap_);
  }
  Snap(const Snap&) = delete;
  Snap& operator=(const Snap&) = delete;
  libspectrum_snap* get() const { return snap_; }

  // What a call into the library gave, with memory running out thrown.
  libspectrum_error Check(libspectrum_error error) const {
    if (use_.RanOut() || error == LIBSPECTRUM_ERROR_MEMORY) throw std::bad_alloc();
    return error;
  }

 private:
  SpectrumLibraryUse& use_;
  libspectrum_snap* snap_ = nullptr;
};

// How many pages of 16K the snapshot's machine has; a 48K machine's three are
// pages 5, 2 and 0.
int MachinePages(libspectrum_snap* snap) {
  const SpectrumFunctions& library = SpectrumLibrary();
  const int capabilities = library.machineCapabilities(library.snapMachine(snap));
  if (capabilities & (*library.capabilityScorpMemory | *library.capabilityPent512Memory |
                      *library.capabilityPent1024Memory | *library.capabilitySeMemory))
    return kPagesKnown;
  if (capabilities & (*library.capability128Memory | *library.capabilityPlus3Memory)) return 8;
  return 3;
}

// Reads `file` and checks that its memory has the pages that hold the world.
bool ReadSnap(const Format& format, const std::vector<std::uint8_t>& file, SpectrumLibraryUse& use, Snap& snap,
              std::string& reason) {
  const std::string header = format.header(file);
  if (!header.empty()) {
    reason = NotA(format, header);
    return false;
  }
  // The library unpacks a file that begins as a gzip, bzip2 or zip file does
  // before it reads the snapshot, and reads from nowhere when that gives
  // nothing; a world file is never packed so.
  libspectrum_id_t raw = LIBSPECTRUM_ID_UNKNOWN;
  libspectrum_class_t kind = LIBSPECTRUM_CLASS_UNKNOWN;
  snap.Check(use.Enter([&] {
    const libspectrum_error identified = SpectrumLibrary().identifyFileRaw(&raw, nullptr, file.data(), file.size());
    return identified != LIBSPECTRUM_ERROR_NONE ? identified : SpectrumLibrary().identifyClass(&kind, raw);
  }));
  if (kind == LIBSPECTRUM_CLASS_COMPRESSED) {
    reason = NotA(format, "it is a gzip, bzip2 or zip file: unpack it first");
    return false;
  }
  const libspectrum_error read = snap.Check(use.Enter(
      [&] { return SpectrumLibrary().snapRead(snap.get(), file.data(), file.size(), format.id, nullptr); }));
  if (read != LIBSPECTRUM_ERROR_NONE) {
    const std::string words = LibraryWords(use.Message());
    reason = words.empty() ? "It is not a " + std::string(format.name) + " snapshot that can be read."
                           : NotA(format, words);
    return false;
  }
  for (int page : kWorldPages)
    if (SpectrumLibrary().snapPages(snap.get(), page) == nullptr) {
      reason = "It is not a world file: its machine has no memory where the world lies.";
      return false;
    }
  // The library hands on a page as its file gave it, however short; every
  // page is read (the world's, the one at 0xC000) or written back.
  for (int page = 0; page < kPagesKnown; ++page) {
    const libspectrum_byte* memory = SpectrumLibrary().snapPages(snap.get(), page);
    if (memory != nullptr && use.BytesAt(memory) < kPageBytes) {
      reason = NotA(format, "its memory page " + std::to_string(page) + " is cut short");
      return false;
    }
  }
  // The library writes every page of the machine back and reads from nowhere
  // for one the file did not hold.
  const int machinePages = MachinePages(snap.get());
  for (int page = 0; page < machinePages; ++page) {
    const int each = machinePages == 3 ? (page == 0 ? 5 : page == 1 ? 2 : 0) : page;
    if (SpectrumLibrary().snapPages(snap.get(), each) == nullptr) {
      reason = NotA(format, "its machine's memory page " + std::to_string(each) + " is missing");
      return false;
    }
  }
  return true;
}

// The page seen at 0xC000: page 0 on a 48K machine, the one the paging port
// selects on a 128K one.
int TopPage(libspectrum_snap* snap) {
  const int paged = SpectrumLibrary().snapOut128Memoryport(snap) & 7;
  return SpectrumLibrary().snapPages(snap, paged) != nullptr && paged != 5 && paged != 2 ? paged : 0;
}

bool Unpack(const Format& format, const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& sna,
            std::string& reason, std::size_t allowance) {
  if (!StartSpectrumLibrary(reason)) return false;
  SpectrumLibraryUse use(allowance);
  Snap snap(use);
  if (!ReadSnap(format, file, use, snap, reason)) return false;
  sna.assign(kSnaBytes, 0);
  const int pages[3] = {kWorldPages[0], kWorldPages[1], TopPage(snap.get())};
  for (int i = 0; i < 3; ++i)
    if (const libspectrum_byte* page = SpectrumLibrary().snapPages(snap.get(), pages[i]))
      std::memcpy(sna.data() + kSnaHeader + i * kPageBytes, page, kPageBytes);
  return true;
}

// The template, a snapshot in the format `from`, keeps everything but pages 5
// and 2, which come from `sna`; it is written in the format `format`. The
// output is read back and must give those pages back unchanged.
bool Pack(const Format& from, const Format& format, const std::vector<std::uint8_t>& templateFile,
          const std::vector<std::uint8_t>& sna, std::vector<std::uint8_t>& file, std::string& reason,
          std::size_t allowance) {
  if (!StartSpectrumLibrary(reason)) return false;
  {
    SpectrumLibraryUse use(allowance);
    Snap snap(use);
    if (!ReadSnap(from, templateFile, use, snap, reason)) return false;
    for (int i = 0; i < 2; ++i)
      std::memcpy(SpectrumLibrary().snapPages(snap.get(), kWorldPages[i]), sna.data() + kSnaHeader + i * kPageBytes,
                  kPageBytes);
    libspectrum_byte* written = nullptr;
    std::size_t length = 0;
    int lost = 0;
    const libspectrum_error made = snap.Check(use.Enter(
        [&] { return SpectrumLibrary().snapWrite(&written, &length, &lost, snap.get(), format.id, nullptr, 0); }));
    if (made != LIBSPECTRUM_ERROR_NONE) {
      SpectrumLibrary().free(written);
      const std::string words = LibraryWords(use.Message());
      reason = "The " + std::string(format.name) + " snapshot could not be made" + (words.empty() ? "" : ": " + words) + ".";
      return false;
    }
    // Freed by the use if the copy runs out of memory.
    file.assign(written, written + length);
    SpectrumLibrary().free(written);
  }

  std::vector<std::uint8_t> check;
  if (!Unpack(format, file, check, reason, allowance) ||
      !std::equal(sna.begin() + kSnaHeader, sna.begin() + kSnaHeader + 2 * kPageBytes, check.begin() + kSnaHeader)) {
    reason = "The " + std::string(format.name) + " snapshot made does not give the world back.";
    return false;
  }
  return true;
}

template <const Format& F>
bool UnpackAs(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& sna, std::string& reason) {
  return Unpack(F, file, sna, reason, kSpectrumLibraryAllowance);
}
template <const Format& F>
bool PackAs(const std::vector<std::uint8_t>& templateFile, const std::vector<std::uint8_t>& sna,
            std::vector<std::uint8_t>& file, std::string& reason) {
  return Pack(F, F, templateFile, sna, file, reason, kSpectrumLibraryAllowance);
}

const SnapshotContainer kZ80Container = {UnpackAs<kZ80>, PackAs<kZ80>};
const SnapshotContainer kSzxContainer = {UnpackAs<kSzx>, PackAs<kSzx>};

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

const char* SnapshotFormatsRefusal() {
  return "This build of tharnwold reads and writes only .sna and .com files: it was made without libspectrum.";
}

#ifdef THARN_HAVE_LIBSPECTRUM
namespace {

// By extension, so that a copy of a kind with other screen texts serves too.
const Format* FormatOf(const WorldFileKind& kind) {
  for (const Format* format : {&kSna, &kZ80, &kSzx})
    if (std::strcmp(kind.extension, format->name) == 0) return format;
  return nullptr;
}

}  // namespace

bool UnpackSnapshot(const WorldFileKind& kind, const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& sna,
                    std::string& reason, std::size_t allowance) {
  return Unpack(*FormatOf(kind), file, sna, reason, allowance);
}
bool PackSnapshot(const WorldFileKind& kind, const std::vector<std::uint8_t>& templateFile,
                  const std::vector<std::uint8_t>& sna, std::vector<std::uint8_t>& file, std::string& reason,
                  std::size_t allowance) {
  return Pack(*FormatOf(kind), *FormatOf(kind), templateFile, sna, file, reason, allowance);
}
#else
bool UnpackSnapshot(const WorldFileKind&, const std::vector<std::uint8_t>&, std::vector<std::uint8_t>&,
                    std::string& reason, std::size_t) {
  return Refuse(reason);
}
bool PackSnapshot(const WorldFileKind&, const std::vector<std::uint8_t>&, const std::vector<std::uint8_t>&,
                  std::vector<std::uint8_t>&, std::string& reason, std::size_t) {
  return Refuse(reason);
}
#endif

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
  return Pack(*from, *to, machine, sna, file, reason, kSpectrumLibraryAllowance);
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

}  // namespace tharn
