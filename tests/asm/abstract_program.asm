; Runs Animal, abstract for its method Speak, and Dog, which overrides
; Speak, through the stand-in object macros. Legs and Dog's Speak return
; their own numbers; a call of Speak on an Animal must stop the program at
; the int 3 of Anim_Speak_Abstract and never return: the handler of the
; exception that it raises exits with 0 only for a breakpoint there. Exits
; with 0, or with the number of the first step that failed.
.386
.model flat, stdcall
option casemap:none

include object_macros.inc
include Animal.asm
include Dog.asm
ExpectClasses 2

include expect_steps.inc
SetUnhandledExceptionFilter PROTO :DWORD

EXCEPTION_BREAKPOINT equ 80000003h

.data
pAnimal dd 0
pDog dd 0

.code
; The pointers of the EXCEPTION_POINTERS: the record first, whose code is
; its first field and whose address is its fourth.
StoppedAtTheBreak PROC pointers:DWORD
    mov eax, pointers
    mov eax, [eax]
    cmp dword ptr [eax], EXCEPTION_BREAKPOINT
    je @F
    invoke ExitProcess, 20
@@:
    mov eax, [eax + 12]
    sub eax, OFFSET Anim_Speak_Abstract
    cmp eax, 16
    jb @F
    invoke ExitProcess, 21
@@:
    invoke ExitProcess, 0
StoppedAtTheBreak ENDP

PUBLIC start
start:
    invoke SetUnhandledExceptionFilter, OFFSET StoppedAtTheBreak
    NewObject Dog, pDog
    NewObject Animal, pAnimal
    CallMethod pDog, Dog, Speak, 0
    Expect 52, 1
    CallMethod pDog, Dog, Legs
    Expect 41, 2
    CallMethod pAnimal, Animal, Legs
    Expect 41, 3
    mov edx, pAnimal
    mov eax, [edx + 8]
    Expect <OFFSET Anim_Speak_Abstract>, 4
    CallMethod pAnimal, Animal, Speak, 0
    ; Never reached: the call stops at the break.
    invoke ExitProcess, 5

end
