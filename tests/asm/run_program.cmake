# A generated class runs: quorvex.exe writes the worked example's Point.asm
# and Sprite.asm, the body of Move is filled in, point_program.asm is
# assembled with JWasm, linked with MinGW and run under Wine. Its exit
# status is 0, or the number of the step in point_program.asm that failed.
# Then the same for a hierarchy with overrides, hierarchy_program.asm, and
# for one with an abstract method, abstract_program.asm.
#   JWASM     the assembler
#   MACROS    this folder: the stand-in macros, the program and sprite.json
#   QUORVEX   quorvex.exe
#   EMULATOR  what runs a Windows program, separated by "|"
#   LINKER    MinGW's compiler driver
#   EXAMPLES  the examples folder
#   WORK      a scratch folder, made anew
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run what)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status
        OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what}: ${status}\n${output}")
    endif()
endfunction()

run("quorvex.exe on point.json" ${emulator} "${QUORVEX}" "${EXAMPLES}/point.json" -o .)
run("quorvex.exe on sprite.json" ${emulator} "${QUORVEX}" "${MACROS}/sprite.json" -o .)

# Move adds its first parameter to X.
file(READ "${WORK}/Point.asm" point)
set(stub "   SetObject edi, Point\n\n   ReleaseObject edi\n   ret\nPoin_Move_Funct  ENDP\n")
set(body "   SetObject edi, Point\n\n   mov eax, A\n   add [edi].X, eax\n\n   ReleaseObject edi\n   ret\nPoin_Move_Funct  ENDP\n")
string(FIND "${point}" "${stub}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "Point.asm has no stub of Move to fill in:\n${point}")
endif()
string(REPLACE "${stub}" "${body}" point "${point}")
file(WRITE "${WORK}/Point.asm" "${point}")

# Assembles MACROS/<name>.asm, links it and runs it; its exit status names
# the step that failed (its Expect lines and exit codes).
function(run_program name)
    run("JWasm on ${name}" "${JWASM}" -q -coff -Zne -I "${MACROS}" -Fo${name}.obj "${MACROS}/${name}.asm")
    run("linking ${name}" "${LINKER}" -nostdlib -Wl,-e,_start -o ${name}.exe ${name}.obj -lkernel32)
    execute_process(COMMAND ${emulator} ${name}.exe WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${name}.asm failed at step ${status}")
    endif()
    message(STATUS "${name}.exe ran every step")
endfunction()

run_program(point_program)

# A hierarchy of three classes with overrides at two levels, written by one
# run that names the child first; each procedure of Area and Draw returns
# its own number.
run("quorvex.exe on ring.json, circle.json and shape.json" ${emulator} "${QUORVEX}" "${MACROS}/ring.json"
    "${EXAMPLES}/circle.json" "${EXAMPLES}/shape.json" -o .)
# Each body "Class:Prefix:Method:Number" gives its method's stub the line
# that returns its number.
function(fill_in_stubs)
    foreach(body IN LISTS ARGN)
        string(REPLACE ":" ";" body "${body}")
        list(GET body 0 class)
        list(GET body 1 prefix)
        list(GET body 2 method)
        list(GET body 3 number)
        file(READ "${WORK}/${class}.asm" text)
        string(REGEX MATCH "${prefix}${method}_Funct  PROC [^\n]*\n   SetObject edi, ${class}\n" stub "${text}")
        if(NOT stub)
            message(FATAL_ERROR "${class}.asm has no stub of ${method} to fill in:\n${text}")
        endif()
        string(REPLACE "${stub}" "${stub}   mov eax, ${number}\n" text "${text}")
        file(WRITE "${WORK}/${class}.asm" "${text}")
    endforeach()
endfunction()
fill_in_stubs("Shape:Shap_:Area:11" "Shape:Shap_:Draw:12" "Circle:Circ_:Area:21" "Circle:Circ_:Draw:22"
    "Ring:Ring_:Area:31")
run_program(hierarchy_program)

# Animal leaves Speak abstract, Dog overrides it; a call of Speak on an
# Animal stops the program at the break of Anim_Speak_Abstract.
run("quorvex.exe on animal.json" ${emulator} "${QUORVEX}" "${MACROS}/animal.json" -o .)
run("quorvex.exe on dog.json" ${emulator} "${QUORVEX}" "${MACROS}/dog.json" -o .)
fill_in_stubs("Animal:Anim_:Legs:41" "Dog:Dog:Speak:52")
run_program(abstract_program)
