; Rainbow: colour bars that roll down the screen, with a square that follows the joystick
; up and down.
        processor 6502
        include "vcs.h"

Shift   = $80          ; frame counter, rolls the colours
SpriteY = $81          ; first line of the square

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
        lda #90
        sta SpriteY
        sta WSYNC
        ldx #8
Wait:   dex
        bne Wait
        sta RESP0              ; the square stands a little left of the middle

Frame:
        lda #2
        sta VBLANK
        sta VSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC
        lda #0
        sta VSYNC

        inc Shift
        lda SWCHA              ; joystick 0 up / down
        and #$10
        bne NotUp
        dec SpriteY
NotUp:  lda SWCHA
        and #$20
        bne NotDown
        inc SpriteY
NotDown:
        lda #$0E
        sta COLUP0

        ldx #36
Top:    sta WSYNC
        dex
        bne Top
        lda #0
        sta VBLANK
        sta WSYNC

        ldy #192
Lines:  tya
        clc
        adc Shift
        sta COLUBK
        tya
        sec
        sbc SpriteY
        cmp #16                ; inside the square's 16 lines?
        lda #0
        bcs Blank
        lda #$FF
Blank:  sta GRP0
        sta WSYNC
        dey
        bne Lines

        lda #0
        sta GRP0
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
