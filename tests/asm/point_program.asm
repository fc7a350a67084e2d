; Runs the worked example's Point and a class that inherits from it, Sprite
; with a WORD and a BYTE variable, through the stand-in object macros. Exits
; with 0 when every step did what it should, or with the number of the
; first step that did not.
.386
.model flat, stdcall
option casemap:none

include object_macros.inc
include Point.asm
include Sprite.asm
ExpectClasses 2

include expect_steps.inc

.data
pPoint dd 0
pSprite dd 0

.code
; The entry point that the linker is given: _start, without a size suffix.
PUBLIC start
start:
    NewObject Point, pPoint
    mov eax, pPoint
    test eax, eax
    jnz @F
    invoke ExitProcess, 1
@@:
    ; The initial value, copied from the initialisation data.
    CallMethod pPoint, Point, getX
    Expect 0, 2
    CallMethod pPoint, Point, setX, 5
    CallMethod pPoint, Point, getX
    Expect 5, 3
    CallMethod pPoint, Point, Move, 3, 4
    CallMethod pPoint, Point, getX
    Expect 8, 4

    NewObject Sprite, pSprite
    CallMethod pSprite, Sprite, getSpan
    Expect 640, 5
    CallMethod pSprite, Sprite, getMode
    Expect 7, 6
    ; A WORD comes back zero-extended and leaves the BYTE behind it alone.
    CallMethod pSprite, Sprite, setSpan, 0FFFFh
    CallMethod pSprite, Sprite, getSpan
    Expect 0FFFFh, 7
    CallMethod pSprite, Sprite, getMode
    Expect 7, 8
    CallMethod pSprite, Sprite, setMode, 0FEh
    CallMethod pSprite, Sprite, getMode
    Expect 0FEh, 9
    CallMethod pSprite, Sprite, getSpan
    Expect 0FFFFh, 10
    ; The parent's part: Point's methods and its X, apart from pPoint's.
    CallMethod pSprite, Sprite, setX, 9
    CallMethod pSprite, Sprite, getX
    Expect 9, 11
    CallMethod pPoint, Point, getX
    Expect 8, 12
    ; Each object's first slot holds its own class's destructor.
    mov edx, pPoint
    mov eax, [edx]
    Expect <OFFSET Poin_destructor_Funct>, 13
    mov edx, pSprite
    mov eax, [edx]
    Expect <OFFSET Spri_destructor_Funct>, 14

    DestroyObject pSprite
    test eax, eax
    jnz @F
    invoke ExitProcess, 15
@@:
    DestroyObject pPoint
    test eax, eax
    jnz @F
    invoke ExitProcess, 16
@@:
    invoke ExitProcess, 0

end
