// The editor in a web page: the program on the page's host, working in a
// folder that the page keeps in the browser's storage. On the first visit
// the folder is given the demo world, which the program opens with loaded,
// as the desktop's demo does. The page script calls the exported
// functions below while the program waits.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/map_drawing.h"
#include "hosts/web/added_file_names.h"
#include "hosts/web/opened_folder_service.h"
#include "hosts/web/page_numbers.h"
#include "hosts/web/web_file_service.h"
#include "hosts/web/web_host.h"
#include "hosts/web/web_keys.h"
#include "platform/files/native_file_service.h"
#include "shell/file_commands.h"
#include "shell/program.h"
#include "text/code_page_437.h"
#include "world/formats/demo_world.h"

namespace {

// clang-format off
// Mounts the stored folders and fills them from the browser's storage.
EM_ASYNC_JS(void, PageOpenFolders, (const char* folder, const char* stateFolder), {
  await Module.page.openFolders(UTF8ToString(folder), UTF8ToString(stateFolder), FS, IDBFS);
});
// The folder is ready for the program: the page lists it and stores it.
EM_JS(void, PageFolderReady, (), { Module.page.folderReady(); });
EM_JS(void, PageFileChanged, (const char* path, int saved), { Module.page.fileChanged(UTF8ToString(path), saved !== 0); });
EM_JS(void, PageProgramEnded, (int code), { Module.page.programEnded(code); });
// The world to play: the game file at `path`, which the page reads at once,
// or else the line that says why there is none.
EM_JS(void, PagePlay, (const char* path, const char* refusal), {
  Module.page.play(UTF8ToString(path), UTF8ToString(refusal));
});
// clang-format on

constexpr const char* kFolder = "/folder";
// The program's own files (the recovery copies), in storage of their own.
constexpr const char* kStateFolder = "/state";
// The game files written for the page's player, outside the stored folders.
constexpr const char* kPlayFolder = "/play";

// The demo world's files: the page's folder gets them on the first visit
// (true then), and the page's "Restore the demo world" puts them back.
bool GiveDemoWorld(tharn::FileService& files) {
  std::vector<std::string> names;
  if (!files.ListFolder("", names).ok() || !names.empty()) return false;
  bool replaced = false;
  bool given = true;
  for (const tharn::DemoFile& file : tharn::kDemoFiles)
    given = tharn::WriteReplacement(files, file.name, file.make(), replaced).ok() && given;
  return given;
}

// The world in memory, as S (or C, for a world loaded from the game
// executable) would save it, handed to the page to play. The file lasts only
// while the page copies it.
class PagePlayer final : public tharn::WorldHandOver {
 public:
  void HandOver(tharn::WorldFiles& worldFiles) override;
};

void PagePlayer::HandOver(tharn::WorldFiles& worldFiles) {
  if (worldFiles.LoadedKind() == nullptr) {
    PagePlay("", "No world is loaded to play: load one first (L or M at the menu).");
    return;
  }
  const tharn::WorldFileKind& kind = worldFiles.KindToPlay();
  const std::string path = std::string(kPlayFolder) + "/" + kind.templateName;
  const tharn::ExchangeResult written = worldFiles.SaveCopy(kind, path);
  if (!written.ok()) {
    PagePlay("", tharn::FailureLine(written).c_str());
    return;
  }
  PagePlay(path.c_str(), "");
  std::remove(path.c_str());
}

}  // namespace

extern "C" {

// What a key press gives: -1 nothing (the browser may have the key), -2 a
// character the program cannot take, otherwise the event's number.
EMSCRIPTEN_KEEPALIVE int tharn_web_key(const char* code, const char* key, int modifierBits) {
  const tharn::WebKeyPress press = tharn::TranslateWebKey(code, key, modifierBits);
  if (press.event) return tharn::EncodeEvent(*press.event);
  return press.typed ? -2 : -1;
}

// A pointer event's number: `action` and `button` as the host numbers them
// (page_numbers.h gives them to the page), with the modifiers held (Shift and
// Ctrl, as the page's bits for a key give them); at (x, y) in screen pixels.
EMSCRIPTEN_KEEPALIVE int tharn_web_pointer(int action, int button, int modifierBits, int x, int y) {
  return tharn::EncodeEvent(tharn::PointerEvent(static_cast<tharn::PointerAction>(std::min(action & 3, 2)),
                                                static_cast<tharn::PointerButton>(button & 1),
                                                (modifierBits & tharn::kWebShift) != 0, x, y,
                                                (modifierBits & tharn::kWebCtrl) != 0));
}

// The number of a character typed into the page's text field (UTF-8, one
// character); -2 when the program's character set lacks it.
EMSCRIPTEN_KEEPALIVE int tharn_web_typed(const char* text) {
  const std::optional<std::uint8_t> code = tharn::TypedCode(text);
  return code ? tharn::EncodeEvent({tharn::HostEvent::Kind::Char, *code}) : -2;
}

// The number of the event that asks for a picture of the screen.
EMSCRIPTEN_KEEPALIVE int tharn_web_picture_event() {
  return tharn::EncodeEvent({tharn::HostEvent::Kind::Screenshot, 0});
}

// The number of the event that asks for the world in memory to play.
EMSCRIPTEN_KEEPALIVE int tharn_web_play_event() { return tharn::EncodeEvent({tharn::HostEvent::Kind::Play, 0}); }

// The number of the event that says the watched file may have changed.
EMSCRIPTEN_KEEPALIVE int tharn_web_file_changed_event() {
  return tharn::EncodeEvent({tharn::HostEvent::Kind::FileChanged, 0});
}

// The numbers the page trades with the program, as JSON (page_numbers.h).
EMSCRIPTEN_KEEPALIVE const char* tharn_web_page_numbers() {
  static const std::string numbers = tharn::PageNumbersJson();
  return numbers.c_str();
}

// How many screen pixels wide a map cell is: the page's zoom makes a cell
// large enough to tap.
EMSCRIPTEN_KEEPALIVE int tharn_web_cell_pixels() { return tharn::CellBox(1, 1).width; }

// The name of the demo world's file number `which`, from 0; null past the last.
EMSCRIPTEN_KEEPALIVE const char* tharn_web_demo_file_name(int which) {
  return which >= 0 && which < static_cast<int>(std::size(tharn::kDemoFiles)) ? tharn::kDemoFiles[which].name : nullptr;
}

// The bytes of the demo world's file number `which`, their count in `size`,
// for the page to write as it writes a file the user adds. They stay until
// the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* tharn_web_demo_file(int which, std::uint32_t* size) {
  static std::vector<std::uint8_t> bytes;
  if (tharn_web_demo_file_name(which) == nullptr) return nullptr;
  bytes = tharn::kDemoFiles[which].make();
  *size = static_cast<std::uint32_t>(bytes.size());
  return bytes.data();
}

// Why a file of this name (`size` bytes of UTF-8) cannot be added; "" when
// it can. The size comes along because a name may hold a NUL.
EMSCRIPTEN_KEEPALIVE const char* tharn_web_name_refusal(const char* name, int size) {
  return tharn::RefusalOfAddedName({name, static_cast<std::size_t>(size)}).data();
}

}  // extern "C"

int main() {
  // Emscripten starts with a umask of 0777, which would make every new
  // file unreadable; a desktop's usual one instead.
  ::umask(022);
  ::mkdir(kPlayFolder, 0700);
  PageOpenFolders(kFolder, kStateFolder);
  tharn::NativeFileService folder(kFolder);
  const bool firstVisit = GiveDemoWorld(folder);
  PageFolderReady();
  tharn::OpenedFolderService opened;
  tharn::WebFileService files(folder, opened, tharn::PageHasOpenedFolder, [](const std::string& path, bool saved) {
    PageFileChanged(path.c_str(), saved ? 1 : 0);
  });

  tharn::WebHost host;
  // The program object holds its pages: more than a stack should carry.
  PagePlayer player;
  tharn::StdioTextSink out(stdout), err(stderr);
  const auto program = std::make_unique<tharn::Program>(
      host, files, out, err,
      tharn::ProgramOptions{.stateFolder = std::string(kStateFolder) + "/tharnwold-edit",
                            .startKind = firstVisit ? tharn::kSnapshotCommands.kind : nullptr,
                            .startFile = firstVisit ? tharn::kSnapshotCommands.loadDefault : "",
                            .handOver = &player});
  const int code = program->Run();
  PageProgramEnded(code);
  return code;
}
