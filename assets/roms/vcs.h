/* Symbolic names for the hardware register addresses that sample sources include. */
; The few TIA registers our sample programs touch.
VSYNC   = $00
VBLANK  = $01
WSYNC   = $02
COLUP0  = $06
COLUBK  = $09
GRP0    = $1B
RESP0   = $10
HMP0    = $20
HMOVE   = $2A
HMCLR   = $2B
SWCHA   = $0280
