/*
 * Turns a recovery copy into one run of bytes and back, and names the files it lies in. Encoding
 * puts the sum last, over everything before it; decoding takes the fields in that same order and
 * hands a copy over only once every check has passed. Reading a file sorts the outcome into none,
 * damaged, refused or whole, and the keeper picks its slot by that.
 */
#include "session/recovery_copy.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tharn {

namespace {

constexpr const char* kFirstLine = "tharnwold-edit recovery copy 2\n";
constexpr const char* kCopyExtension = ".recovery";
constexpr const char* kLockExtension = ".lock";
constexpr std::size_t kKeyDigits = 16;

// The result ends up in file names, so a different hash here would no longer find copies already
// left in the state folder.
std::uint64_t Fnv1a(const std::uint8_t* bytes, std::size_t n) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = 0; i < n; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

// The copy's sum: FNV-1a over eight bytes at a time (as a little-endian
// word, the last one filled with zeros), which a key's write can afford.
std::uint64_t CopySum(const std::uint8_t* bytes, std::size_t n) {
  // The length goes into the start because the last word is filled with zeros: "ab" and "ab" with
  // a zero byte after it give the same word, but start from lengths 2 and 3.
  std::uint64_t hash = 14695981039346656037ull ^ n;
  std::size_t at = 0;
  for (; at + 8 <= n; at += 8) {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = word << 8 | bytes[at + static_cast<std::size_t>(i)];
    hash = (hash ^ word) * 1099511628211ull;
    // A multiplication carries changes only towards the high bits; this brings them back down
    // before the next word.
    hash ^= hash >> 29;
  }
  // The bytes left over, none to seven. Of 19 bytes the loop takes 16, and this word is built from
  // bytes 18, 17 and 16, so that byte 16 lies lowest.
  std::uint64_t last = 0;
  for (std::size_t i = n; i > at; --i) last = last << 8 | bytes[i - 1];
  return ((hash ^ last) * 1099511628211ull) ^ (hash >> 32);
}

// Always 16 lower-case digits, with leading zeros. The sum is compared as text and file names are
// checked by that width, so the form must not vary.
std::string Hex(std::uint64_t value) {
  char text[kKeyDigits + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// A short, stable name for a folder's path of any length.
std::string FolderKey(const std::string& folder) {
  return Hex(Fnv1a(reinterpret_cast<const std::uint8_t*>(folder.data()), folder.size()));
}

// The value "a b" under the name "file" becomes "file 3:a b" and a newline; the length leaves the
// newline out.
void PutField(std::vector<std::uint8_t>& into, const char* name, const std::uint8_t* value, std::size_t n) {
  const std::string head = std::string(name) + " " + std::to_string(n) + ":";
  into.insert(into.end(), head.begin(), head.end());
  into.insert(into.end(), value, value + n);
  into.push_back('\n');
}

void PutField(std::vector<std::uint8_t>& into, const char* name, const std::string& value) {
  PutField(into, name, reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
}

// Reads the field `name` at `at` of `bytes`; `at` goes past it. Its value
// is `value` bytes from `valueAt`.
bool TakeField(const std::vector<std::uint8_t>& bytes, std::size_t& at, const char* name, std::size_t& valueAt,
               std::size_t& length) {
  const std::size_t nameLength = std::strlen(name);
  // `at` never passes the end, so the subtraction cannot wrap, and the size is tested before any
  // byte is compared.
  if (bytes.size() - at < nameLength + 1 || std::memcmp(bytes.data() + at, name, nameLength) != 0 ||
      bytes[at + nameLength] != ' ')
    return false;
  // From here `at` has moved even if the field then proves bad, so a caller must give up after
  // false.
  at += nameLength + 1;
  length = 0;
  std::size_t digits = 0;
  for (; at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9'; ++at, ++digits) {
    // Nine digits give at most 999999999, so neither the sum below nor `length + 1` can overflow a
    // 32-bit size.
    if (digits == 9) return false;  // no field of a copy is that long
    length = length * 10 + (bytes[at] - '0');
  }
  if (digits == 0 || at == bytes.size() || bytes[at] != ':') return false;
  ++at;
  // Room for the value and its newline. In "file 3:a b" and a newline, 11 bytes, the value starts
  // at 7, the newline is byte 10, and `at` ends at 11.
  if (bytes.size() - at < length + 1 || bytes[at + length] != '\n') return false;
  valueAt = at;
  at += length + 1;
  return true;
}

bool TakeText(const std::vector<std::uint8_t>& bytes, std::size_t& at, const char* name, std::string& value) {
  std::size_t valueAt = 0, length = 0;
  if (!TakeField(bytes, at, name, valueAt, length)) return false;
  value.assign(bytes.begin() + static_cast<std::ptrdiff_t>(valueAt),
               bytes.begin() + static_cast<std::ptrdiff_t>(valueAt + length));
  return true;
}

}  // namespace

void TakeRecoveryWorld(const WorldImage& world, const std::optional<HeldCell>& held, WorldBytes& bytes) {
  bytes.Take(world);
  // Only the copy gets the held cell's byte back; the world is not touched. The index counts from
  // 1 and is not checked here, so it must be a cell of the map.
  if (held) bytes.bytes[WorldBytes::MapByteAt(held->cellIndex)] = held->cellByte;
}

std::vector<std::uint8_t> EncodeRecoveryCopy(const RecoveryCopy& copy) {
  std::vector<std::uint8_t> bytes(kFirstLine, kFirstLine + std::strlen(kFirstLine));
  PutField(bytes, "folder", copy.folder);
  PutField(bytes, "file", copy.file);
  PutField(bytes, "time", std::to_string(copy.time));
  PutField(bytes, "world", copy.world.Data(), copy.world.Size());
  // The sum is worked out before PutField appends anything, so it covers the bytes up to the
  // newline of the world field and not its own field.
  PutField(bytes, "sum", Hex(CopySum(bytes.data(), bytes.size())));
  return bytes;
}

bool DecodeRecoveryCopy(const std::vector<std::uint8_t>& bytes, RecoveryCopy& copy) {
  const std::size_t firstLength = std::strlen(kFirstLine);
  if (bytes.size() < firstLength || std::memcmp(bytes.data(), kFirstLine, firstLength) != 0) return false;
  std::size_t at = firstLength;
  // Filled in place of the caller's copy, which therefore stays as it was on every false return.
  RecoveryCopy read;
  std::string time, sum;
  std::size_t worldAt = 0, worldLength = 0;
  if (!TakeText(bytes, at, "folder", read.folder) || !TakeText(bytes, at, "file", read.file) ||
      !TakeText(bytes, at, "time", time) || !TakeField(bytes, at, "world", worldAt, worldLength))
    return false;
  // The end of the world field, the same place at which the encoder took its sum.
  const std::size_t summed = at;
  if (!TakeText(bytes, at, "sum", sum) || at != bytes.size()) return false;
  if (sum != Hex(CopySum(bytes.data(), summed))) return false;
  // The exact length must hold before the copying below, which fills an array of fixed size.
  if (worldLength != WorldBytes::Size() || read.file.empty() || read.folder.empty()) return false;
  // Eighteen digits always fit in 64 signed bits, so std::stoll cannot throw; a sign is refused
  // too.
  if (time.empty() || time.size() > 18 || time.find_first_not_of("0123456789") != std::string::npos) return false;
  read.time = std::stoll(time);
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(worldAt), worldLength, read.world.bytes.begin());
  copy = std::move(read);
  return true;
}

CopyReading ReadRecoveryCopy(FileService& files, const std::string& path, RecoveryCopy& copy) {
  // Far more than any copy: a larger file is no copy, and is not read.
  constexpr std::uint64_t kMostBytes = 1 << 20;
  std::unique_ptr<ReadableFile> file;
  FileStatus status = files.OpenOwnFile(path, file);
  if (status.kind() == FileStatus::Kind::NotFound) return {CopyFound::None, status};
  if (!status.ok()) return {CopyFound::Refused, status};
  const std::uint64_t size = file->Size();
  // Tested before the buffer is made, so a huge file costs no memory.
  if (size > kMostBytes) return {CopyFound::Damaged, {}};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::size_t got = 0;
  status = file->Read(bytes.data(), bytes.size(), got);
  if (status.ok()) status = file->Close();
  if (!status.ok()) return {CopyFound::Refused, status};
  // Fewer bytes may have come than the size promised; only those are decoded. An empty file lacks
  // the first line and so is damaged.
  bytes.resize(got);
  return {DecodeRecoveryCopy(bytes, copy) ? CopyFound::Whole : CopyFound::Damaged, {}};
}

std::string RecoveryCopyName(const std::string& folder, int slot) {
  return FolderKey(folder) + "-" + std::to_string(slot) + kCopyExtension;
}
// Differs from the copy's name in the extension alone, so the copy can be replaced or removed
// while the lock file stays.
std::string RecoveryLockName(const std::string& folder, int slot) {
  return FolderKey(folder) + "-" + std::to_string(slot) + kLockExtension;
}

bool IsRecoveryCopyName(const std::string& name) {
  const std::string extension = kCopyExtension;
  if (name.size() <= kKeyDigits + extension.size() ||
      name.compare(name.size() - extension.size(), std::string::npos, extension) != 0)
    return false;
  const std::string stem = name.substr(0, name.size() - extension.size());
  // With hexadecimal digits alone the search gives npos, which is larger than any width and
  // passes; otherwise the first other character must come after the 16 digits.
  if (stem.find_first_not_of("0123456789abcdef") < kKeyDigits || stem.size() < kKeyDigits) return false;
  if (stem.size() == kKeyDigits) return true;  // the first format's
  const std::string slot = stem.substr(kKeyDigits);
  // A dash and one or two digits, such as "-3". The number is not held against kRecoverySlots, so
  // "-12" passes as well.
  return slot.size() >= 2 && slot.size() <= 3 && slot[0] == '-' && slot.find_first_not_of("0123456789", 1) == std::string::npos;
}

}  // namespace tharn
