; Runs the example pair Shape and Circle and Ring, a child of Circle that
; overrides Area only, through the stand-in object macros. Each procedure of
; Area and Draw returns its own number: every call through every slot must
; reach the nearest definition in the object's chain. Exits with 0, or with
; the number of the first step that did not.
.386
.model flat, stdcall
option casemap:none

include object_macros.inc
include Shape.asm
include Circle.asm
include Ring.asm
ExpectClasses 3

include expect_steps.inc

.data
pShape dd 0
pCircle dd 0
pRing dd 0

.code
PUBLIC start
start:
    NewObject Shape, pShape
    NewObject Circle, pCircle
    NewObject Ring, pRing
    CallMethod pShape, Shape, Area
    Expect 11, 1
    CallMethod pShape, Shape, Draw, 0
    Expect 12, 2
    CallMethod pCircle, Circle, Area
    Expect 21, 3
    CallMethod pCircle, Circle, Draw, 0
    Expect 22, 4
    ; Ring overrides Area; its Draw is Circle's override, which Ring's
    ; constructor stores, as the initialisation data holds Shape's.
    CallMethod pRing, Ring, Area
    Expect 31, 5
    CallMethod pRing, Ring, Draw, 0
    Expect 22, 6
    ; The slots that nobody overrides: the root's accessor, Circle's own.
    CallMethod pRing, Ring, getId
    Expect 0, 7
    CallMethod pRing, Ring, getRadius
    Expect 1, 8
    CallMethod pShape, Shape, Area
    Expect 11, 9
    mov edx, pRing
    mov eax, [edx]
    Expect <OFFSET Ring_destructor_Funct>, 10
    DestroyObject pRing
    DestroyObject pCircle
    DestroyObject pShape
    invoke ExitProcess, 0

end
