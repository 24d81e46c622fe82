// Runs the editor without a window, on a key script, in the current folder,
// and writes page 0 as the program left it to a PPM picture (P6, one pixel per
// screen pixel in the palette's colours). The program's own output passes
// through; a last line "exit code N" follows it on standard output. The key
// script may move and click the pointer as well. With --window the picture
// is a window of that size instead, the screen scaled into it as the
// editor's window scales it (at any factor, or with --whole by whole ones).
//
//   render-headless [--no-display] [--open FILE] [--window WIDTHxHEIGHT [--whole]] [--] OUTPUT.ppm [KEY-SCRIPT]
//
// --open starts it with the world of FILE (in the current folder) loaded, as
// the editor's FILE argument does.
// The key script is written in the notation of platform/key_script.h, which
// the end-to-end tests also type into the window.
// When the script has run out the program ends as if its window were closed;
// the picture is then the one it showed while waiting for the next key.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "machine/graphics/screen_scaler.h"
#include "machine/graphics/vga_palette.h"
#include "machine/keys/key_script.h"
#include "platform/command_arguments.h"
#include "platform/files/native_file_service.h"
#include "platform/process_preparation.h"
#include "shell/program.h"
#include "world/formats/world_file_kinds.h"

namespace {

// Pixels as 0xRRGGBB, row by row.
bool WritePpm(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels) {
  std::ofstream file(path, std::ios::binary);
  file << "P6\n" << width << ' ' << height << "\n255\n";
  for (const std::uint32_t rgb : pixels) {
    const char bytes[3] = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8), static_cast<char>(rgb)};
    file.write(bytes, 3);
  }
  return static_cast<bool>(file);
}

// The page in a window of `width` x `height` pixels, as the editor's window
// paints it.
std::vector<std::uint32_t> WindowPixels(const tharn::Page& page, int width, int height, tharn::ScreenFit fit) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  const tharn::PixelTarget target{reinterpret_cast<std::uint8_t*>(pixels.data()), width * 4, width, height, 4};
  tharn::PaintWholeTarget(page, tharn::ScalingFor(tharn::PlaceScreen(width, height, fit), {}), target);
  return pixels;
}

// "WIDTHxHEIGHT", each from 1 to 16384.
bool ReadSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* end = text.data() + text.size();
  const auto across = std::from_chars(text.data(), text.data() + x, width);
  const auto down = std::from_chars(text.data() + x + 1, end, height);
  return across.ec == std::errc{} && across.ptr == text.data() + x && down.ec == std::errc{} && down.ptr == end &&
         width >= 1 && height >= 1 && width <= 16384 && height <= 16384;
}

const tharn::ProgramUsage kUsage = {
    .name = "render-headless",
    .usage = "usage: render-headless [--no-display] [--open FILE] [--window WIDTHxHEIGHT [--whole]] [--] OUTPUT.ppm [KEY-SCRIPT]\n",
    .help = "Runs the editor without a window on KEY-SCRIPT in the current folder and writes\n"
            "the screen it leaves to OUTPUT.ppm. --no-display starts it as if there were no\n"
            "display; --open starts it with the world of FILE loaded. --window draws the\n"
            "screen into a window of that size as the editor's window does, at any factor\n"
            "or, with --whole, at whole factors.\n",
};
const tharn::OptionSyntax kOptions = {.flags = {"--no-display", "--whole"}, .valued = {"--open", "--window"}};

int Usage() {
  std::cerr << kUsage.usage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Its saves go through the file service, as the editor's do.
  tharn::PrepareProcess();
  const tharn::ParsedArguments parsed = tharn::ParseArguments(kOptions, tharn::ArgumentsOf(argc, argv));
  if (const std::optional<int> ended = tharn::AnswerHelpOrRefusal(kUsage, parsed, std::cout, std::cerr)) return *ended;
  const std::vector<std::string>& args = parsed.operands;
  const bool display = !parsed.Has("--no-display");
  if (args.empty() || args.size() > 2) return Usage();
  int width = tharn::kScreenWidth, height = tharn::kScreenHeight;
  const bool window = parsed.Has("--window");
  if (window && !ReadSize(parsed.options.at("--window"), width, height)) {
    std::cerr << "render-headless: --window takes WIDTHxHEIGHT, not \"" << parsed.options.at("--window") << "\"\n";
    return Usage();
  }
  const std::string output(args[0]);
  std::vector<tharn::HostEvent> events;
  std::string error;
  if (!tharn::KeyScriptEvents(args.size() == 2 ? args[1] : "", events, error)) {
    std::cerr << "render-headless: bad key script: " << error << '\n';
    return 2;
  }

  // On the heap, as in the editor's main: the pages are more than a megabyte.
  const auto host = std::make_unique<tharn::HeadlessHost>(display);
  for (const tharn::HostEvent& event : events) host->Push(event);
  tharn::NativeFileService files;
  tharn::StdioTextSink out(stdout), err(stderr);
  tharn::ProgramOptions options;
  if (parsed.Has("--open")) {
    options.startFile = parsed.options.at("--open");
    options.startKind = tharn::KindOfName(options.startFile);
    if (options.startKind == nullptr) {
      std::cerr << "render-headless: " << options.startFile << ": not a world file\n";
      return 2;
    }
  }
  const auto program = std::make_unique<tharn::Program>(*host, files, out, err, std::move(options));
  const int code = program->Run();

  std::cout << "exit code " << code << std::endl;
  // The screen as it is seen, with the map's view over page 0.
  const auto seen = std::make_unique<tharn::Page>();
  program->machine().graph.SeenPixels(*seen);
  std::vector<std::uint32_t> pixels;
  if (window) {
    pixels = WindowPixels(*seen, width, height, parsed.Has("--whole") ? tharn::ScreenFit::Whole : tharn::ScreenFit::Any);
  } else {
    for (const std::uint8_t colour : *seen) pixels.push_back(tharn::kVgaPalette[colour & 15]);
  }
  if (!WritePpm(output, width, height, pixels)) {
    std::cerr << "render-headless: cannot write " << output << '\n';
    return 2;
  }
  return 0;
}
