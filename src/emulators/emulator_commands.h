// Which emulator plays a world file, and with what words: the command the
// user set (--play-sna and --play-com, or play-sna = and play-com = in the
// configuration file), else the default found on PATH. Both the editor's F5
// and `tharnwold play` ask here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "platform/user_folders.h"
#include "world/formats/world_file_kind.h"

namespace tharn {

// The two kinds of file an emulator is started on.
enum class PlayedKind : std::uint8_t {
  Snapshot,    // a Spectrum snapshot: Fuse
  Executable,  // a DOS .COM: DOSBox
};

// The game's executable plays as one; every other kind plays as a snapshot.
PlayedKind PlayedKindOf(const WorldFileKind& kind);

// The commands the user set, each a command line in which %f stands for the
// file; empty: the default.
struct PlaySettings {
  std::string snapshotCommand;
  std::string executableCommand;

  const std::string& CommandFor(PlayedKind kind) const {
    return kind == PlayedKind::Executable ? executableCommand : snapshotCommand;
  }
};

// The settings of a configuration file's text: lines "play-sna = COMMAND"
// and "play-com = COMMAND"; blank lines, lines starting with # and other
// keys are passed over.
PlaySettings ReadPlaySettings(const std::string& text);
// A configuration file longer than this is no configuration of ours.
inline constexpr std::size_t kLongestPlayConfig = 64 * 1024;
// The settings of the configuration file at `path` (a link to one is
// followed). Only a regular file of at most kLongestPlayConfig bytes is
// read, and never waited on: a FIFO, a device, a folder or a file too long
// gives the defaults, with `trouble` saying why. A file that is not there
// gives them too, as no trouble.
PlaySettings LoadPlaySettings(FileService& files, const std::string& path, FileStatus& trouble);
// $XDG_CONFIG_HOME/tharnwold-edit/tharnwold-edit.conf (~/.config without
// it); on Windows %APPDATA%\tharnwold-edit\tharnwold-edit.conf. Empty when
// the environment names no such place.
std::string PlayConfigPath(const EnvironmentLookup& environment);

// What to start: the words, or a line saying why there is nothing.
struct EmulatorCommand {
  std::vector<std::string> words;  // the program as found, then its arguments
  std::string missing;             // when `words` is empty
};

// Where the system keeps the ROMs Fuse may need.
struct SpectrumRoms {
  std::vector<std::string> original48;  // a 48K ROM there makes Fuse need nothing more
  std::string freeReplacement;          // OpenSE BASIC, given with --rom-48 otherwise
};
const SpectrumRoms& DebianSpectrumRoms();

// The command for `file`, a file of `kind`: `configured` split into words
// with %f replaced by the file (which is added at the end when no word holds
// %f), or the default for the kind found in `pathVariable`. The lines for a
// missing emulator name `configPath`, where the user can set one.
EmulatorCommand EmulatorFor(PlayedKind kind, const std::string& configured, const std::string& file,
                            const std::string& pathVariable, const std::string& configPath,
                            const SpectrumRoms& roms = DebianSpectrumRoms());

// ".sna" or ".COM", as the lines name the kinds.
const char* PlayedKindName(PlayedKind kind);

}  // namespace tharn
