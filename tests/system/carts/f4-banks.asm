; Atari's 32K scheme (F4): eight 4K banks alike but for the colour they fill the screen with.
; Every bank starts by reading $1FF9, which selects bank 5, and goes on there; a z26 that takes
; the cartridge for another scheme shows another bank's colour. Bank 5 alone is a 4K cartridge
; of the same picture.
        processor 6502
        include "vcs.h"

        seg code
BANK    SET 0
        REPEAT 8
        SUBROUTINE
        org BANK * $1000
        rorg $F000
.start  sei
        cld
        ldx #$FF
        txs
        lda $FFF9               ; bank 5
.frame  lda #2
        sta VBLANK
        sta VSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC
        lda #0
        sta VSYNC
        ldx #37
.top    sta WSYNC
        dex
        bne .top
        lda #0
        sta VBLANK
        lda #(BANK * $20 + $08)
        sta COLUBK
        ldx #192
.lines  sta WSYNC
        dex
        bne .lines
        lda #2
        sta VBLANK
        ldx #30
.bottom sta WSYNC
        dex
        bne .bottom
        jmp .frame
        org BANK * $1000 + $FFC
        rorg $FFFC
        .word $F000
        .word $F000
BANK    SET BANK + 1
        REPEND
