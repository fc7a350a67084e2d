# find_package(Quorvex) gives the command-line generator as the imported
# program Quorvex::quorvex, and quorvex_add_classes:
#
#   quorvex_add_classes(<target> DESCRIPTIONS <json>... [OUTPUT_DIRECTORY <dir>]
#                       [INCLUDE_DIRECTORIES <dir>...] [UPDATE])
#
# One custom command per description writes its class file (with UPDATE:
# keeping the file's hand edits) into OUTPUT_DIRECTORY (default: the current
# binary folder); the class files become sources of <target>, not assembled
# on their own (they are included). Each command writes a dependency file,
# so a build runs it again when its description changes or an ancestor's
# class file that it read does; an unchanged class file is left untouched,
# so nothing that includes it is rebuilt. INCLUDE_DIRECTORIES are the
# folders where the ancestors' class files are looked for (-I).
cmake_minimum_required(VERSION 3.20)

# The program beside this file: <prefix>/lib/cmake/Quorvex in a Debian or
# Unix installation, <prefix>/cmake in the Windows zip.
find_program(QUORVEX_EXECUTABLE NAMES quorvex
    PATHS "${CMAKE_CURRENT_LIST_DIR}/../../../bin" "${CMAKE_CURRENT_LIST_DIR}/../bin" NO_DEFAULT_PATH)
if(NOT QUORVEX_EXECUTABLE)
    set(Quorvex_FOUND FALSE)
    set(Quorvex_NOT_FOUND_MESSAGE "no quorvex program beside ${CMAKE_CURRENT_LIST_FILE}")
    return()
endif()
if(NOT TARGET Quorvex::quorvex)
    add_executable(Quorvex::quorvex IMPORTED)
    set_target_properties(Quorvex::quorvex PROPERTIES IMPORTED_LOCATION "${QUORVEX_EXECUTABLE}")
endif()

# The class file that a description gives: <class name>.asm, the name read
# from the description, which then makes CMake configure again when it changes.
function(_quorvex_class_file description folder out)
    file(READ "${description}" json)
    string(JSON class ERROR_VARIABLE problem GET "${json}" class)
    if(problem)
        message(FATAL_ERROR "quorvex_add_classes: ${description} gives no class name: ${problem}")
    endif()
    # A ";" would split the class file's path in two; a name that the
    # program cuts, to 127 characters, would name another file than the one
    # expected, and the command would run on every build.
    if(class MATCHES ";")
        message(FATAL_ERROR "quorvex_add_classes: ${description}: the class name \"${class}\" holds \";\", "
            "which CMake reads as the separator of a list; rename the class")
    endif()
    string(HEX "${class}" bytes)
    string(REGEX MATCHALL ".." characters "${bytes}")
    list(FILTER characters EXCLUDE REGEX "^[89ab]")  # the continuation bytes of UTF-8
    list(LENGTH characters length)
    if(length GREATER 127)
        message(FATAL_ERROR "quorvex_add_classes: ${description}: the class name is longer than 127 characters, "
            "the most that its class file's name takes; shorten it")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${description}")
    set(${out} "${folder}/${class}.asm" PARENT_SCOPE)
endfunction()

function(quorvex_add_classes target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "UPDATE" "OUTPUT_DIRECTORY" "DESCRIPTIONS;INCLUDE_DIRECTORIES")
    if(NOT arg_DESCRIPTIONS)
        message(FATAL_ERROR "quorvex_add_classes(${target}): no DESCRIPTIONS")
    endif()
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "quorvex_add_classes(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    set(folder "${CMAKE_CURRENT_BINARY_DIR}")
    if(arg_OUTPUT_DIRECTORY)
        get_filename_component(folder "${arg_OUTPUT_DIRECTORY}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    endif()
    set(options "")
    if(arg_UPDATE)
        list(APPEND options --update)
    endif()
    foreach(dir IN LISTS arg_INCLUDE_DIRECTORIES)
        get_filename_component(dir "${dir}" ABSOLUTE)
        list(APPEND options -I "${dir}")
    endforeach()
    set(class_files "")
    foreach(description IN LISTS arg_DESCRIPTIONS)
        get_filename_component(description "${description}" ABSOLUTE)
        _quorvex_class_file("${description}" "${folder}" class_file)
        get_filename_component(name "${class_file}" NAME)
        set(depfile "${CMAKE_CURRENT_BINARY_DIR}/quorvex_deps/${target}/${name}.d")
        add_custom_command(OUTPUT "${class_file}"
            COMMAND Quorvex::quorvex "${description}" -o "${folder}" --depfile "${depfile}" ${options}
            DEPENDS "${description}" Quorvex::quorvex
            DEPFILE "${depfile}"
            COMMENT "Writing the class file ${name}"
            VERBATIM)
        list(APPEND class_files "${class_file}")
    endforeach()
    set_source_files_properties(${class_files} PROPERTIES GENERATED ON HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${class_files})
endfunction()
