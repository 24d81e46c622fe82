#include "world/formats/spectrum_snapshots.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "world/formats/sna_format.h"
#include "world/formats/spectrum_library.h"

namespace tharn {

#ifdef THARN_HAVE_LIBSPECTRUM

namespace {

// The 16K pages seen at 0x4000 and 0x8000 on every machine; the world lies in them.
constexpr int kWorldPages[2] = {5, 2};

// The pages a libspectrum snapshot holds (its SNAPSHOT_RAM_PAGES, which its
// header does not give): 16 of 16K, the Scorpion's and the Pentagon's 256K.
constexpr int kPagesKnown = 16;

libspectrum_id_t LibraryId(SnapshotFormat format) {
  switch (format) {
    case SnapshotFormat::Sna: return LIBSPECTRUM_ID_SNAPSHOT_SNA;
    case SnapshotFormat::Z80: return LIBSPECTRUM_ID_SNAPSHOT_Z80;
    case SnapshotFormat::Szx: return LIBSPECTRUM_ID_SNAPSHOT_SZX;
    case SnapshotFormat::None: break;
  }
  return LIBSPECTRUM_ID_UNKNOWN;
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

Reason PageFault(Fault fault, const WorldFileKind& kind, int page) {
  return Reason::Of(fault, &kind, static_cast<std::uint64_t>(page));
}

// Reads `file` and checks that its memory has the pages that hold the world.
bool ReadSnap(const WorldFileKind& kind, const std::vector<std::uint8_t>& file, SpectrumLibraryUse& use, Snap& snap,
              Reason& reason) {
  // What the library is never shown: the format's own check of the header.
  if (kind.header != nullptr) {
    reason = kind.header(file);
    if (!reason.ok()) return false;
  }
  // The library unpacks a file that begins as a gzip, bzip2 or zip file does
  // before it reads the snapshot, and reads from nowhere when that gives
  // nothing; a world file is never packed so.
  libspectrum_id_t raw = LIBSPECTRUM_ID_UNKNOWN;
  libspectrum_class_t fileClass = LIBSPECTRUM_CLASS_UNKNOWN;
  snap.Check(use.Enter([&] {
    const libspectrum_error identified = SpectrumLibrary().identifyFileRaw(&raw, nullptr, file.data(), file.size());
    return identified != LIBSPECTRUM_ERROR_NONE ? identified : SpectrumLibrary().identifyClass(&fileClass, raw);
  }));
  if (fileClass == LIBSPECTRUM_CLASS_COMPRESSED) {
    reason = Reason::Of(Fault::Compressed, &kind);
    return false;
  }
  const libspectrum_error read = snap.Check(use.Enter(
      [&] { return SpectrumLibrary().snapRead(snap.get(), file.data(), file.size(), LibraryId(kind.snapshot), nullptr); }));
  if (read != LIBSPECTRUM_ERROR_NONE) {
    reason = {.fault = Fault::Unreadable, .kind = &kind, .words = LibraryWords(use.Message())};
    return false;
  }
  for (int page : kWorldPages)
    if (SpectrumLibrary().snapPages(snap.get(), page) == nullptr) {
      reason = Reason::Of(Fault::NoWorldMemory);
      return false;
    }
  // The library hands on a page as its file gave it, however short; every
  // page is read (the world's, the one at 0xC000) or written back.
  for (int page = 0; page < kPagesKnown; ++page) {
    const libspectrum_byte* memory = SpectrumLibrary().snapPages(snap.get(), page);
    if (memory != nullptr && use.BytesAt(memory) < kSpectrumPageBytes) {
      reason = PageFault(Fault::PageCutShort, kind, page);
      return false;
    }
  }
  // The library writes every page of the machine back and reads from nowhere
  // for one the file did not hold.
  const int machinePages = MachinePages(snap.get());
  for (int page = 0; page < machinePages; ++page) {
    const int each = machinePages == 3 ? (page == 0 ? 5 : page == 1 ? 2 : 0) : page;
    if (SpectrumLibrary().snapPages(snap.get(), each) == nullptr) {
      reason = PageFault(Fault::PageMissing, kind, each);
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

// Where page `i` of the three a 48K .sna holds lies in it.
std::size_t SnaPage(int i) { return kSnaHeaderBytes + static_cast<std::size_t>(i) * kSpectrumPageBytes; }

bool Unpack(const WorldFileKind& kind, const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& sna,
            Reason& reason, std::size_t allowance) {
  if (!StartSpectrumLibrary(reason)) return false;
  SpectrumLibraryUse use(allowance);
  Snap snap(use);
  if (!ReadSnap(kind, file, use, snap, reason)) return false;
  sna.assign(kSnaBytes, 0);
  const int pages[3] = {kWorldPages[0], kWorldPages[1], TopPage(snap.get())};
  for (int i = 0; i < 3; ++i)
    if (const libspectrum_byte* page = SpectrumLibrary().snapPages(snap.get(), pages[i]))
      std::memcpy(sna.data() + SnaPage(i), page, kSpectrumPageBytes);
  return true;
}

// The template, a snapshot of the kind `from`, keeps everything but pages 5
// and 2, which come from `sna`; it is written as a file of `kind`. The output
// is read back and must give those pages back unchanged.
bool Pack(const WorldFileKind& from, const WorldFileKind& kind, const std::vector<std::uint8_t>& templateFile,
          const std::vector<std::uint8_t>& sna, std::vector<std::uint8_t>& file, Reason& reason,
          std::size_t allowance) {
  if (!StartSpectrumLibrary(reason)) return false;
  {
    SpectrumLibraryUse use(allowance);
    Snap snap(use);
    if (!ReadSnap(from, templateFile, use, snap, reason)) return false;
    for (int i = 0; i < 2; ++i)
      std::memcpy(SpectrumLibrary().snapPages(snap.get(), kWorldPages[i]), sna.data() + SnaPage(i), kSpectrumPageBytes);
    libspectrum_byte* written = nullptr;
    std::size_t length = 0;
    int lost = 0;
    const libspectrum_error made = snap.Check(use.Enter([&] {
      return SpectrumLibrary().snapWrite(&written, &length, &lost, snap.get(), LibraryId(kind.snapshot), nullptr, 0);
    }));
    if (made != LIBSPECTRUM_ERROR_NONE) {
      SpectrumLibrary().free(written);
      reason = {.fault = Fault::NotMade, .kind = &kind, .words = LibraryWords(use.Message())};
      return false;
    }
    // Freed by the use if the copy runs out of memory.
    file.assign(written, written + length);
    SpectrumLibrary().free(written);
  }

  std::vector<std::uint8_t> check;
  if (!Unpack(kind, file, check, reason, allowance) ||
      !std::equal(sna.begin() + SnaPage(0), sna.begin() + SnaPage(2), check.begin() + SnaPage(0))) {
    reason = Reason::Of(Fault::NotGivenBack, &kind);
    return false;
  }
  return true;
}

}  // namespace

bool UnpackSnapshotHere(const WorldFileKind& kind, const std::vector<std::uint8_t>& file,
                        std::vector<std::uint8_t>& sna, Reason& reason, std::size_t allowance) {
  return Unpack(kind, file, sna, reason, allowance);
}

bool PackSnapshotHere(const WorldFileKind& kind, const std::vector<std::uint8_t>& templateFile,
                      const std::vector<std::uint8_t>& sna, std::vector<std::uint8_t>& file, Reason& reason,
                      std::size_t allowance) {
  return Pack(kind, kind, templateFile, sna, file, reason, allowance);
}

bool PackWithMachineOfHere(const WorldFileKind& kind, const WorldFileKind& machineKind,
                           const std::vector<std::uint8_t>& machine, const std::vector<std::uint8_t>& sna,
                           std::vector<std::uint8_t>& file, Reason& reason) {
  if (machineKind.snapshot == SnapshotFormat::None || !kind.container) {
    reason = Reason::Of(Fault::NotAMachineSource);
    return false;
  }
  return Pack(machineKind, kind, machine, sna, file, reason, kSpectrumLibraryAllowance);
}

bool SnapshotFormatsAvailable() { return true; }

#else  // built without libspectrum

namespace {

bool Refuse(Reason& reason) {
  reason = Reason::Of(Fault::NoSnapshotLibrary);
  return false;
}

}  // namespace

bool UnpackSnapshot(const WorldFileKind&, const std::vector<std::uint8_t>&, std::vector<std::uint8_t>&,
                    Reason& reason, std::size_t) {
  return Refuse(reason);
}
bool PackSnapshot(const WorldFileKind&, const std::vector<std::uint8_t>&, const std::vector<std::uint8_t>&,
                  std::vector<std::uint8_t>&, Reason& reason, std::size_t) {
  return Refuse(reason);
}
bool PackWithMachineOf(const WorldFileKind&, const WorldFileKind&, const std::vector<std::uint8_t>&,
                       const std::vector<std::uint8_t>&, std::vector<std::uint8_t>&, Reason& reason) {
  return Refuse(reason);
}

bool SnapshotFormatsAvailable() { return false; }

#endif

}  // namespace tharn
