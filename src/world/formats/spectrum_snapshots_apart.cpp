// The snapshot calls of spectrum_snapshots.h, each in a child process: the
// child makes the call here (spectrum_snapshots.cpp) and hands back what it
// gave, the bytes made and the reason, as an answer of a few fields.
#include <new>
#include <string>
#include <utility>

#include "platform/process/child_call.h"
#include "world/formats/spectrum_snapshots.h"

namespace tharn {

#ifdef THARN_HAVE_LIBSPECTRUM
namespace {

#ifndef THARN_SNAPSHOTS_IN_PROCESS
// How the call ended in the child.
enum class Outcome : std::uint8_t { Done, Refused, RanOut };

// The answer's fields, one after another: numbers of 8 bytes, texts and
// bytes after their lengths. A reason's kinds and allowed values are
// addresses of the program's own tables, and the child is a copy of this
// very process, so an address there is the same table here.
class AnswerWriter {
 public:
  void Number(std::uint64_t n) {
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  }
  void Bytes(const std::uint8_t* data, std::size_t size) {
    Number(size);
    bytes_.insert(bytes_.end(), data, data + size);
  }
  void Text(const std::string& text) { Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()); }
  template <typename T>
  void Address(const T* address) {
    Number(reinterpret_cast<std::uintptr_t>(address));
  }
  void Write(Outcome outcome, const Reason& reason, const std::vector<std::uint8_t>& made) {
    Number(static_cast<std::uint64_t>(outcome));
    Number(static_cast<std::uint64_t>(reason.fault));
    Number(static_cast<std::uint64_t>(reason.status.kind()));
    Text(reason.status.Words());
    Address(reason.kind);
    Address(reason.like);
    Number(reason.has);
    Number(reason.needs);
    Number(reason.at);
    Address(reason.allowed.data());
    Number(reason.allowed.size());
    Text(reason.words);
    Bytes(made.data(), made.size());
  }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads the fields back; a field past the end spoils the answer.
class AnswerReader {
 public:
  explicit AnswerReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  std::uint64_t Number() {
    if (bytes_.size() - at_ < 8) return Spoil();
    std::uint64_t n = 0;
    for (int i = 0; i < 8; ++i) n |= std::uint64_t{bytes_[at_ + i]} << (8 * i);
    at_ += 8;
    return n;
  }
  std::vector<std::uint8_t> Bytes() {
    const std::uint64_t size = Number();
    if (bytes_.size() - at_ < size) return Spoil(), std::vector<std::uint8_t>();
    std::vector<std::uint8_t> bytes(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                                    bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
    at_ += static_cast<std::size_t>(size);
    return bytes;
  }
  std::string Text() {
    const std::vector<std::uint8_t> bytes = Bytes();
    return std::string(bytes.begin(), bytes.end());
  }
  template <typename T>
  const T* Address() {
    return reinterpret_cast<const T*>(static_cast<std::uintptr_t>(Number()));
  }
  Reason ReadReason() {
    Reason reason;
    reason.fault = static_cast<Fault>(Number());
    const auto statusKind = static_cast<FileStatus::Kind>(Number());
    std::string statusWords = Text();
    if (statusKind != FileStatus::Kind::Ok) reason.status = FileStatus::Error(statusKind, std::move(statusWords));
    reason.kind = Address<WorldFileKind>();
    reason.like = Address<WorldFileKind>();
    reason.has = Number();
    reason.needs = Number();
    reason.at = static_cast<std::size_t>(Number());
    const std::size_t* allowed = Address<std::size_t>();
    reason.allowed = {allowed, static_cast<std::size_t>(Number())};
    reason.words = Text();
    return reason;
  }
  bool Whole() const { return whole_ && at_ == bytes_.size(); }

 private:
  std::uint64_t Spoil() {
    whole_ = false;
    at_ = bytes_.size();
    return 0;
  }

  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
  bool whole_ = true;
};

Reason Failed(std::string words) { return {.fault = Fault::LibraryFailed, .words = std::move(words)}; }

// `work(made, reason)` in a child: its result, with the bytes it made in
// `made`. Memory running out in the child, or when no child could be had
// for the want of it, is thrown here as it would have been there.
template <typename Work>
bool Apart(const Work& work, std::vector<std::uint8_t>& made, Reason& reason) {
  const ChildAnswer answer = CallInChild([&] {
    AnswerWriter writer;
    try {
      std::vector<std::uint8_t> bytes;
      Reason why;
      const bool done = work(bytes, why);
      writer.Write(done ? Outcome::Done : Outcome::Refused, why, bytes);
    } catch (const std::bad_alloc&) {
      writer = AnswerWriter();
      writer.Write(Outcome::RanOut, Reason{}, {});
    }
    return writer.Take();
  });
  switch (answer.ended) {
    case ChildAnswer::Ended::NoProcess:
      if (answer.noMemory) throw std::bad_alloc();
      reason = Failed("no process could be started for it: " + answer.words);
      return false;
    case ChildAnswer::Ended::Failed: reason = Failed(answer.words); return false;
    case ChildAnswer::Ended::Answered: break;
  }
  AnswerReader reader(answer.bytes);
  const auto outcome = static_cast<Outcome>(reader.Number());
  Reason why = reader.ReadReason();
  std::vector<std::uint8_t> bytes = reader.Bytes();
  if (!reader.Whole()) {
    reason = Failed("its answer was cut short");
    return false;
  }
  if (outcome == Outcome::RanOut) throw std::bad_alloc();
  reason = std::move(why);
  made = std::move(bytes);
  return outcome == Outcome::Done;
}
#endif

}  // namespace

#ifdef THARN_SNAPSHOTS_IN_PROCESS
bool UnpackSnapshot(const WorldFileKind& kind, const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& sna,
                    Reason& reason, std::size_t allowance) {
  return UnpackSnapshotHere(kind, file, sna, reason, allowance);
}

bool PackSnapshot(const WorldFileKind& kind, const std::vector<std::uint8_t>& templateFile,
                  const std::vector<std::uint8_t>& sna, std::vector<std::uint8_t>& file, Reason& reason,
                  std::size_t allowance) {
  return PackSnapshotHere(kind, templateFile, sna, file, reason, allowance);
}

bool PackWithMachineOf(const WorldFileKind& kind, const WorldFileKind& machineKind,
                       const std::vector<std::uint8_t>& machine, const std::vector<std::uint8_t>& sna,
                       std::vector<std::uint8_t>& file, Reason& reason) {
  return PackWithMachineOfHere(kind, machineKind, machine, sna, file, reason);
}
#else
bool UnpackSnapshot(const WorldFileKind& kind, const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& sna,
                    Reason& reason, std::size_t allowance) {
  return Apart([&](std::vector<std::uint8_t>& made,
                   Reason& why) { return UnpackSnapshotHere(kind, file, made, why, allowance); },
               sna, reason);
}

bool PackSnapshot(const WorldFileKind& kind, const std::vector<std::uint8_t>& templateFile,
                  const std::vector<std::uint8_t>& sna, std::vector<std::uint8_t>& file, Reason& reason,
                  std::size_t allowance) {
  return Apart([&](std::vector<std::uint8_t>& made,
                   Reason& why) { return PackSnapshotHere(kind, templateFile, sna, made, why, allowance); },
               file, reason);
}

bool PackWithMachineOf(const WorldFileKind& kind, const WorldFileKind& machineKind,
                       const std::vector<std::uint8_t>& machine, const std::vector<std::uint8_t>& sna,
                       std::vector<std::uint8_t>& file, Reason& reason) {
  return Apart([&](std::vector<std::uint8_t>& made,
                   Reason& why) { return PackWithMachineOfHere(kind, machineKind, machine, sna, made, why); },
               file, reason);
}
#endif
#endif

}  // namespace tharn
