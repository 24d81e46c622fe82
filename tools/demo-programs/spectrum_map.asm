; The demo snapshot's own program: it draws the whole 64 x 61 map of the world
; that the snapshot holds, 4 x 3 pixels a cell, each terrain a pattern of its
; own in black on white, and then waits in a HALT loop for ever.
;
; It reads the map where the game keeps it: block 1 starts at file offset
; 10121, its map region 2194 bytes later, at 12315; the 27-byte header puts
; file offset N at address 0x4000 + N - 27, so the map starts at 0x7000, one
; byte a cell, row by row from the top. The terrain is the low four bits.
;
; The program lies at 0x6000, in the memory between the screen and block 1
; that every save copies from the template unchanged. Its interrupts run
; through a vector table of its own (interrupt mode 2), so any 48K ROM will do.
;
; Build: pasmo --bin spectrum_map.asm spectrum_map.bin

map             equ     0x7000
map_rows        equ     61
map_columns     equ     64
screen          equ     0x4000
attributes      equ     0x5800
vector_table    equ     0x6100          ; 257 bytes, all 0x62: every vector is 0x6262
interrupt       equ     0x6262
stack_top       equ     0x6000          ; grows down, below the program

                org     0x6000

start:          di
                ld      sp, stack_top
                ; The interrupt routine: EI; RETI.
                ld      hl, interrupt
                ld      (hl), 0xFB
                inc     hl
                ld      (hl), 0xED
                inc     hl
                ld      (hl), 0x4D
                ld      hl, vector_table
                ld      de, vector_table + 1
                ld      bc, 256
                ld      (hl), interrupt / 256
                ldir
                ld      a, vector_table / 256
                ld      i, a
                im      2

                ld      a, 7            ; white border
                out     (0xFE), a
                ; Pixels blank, then black ink on white paper everywhere.
                ld      hl, screen
                ld      de, screen + 1
                ld      bc, 6143
                ld      (hl), 0
                ldir
                ld      hl, attributes
                ld      de, attributes + 1
                ld      bc, 767
                ld      (hl), 0x38
                ldir

                exx
                ld      h, patterns / 256
                exx
                ld      hl, map         ; the first cell of the row of cells drawn
                xor     a
                ld      (line), a
cell_row:       ld      b, 0            ; the pattern's row, 0..2
pattern_row:    push    hl
                ld      a, (line)
                call    line_address
                ld      c, map_columns / 2
two_cells:      ld      a, (hl)         ; the left cell: the high four pixels
                inc     hl
                call    pattern_of
                and     0xF0
                exx
                ld      c, a
                exx
                ld      a, (hl)         ; the right cell: the low four pixels
                inc     hl
                call    pattern_of
                and     0x0F
                exx
                or      c
                exx
                ld      (de), a
                inc     e
                dec     c
                jr      nz, two_cells
                pop     hl
                ld      a, (line)
                inc     a
                ld      (line), a
                inc     b
                ld      a, b
                cp      3
                jr      nz, pattern_row
                ld      de, map_columns
                add     hl, de
                ld      a, (line)
                cp      map_rows * 3
                jr      c, cell_row

wait:           ei
                halt
                jr      wait

; A = a cell byte, B = the pattern's row: A = that row of its terrain's
; pattern, the same four pixels in both halves. Keeps every register but A.
pattern_of:     and     0x0F
                add     a, a
                add     a, a
                or      b
                add     a, patterns & 0xFF
                exx
                ld      l, a
                ld      a, (hl)
                exx
                ret

; A = a pixel line, 0..191: DE = the address of its first byte. The screen
; keeps its lines in thirds of 64, each third eight rows of characters
; interleaved line by line. Keeps every register but A and DE.
line_address:   push    bc
                ld      b, a
                and     0x38
                rlca
                rlca
                ld      e, a            ; the character row within the third
                ld      a, b
                and     0x07
                or      screen / 256
                ld      c, a            ; the line within the character row
                ld      a, b
                and     0xC0
                rrca
                rrca
                rrca
                or      c               ; the third
                ld      d, a
                pop     bc
                ret

line:           db      0

; Four bytes a terrain, by terrain code, three rows of four pixels (the
; fourth byte unused); each row stands in both halves of its byte.
patterns:
                db      0x44, 0xAA, 0x00, 0  ; 0 mountains   .X.. X.X. ....
                db      0xEE, 0xEE, 0xEE, 0  ; 1 citadel     XXX. XXX. XXX.
                db      0xAA, 0x55, 0xAA, 0  ; 2 forest      X.X. .X.X X.X.
                db      0xAA, 0xAA, 0x00, 0  ; 3 henge       X.X. X.X. ....
                db      0xEE, 0x44, 0x44, 0  ; 4 tower       XXX. .X.. .X..
                db      0xCC, 0xCC, 0x00, 0  ; 5 village     XX.. XX.. ....
                db      0x00, 0x66, 0x00, 0  ; 6 downs       .... .XX. ....
                db      0xAA, 0xEE, 0xEE, 0  ; 7 keep        X.X. XXX. XXX.
                db      0xEE, 0xAA, 0x00, 0  ; 8 snow hall   XXX. X.X. ....
                db      0xFF, 0xFF, 0xFF, 0  ; 9 lake        XXXX XXXX XXXX
                db      0x88, 0x00, 0x22, 0  ; 10 frozen     X... .... ..X.
                db      0x88, 0x66, 0x00, 0  ; 11 ruin       X... .XX. ....
                db      0x44, 0x44, 0x44, 0  ; 12 lith       .X.. .X.. .X..
                db      0x66, 0x99, 0x00, 0  ; 13 cavern     .XX. X..X ....
                db      0xAA, 0x44, 0xAA, 0  ; 14 army       X.X. .X.. X.X.
                db      0x00, 0x00, 0x00, 0  ; 15 plains     .... .... ....

                end     start
