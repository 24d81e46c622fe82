// The page's player: a ZX Spectrum 48K, made of the chips emulator headers,
// that runs a 48K .sna snapshot. It is a WebAssembly module of its own,
// fetched the first time the page plays a world, so the editor's own
// download does not carry it. play.js drives it one frame at a time and
// draws the picture it leaves.
//
// The machine lives in memory the module allocates; the page holds the
// pointer, and nothing here keeps state of its own.
#include <emscripten.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// The emulator's checks would pull an abort and a printer into the module;
// what it is given is checked here instead.
#define CHIPS_ASSERT(c) ((void)0)
#define CHIPS_IMPL
#include "chips/chips_common.h"
#include "chips/z80.h"
#include "chips/beeper.h"
#include "chips/ay38910.h"
#include "chips/mem.h"
#include "chips/kbd.h"
#include "chips/clk.h"
#include "systems/zx.h"


enum {
  kRomBytes = 0x4000,
  // A 48K snapshot: a header of 27 bytes, then the RAM from 0x4000 to 0xFFFF.
  kSnaHeaderBytes = 27,
  kSnaBytes = kSnaHeaderBytes + 3 * 0x4000,
  // One frame of the Spectrum's 50 a second.
  kFrameMicroseconds = 20000,
};

typedef struct {
  zx_t zx;
  // The visible picture (the screen with its border), as the page's canvas
  // takes it: red, green, blue, alpha.
  uint32_t rgba[ZX_DISPLAY_WIDTH * ZX_DISPLAY_HEIGHT];
} player_t;

static uint16_t Word(const uint8_t* at) { return (uint16_t)(at[0] | (at[1] << 8)); }

// Room for the page to put a file in, and to free again.
EMSCRIPTEN_KEEPALIVE uint8_t* player_bytes(uint32_t size) { return (uint8_t*)malloc(size ? size : 1); }
EMSCRIPTEN_KEEPALIVE void player_free_bytes(uint8_t* bytes) { free(bytes); }

// A machine that runs `sna` on `rom`; none (0) when the sizes are not a 48K
// ROM and a 48K snapshot, or there is no memory for it.
EMSCRIPTEN_KEEPALIVE player_t* player_start(const uint8_t* rom, uint32_t romSize, const uint8_t* sna,
                                            uint32_t snaSize) {
  if (romSize != kRomBytes || snaSize != kSnaBytes) return 0;
  player_t* player = (player_t*)calloc(1, sizeof(player_t));
  if (!player) return 0;
  zx_t* zx = &player->zx;
  zx_init(zx, &(zx_desc_t){
                  .type = ZX_TYPE_48K,
                  .joystick_type = ZX_JOYSTICKTYPE_NONE,
                  .roms = {.zx48k = {.ptr = (void*)rom, .size = kRomBytes}},
              });
  const uint8_t* body = sna + kSnaHeaderBytes;
  for (int bank = 0; bank < 3; ++bank) memcpy(zx->ram[bank], body + bank * 0x4000, 0x4000);

  // The header: I, HL', DE', BC', AF', HL, DE, BC, IY, IX, the interrupt
  // flip-flop (bit 2), R, AF, SP, the interrupt mode, the border.
  z80_t* cpu = &zx->cpu;
  cpu->i = sna[0];
  cpu->hl2 = Word(sna + 1);
  cpu->de2 = Word(sna + 3);
  cpu->bc2 = Word(sna + 5);
  cpu->af2 = Word(sna + 7);
  cpu->hl = Word(sna + 9);
  cpu->de = Word(sna + 11);
  cpu->bc = Word(sna + 13);
  cpu->iy = Word(sna + 15);
  cpu->ix = Word(sna + 17);
  cpu->iff2 = (sna[19] & 0x04) != 0;
  cpu->r = sna[20];
  cpu->af = Word(sna + 21);
  cpu->sp = Word(sna + 23);
  cpu->im = sna[25] & 3;
  zx->border_color = sna[26] & 7;

  // The snapshot was taken in an interrupt: it goes on as RETN would, with
  // the address on the stack and the interrupts as they were before.
  const uint16_t pc = (uint16_t)(mem_rd(&zx->mem, cpu->sp) | (mem_rd(&zx->mem, (uint16_t)(cpu->sp + 1)) << 8));
  cpu->sp = (uint16_t)(cpu->sp + 2);
  cpu->iff1 = cpu->iff2;
  zx->pins = z80_prefetch(cpu, pc);
  return player;
}

EMSCRIPTEN_KEEPALIVE void player_end(player_t* player) { free(player); }

// Runs one frame, then paints the picture it left into the player's pixels.
EMSCRIPTEN_KEEPALIVE uint32_t* player_frame(player_t* player) {
  zx_exec(&player->zx, kFrameMicroseconds);
  const chips_display_info_t info = zx_display_info(&player->zx);
  const uint32_t* palette = (const uint32_t*)info.palette.ptr;
  for (int y = 0; y < ZX_DISPLAY_HEIGHT; ++y) {
    const uint8_t* from = player->zx.fb + y * ZX_FRAMEBUFFER_WIDTH;
    uint32_t* to = player->rgba + y * ZX_DISPLAY_WIDTH;
    for (int x = 0; x < ZX_DISPLAY_WIDTH; ++x) to[x] = palette[from[x] & 15];
  }
  return player->rgba;
}

EMSCRIPTEN_KEEPALIVE int player_width(void) { return ZX_DISPLAY_WIDTH; }
EMSCRIPTEN_KEEPALIVE int player_height(void) { return ZX_DISPLAY_HEIGHT; }

// A key of the Spectrum, by the emulator's codes: the character it types
// ('a', 'A', '1', '!'...), ' ' Space, 0x0D Enter, 0x0C Delete, 0x08 to
// 0x0B the cursor keys, 0x0F Symbol Shift.
EMSCRIPTEN_KEEPALIVE void player_key(player_t* player, int code, int down) {
  if (code <= 0 || code >= KBD_MAX_KEYS) return;
  if (down) zx_key_down(&player->zx, code);
  else zx_key_up(&player->zx, code);
}
