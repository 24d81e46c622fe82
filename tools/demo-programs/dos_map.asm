; The demo executable's own program: in VGA mode 13h (320 x 200, 256
; colours) it draws the whole 64 x 61 map of the world that the file holds,
; 5 x 3 pixels a cell, a colour for each terrain; then it waits for a key,
; puts the text mode back and returns to DOS.
;
; It reads the map where the game keeps it: block 1 starts at file offset
; 24534, its map region 2194 bytes later, at 26728. A .COM file is loaded at
; offset 0x100 of its segment, so file offset N is at CS:0x100 + N, and the
; map at CS:0x6968, one byte a cell, row by row from the top. The terrain is
; the low four bits.
;
; Build: nasm -f bin -o dos_map.bin dos_map.asm

                bits    16
                cpu     8086
                org     0x100

map             equ     0x100 + 26728
map_rows        equ     61
map_columns     equ     64
line_bytes      equ     320

start:          mov     ax, 0x0013      ; 320 x 200, 256 colours
                int     0x10
                mov     ax, 0xA000
                mov     es, ax
                cld
                mov     si, map
                xor     di, di
                mov     bx, colours
                mov     dx, map_rows
.row:           mov     cx, map_columns
.cell:          lodsb
                and     al, 0x0F
                xlatb
                mov     ah, al
                ; Five pixels on each of three lines.
                mov     [es:di], ax
                mov     [es:di + 2], ax
                mov     [es:di + 4], al
                mov     [es:di + line_bytes], ax
                mov     [es:di + line_bytes + 2], ax
                mov     [es:di + line_bytes + 4], al
                mov     [es:di + 2 * line_bytes], ax
                mov     [es:di + 2 * line_bytes + 2], ax
                mov     [es:di + 2 * line_bytes + 4], al
                add     di, 5
                loop    .cell
                add     di, 2 * line_bytes
                dec     dx
                jnz     .row

                xor     ah, ah          ; wait for a key
                int     0x16
                mov     ax, 0x0003      ; the text mode again
                int     0x10
                mov     ax, 0x4C00
                int     0x21

; The colour of each terrain, by terrain code, from the standard palette.
colours:        db      0x08            ; 0 mountains: dark grey
                db      0x0E            ; 1 citadel: yellow
                db      0x02            ; 2 forest: green
                db      0x0D            ; 3 henge: light magenta
                db      0x07            ; 4 tower: light grey
                db      0x06            ; 5 village: brown
                db      0x0A            ; 6 downs: light green
                db      0x0C            ; 7 keep: light red
                db      0x0B            ; 8 snow hall: light cyan
                db      0x01            ; 9 lake: blue
                db      0x0F            ; 10 frozen wastes: white
                db      0x05            ; 11 ruin: magenta
                db      0x03            ; 12 lith: cyan
                db      0x14            ; 13 cavern: a dark grey of the grey ramp
                db      0x04            ; 14 army: red
                db      0x74            ; 15 plains: a pale green
