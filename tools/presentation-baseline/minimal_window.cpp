// The yardstick for the editor's presentation: the least an SDL2 program
// does to show a 640 x 480 picture. It opens a window of 640 x 480 pixels
// times SCALE with SDL's default renderer, shows one frame and waits in
// SDL_WaitEvent; with --repaint it converts, uploads and presents its whole
// frame again on every key, as a program that redraws everything does.
//
//   minimal-window [--repaint] [SCALE]
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480;

// A frame of colour numbers, converted through a palette as the editor's are.
void Paint(SDL_Texture* texture, const std::vector<std::uint8_t>& frame) {
  static const std::uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                             0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                             0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
    for (int x = 0; x < kWidth; ++x) row[x] = kPalette[frame[y * kWidth + x] & 15];
  }
  SDL_UnlockTexture(texture);
}

void Present(SDL_Renderer* renderer, SDL_Texture* texture) {
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
  bool repaint = false;
  int scale = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--repaint") == 0)
      repaint = true;
    else
      scale = std::max(1, std::atoi(argv[i]));
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("minimal window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth * scale, kHeight * scale, 0);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                                 SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                             : nullptr;
  if (texture == nullptr) return 1;
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);

  // Stripes of all sixteen colours; each repaint moves them one pixel on.
  std::vector<std::uint8_t> frame(kWidth * kHeight);
  int shift = 0;
  auto draw = [&] {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) frame[y * kWidth + x] = static_cast<std::uint8_t>(((x + shift) / 8 + y / 8) % 15 + 1);
    Paint(texture, frame);
    Present(renderer, texture);
  };
  draw();
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_KEYDOWN && repaint) {
      ++shift;
      draw();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      Present(renderer, texture);
    }
  }
  SDL_Quit();
  return 0;
}
