/*
 * Turns the user's settings and the contents of PATH into the words that start an emulator on a
 * world file; nothing is started here. PlayConfigPath names the configuration file,
 * LoadPlaySettings reads it within a size limit, and ReadPlaySettings picks out the two commands.
 * EmulatorFor then takes one of those commands, or a built-in default when it is empty. A failure
 * comes back as a result with no words and a line for the user.
 */
#include "emulators/emulator_commands.h"

#include <memory>
#include <sstream>

#include "platform/process/process.h"
#include "world/formats/com_format.h"

namespace tharn {

namespace {

struct DefaultEmulator {
  std::vector<const char*> programs;  // the first found on PATH is taken
  std::vector<const char*> options;   // before the file
  const char* package;                // what to install
  const char* setting;                // what to set instead
};

// clang-format off
const DefaultEmulator kSnapshotEmulator = {{"fuse-sdl", "fuse", "fuse-gtk"}, {"--machine", "48", "--no-confirm-actions"},
                                           "fuse-emulator-sdl", "play-sna"};
const DefaultEmulator kExecutableEmulator = {{"dosbox"}, {}, "dosbox", "play-com"};
// clang-format on

const DefaultEmulator& DefaultFor(PlayedKind kind) {
  return kind == PlayedKind::Snapshot ? kSnapshotEmulator : kExecutableEmulator;
}

// Carriage returns go too, so a file with CRLF line ends gives the same values as one with LF.
std::string Trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\r");
  // A blank text has no start, and substr would throw on npos.
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

std::string Where(const std::string& configPath) { return configPath.empty() ? "its configuration file" : configPath; }

// The empty word list is what marks the failure, so a caller must test it before using the words.
EmulatorCommand Missing(std::string line) { return {{}, std::move(line)}; }

}  // namespace

PlayedKind PlayedKindOf(const WorldFileKind& kind) {
  // Compares addresses, not contents: a copy of kGameExecutableFile would play as a snapshot.
  return &kind == &kGameExecutableFile ? PlayedKind::Executable : PlayedKind::Snapshot;
}

const char* PlayedKindName(PlayedKind kind) { return kind == PlayedKind::Snapshot ? ".sna" : ".COM"; }

// A key given twice keeps its last value, and a key with nothing after the equals sign counts as
// not set. A # further along a line is part of the value.
PlaySettings ReadPlaySettings(const std::string& text) {
  PlaySettings settings;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // Only the first equals sign divides the line: "play-sna = fuse --x=1" gives the value "fuse
    // --x=1".
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trimmed(trimmed.substr(0, equals)), value = Trimmed(trimmed.substr(equals + 1));
    if (key == "play-sna") settings.snapshotCommand = value;
    if (key == "play-com") settings.executableCommand = value;
  }
  return settings;
}

// Read a byte past the limit, so that a file that grew since it was opened
// is still seen to be too long.
PlaySettings LoadPlaySettings(FileService& files, const std::string& path, FileStatus& trouble) {
  trouble = FileStatus::Ok();
  if (path.empty()) return {};
  std::unique_ptr<ReadableFile> file;
  FileStatus status = files.OpenForReading(path, file);
  // Returns with `trouble` still Ok, since having no configuration file is normal.
  if (status.kind() == FileStatus::Kind::NotFound) return {};
  std::string text;
  if (status.ok() && file->Size() <= kLongestPlayConfig) {
    text.resize(kLongestPlayConfig + 1);
    std::size_t got = 0;
    status = file->Read(reinterpret_cast<std::uint8_t*>(text.data()), text.size(), got);
    text.resize(got);
  }
  // A file too long at opening skipped the read with its status still ok, so the size is tested
  // again. The text's own length catches later growth: 65537 bytes read is one over the limit.
  if (status.ok() && (file->Size() > kLongestPlayConfig || text.size() > kLongestPlayConfig))
    status = FileStatus::Error(FileStatus::Kind::Other,
                               "It is longer than " + std::to_string(kLongestPlayConfig / 1024) + " KiB");
  if (!status.ok()) {
    trouble = status;
    return {};
  }
  return ReadPlaySettings(text);
}

std::string PlayConfigPath(const EnvironmentLookup& environment) {
  const std::string folder = ConfigFolder(environment);
  return folder.empty() ? folder : InFolder(folder, "tharnwold-edit.conf");
}

// Built at the first call and kept until the program ends, so the reference can serve as a default
// argument.
const SpectrumRoms& DebianSpectrumRoms() {
  static const SpectrumRoms roms{{"/usr/share/fuse/48.rom", "/usr/share/spectrum-roms/48.rom"},
                                 "/usr/share/spectrum-roms/opense.rom"};
  return roms;
}

EmulatorCommand EmulatorFor(PlayedKind kind, const std::string& configured, const std::string& file,
                            const std::string& pathVariable, const std::string& configPath, const SpectrumRoms& roms) {
  const DefaultEmulator& fallback = DefaultFor(kind);
  const std::string name = PlayedKindName(kind);
  EmulatorCommand command;
  // A configured command that fails gives a message and never falls back to the default, so the
  // user's choice is not silently replaced.
  if (!configured.empty()) {
    std::string reason;
    if (!SplitCommandWords(configured, command.words, reason))
      return Missing("The " + std::string(fallback.setting) + " command cannot be used: " + reason + ".");
    bool placed = false;
    // Replacing after the split keeps a file name with spaces in one word. The search resumes
    // behind the inserted name, or a name holding %f would be replaced forever: "-s=%f" with
    // "a%f.sna" is replaced at 3 and searched again from 10.
    for (std::string& word : command.words)
      for (std::size_t at = word.find("%f"); at != std::string::npos; at = word.find("%f", at + file.size())) {
        word.replace(at, 2, file);
        placed = true;
      }
    if (!placed) command.words.push_back(file);
    const std::string program = FindProgram(command.words[0], pathVariable);
    if (program.empty())
      return Missing("No emulator for " + name + " files: " + command.words[0] + " was not found; set " +
                     fallback.setting + " in " + Where(configPath));
    command.words[0] = program;
    return command;
  }
  for (const char* candidate : fallback.programs) {
    const std::string program = FindProgram(candidate, pathVariable);
    if (program.empty()) continue;
    command.words.push_back(program);
    command.words.insert(command.words.end(), fallback.options.begin(), fallback.options.end());
    if (kind == PlayedKind::Snapshot) {
      // Without the original ROM Fuse would stop at a dialog; the free one
      // starts the snapshot as well.
      bool original = false;
      for (const std::string& rom : roms.original48) original = original || FileIsThere(rom);
      if (!original && FileIsThere(roms.freeReplacement)) {
        command.words.push_back("--rom-48");
        command.words.push_back(roms.freeReplacement);
      }
    }
    // The file follows the options, and DOSBox's -exit follows the file; without it DOSBox would
    // stay open after the game ends.
    command.words.push_back(file);
    if (kind == PlayedKind::Executable) command.words.push_back("-exit");
    return command;
  }
  return Missing("No emulator for " + name + " files: install " + fallback.package + ", or set " + fallback.setting +
                 " in " + Where(configPath));
}

}  // namespace tharn
