# Runs quorvex once in an empty output folder and checks what it did.
#   QUORVEX        the program
#   EMULATOR       what runs it, separated by "|"; empty: it runs itself
#   WORK           a scratch folder; the output folder is WORK/out, also the working folder
#   OUT_FOLDER     another name for the output folder than "out"
#   ARGS           the arguments, separated by "|"; OUT stands for the output folder
#   EXIT           the exit status expected
#   STDOUT_FIXTURE a file that standard output must equal byte for byte
#   STDOUT_MATCH   a regular expression that standard output must match
#   STDOUT_TO      send standard output there instead of capturing it
#   STDIN_FROM     a file to give as standard input
#   STDERR_MATCH   a regular expression that standard error must match; unset: it must be empty
#   PRESEED        a file name put into the output folder before the run
#   SEED           "name=file" pairs, separated by "|": copies put into the
#                  output folder before the run
#   PRESEED_FROM   a file whose bytes PRESEED gets, with a modification time of 2001
#   FOLDER         a folder made in the output folder before the run, which
#                  must still be there, empty, afterwards
#   KEEPS_TIME     set: the preseeded file's modification time must stay
#   WRITES         "name=fixture" pairs, separated by "|": the only files the
#                  output folder may hold afterwards (a name may lead into
#                  folders: "sub/Point.asm"; "name=" only asks that it be
#                  there); unset: it must be empty
cmake_minimum_required(VERSION 3.25)

if(NOT OUT_FOLDER)
    set(OUT_FOLDER out)
endif()
set(out "${WORK}/${OUT_FOLDER}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${out}")
if(PRESEED_FROM)
    file(COPY_FILE "${PRESEED_FROM}" "${out}/${PRESEED}")
    execute_process(COMMAND touch -d "2001-09-25 12:00:00" "${out}/${PRESEED}" COMMAND_ERROR_IS_FATAL ANY)
elseif(PRESEED)
    file(WRITE "${out}/${PRESEED}" "an older file that is to be replaced\n")
endif()

if(FOLDER)
    file(MAKE_DIRECTORY "${out}/${FOLDER}")
endif()

string(REPLACE "|" ";" seeds "${SEED}")
foreach(pair IN LISTS seeds)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 source)
    file(COPY_FILE "${source}" "${out}/${name}")
endforeach()

string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" args "${ARGS}")
list(TRANSFORM args REPLACE "^OUT" "${out}")
if(NOT STDOUT_TO)
    set(STDOUT_TO "${WORK}/stdout")
endif()
set(stdin "")
if(STDIN_FROM)
    set(stdin INPUT_FILE "${STDIN_FROM}")
endif()
execute_process(COMMAND ${emulator} "${QUORVEX}" ${args}
    WORKING_DIRECTORY "${out}"
    ${stdin}
    RESULT_VARIABLE status
    OUTPUT_FILE "${STDOUT_TO}"
    ERROR_VARIABLE stderr)

set(failures "")
if(NOT status STREQUAL EXIT)
    list(APPEND failures "exit status ${status}, expected ${EXIT}")
endif()
if(DEFINED STDERR_MATCH)
    if(NOT stderr MATCHES "${STDERR_MATCH}")
        list(APPEND failures "standard error does not match \"${STDERR_MATCH}\"")
    endif()
elseif(NOT stderr STREQUAL "")
    list(APPEND failures "standard error is not empty")
endif()
if(STDOUT_FIXTURE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${STDOUT_TO}" "${STDOUT_FIXTURE}"
        RESULT_VARIABLE different)
    if(different)
        list(APPEND failures "standard output differs from ${STDOUT_FIXTURE}")
    endif()
endif()
if(DEFINED STDOUT_MATCH)
    file(READ "${STDOUT_TO}" stdout)
    if(NOT stdout MATCHES "${STDOUT_MATCH}")
        list(APPEND failures "standard output \"${stdout}\" does not match \"${STDOUT_MATCH}\"")
    endif()
endif()

if(KEEPS_TIME)
    file(TIMESTAMP "${out}/${PRESEED}" time "%Y-%m-%d %H:%M:%S")
    if(NOT time STREQUAL "2001-09-25 12:00:00")
        list(APPEND failures "${PRESEED} was rewritten: modified ${time}")
    endif()
endif()

string(REPLACE "|" ";" writes "${WRITES}")
set(expected "")
if(FOLDER)
    list(APPEND expected "${FOLDER}")
    file(GLOB inside "${out}/${FOLDER}/*")
    if(inside OR NOT IS_DIRECTORY "${out}/${FOLDER}")
        list(APPEND failures "the folder ${FOLDER} was changed")
    endif()
endif()
foreach(pair IN LISTS writes)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 fixture)
    string(REGEX REPLACE "/.*" "" top "${name}")
    list(APPEND expected "${top}")
    if(fixture STREQUAL "")
        if(NOT EXISTS "${out}/${name}")
            list(APPEND failures "${name} was not written")
        endif()
        continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${out}/${name}" "${fixture}"
        RESULT_VARIABLE different)
    if(different)
        list(APPEND failures "${name} differs from ${fixture}")
    endif()
endforeach()
file(GLOB found LIST_DIRECTORIES true RELATIVE "${out}" "${out}/*")
list(SORT found)
list(REMOVE_DUPLICATES expected)
list(SORT expected)
if(NOT found STREQUAL expected)
    list(APPEND failures "the output folder holds \"${found}\", expected \"${expected}\"")
endif()

if(failures)
    list(JOIN failures "\n  " report)
    message(FATAL_ERROR "quorvex ${args}\n  ${report}\nstandard error:\n${stderr}")
endif()
