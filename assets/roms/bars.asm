; Colour bars: every scan line a shade further along the palette.
        processor 6502
        include "vcs.h"

        seg code
        org $F000
Reset:
        sei
        cld
        ldx #$FF
        txs
        lda #0
Clear:  sta $00,x
        dex
        bne Clear

Frame:
        lda #2
        sta VBLANK
        sta VSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC
        lda #0
        sta VSYNC

        ldx #37
Top:    sta WSYNC
        dex
        bne Top
        lda #0
        sta VBLANK

        ldx #192
Lines:  stx COLUBK
        sta WSYNC
        dex
        bne Lines

        lda #2
        sta VBLANK
        ldx #30
Bottom: sta WSYNC
        dex
        bne Bottom
        jmp Frame

        org $FFFC
        .word Reset
        .word Reset
