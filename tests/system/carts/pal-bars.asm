; PAL colour bars: the shipped Bars on 312 lines a frame, as a PAL game draws them.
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

        ldx #45
Top:    sta WSYNC
        dex
        bne Top
        lda #0
        sta VBLANK

        ldx #228
Lines:  stx COLUBK
        sta WSYNC
        dex
        bne Lines

        lda #2
        sta VBLANK
        ldx #36
Bottom: sta WSYNC
        dex
        bne Bottom
        jmp Frame

        org $FFFC
        .word Reset
        .word Reset
