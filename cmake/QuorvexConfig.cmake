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
#
# A class whose parent is a class of any call in the project depends on the
# parent's class file (and its target on the parent's target), so the
# classes of a hierarchy are written parent first, from a clean build on.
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

# The first <count> characters of a UTF-8 text.
function(_quorvex_first_characters text count out)
    string(HEX "${text}" bytes)
    string(REGEX MATCHALL ".." pairs "${bytes}")
    set(taken 0)
    set(characters 0)
    foreach(pair IN LISTS pairs)
        if(NOT pair MATCHES "^[89ab]")  # not a continuation byte of UTF-8
            if(characters EQUAL count)
                break()
            endif()
            math(EXPR characters "${characters} + 1")
        endif()
        math(EXPR taken "${taken} + 1")
    endforeach()
    string(SUBSTRING "${text}" 0 ${taken} text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The class file that a description gives: <class name>.asm, the name read
# from the description, which then makes CMake configure again when it
# changes. Gives the class name and the parent's name too, the parent's as
# the program reads it: cut to 31 characters, an empty name for none.
function(_quorvex_class_file description folder out_file out_class out_parent)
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
    set(parent "")
    string(JSON type ERROR_VARIABLE problem TYPE "${json}" parent)
    if(NOT problem AND type STREQUAL "STRING")
        string(JSON parent GET "${json}" parent)
        _quorvex_first_characters("${parent}" 31 parent)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${description}")
    set(${out_file} "${folder}/${class}.asm" PARENT_SCOPE)
    set(${out_class} "${class}" PARENT_SCOPE)
    set(${out_parent} "${parent}" PARENT_SCOPE)
endfunction()

# Remembers a class for the hierarchy, under a number of its own; gives the
# number. The links are made once every call is known.
function(_quorvex_remember_class target class parent class_file out_id)
    get_property(id GLOBAL PROPERTY _QUORVEX_CLASSES)
    list(LENGTH id id)
    set_property(GLOBAL APPEND PROPERTY _QUORVEX_CLASSES ${id})
    set_property(GLOBAL PROPERTY _QUORVEX_CLASS_${id} "${class}")
    set_property(GLOBAL PROPERTY _QUORVEX_PARENT_${id} "${parent}")
    set_property(GLOBAL PROPERTY _QUORVEX_FILE_${id} "${class_file}")
    set_property(GLOBAL PROPERTY _QUORVEX_TARGET_${id} "${target}")
    get_property(deferred GLOBAL PROPERTY _QUORVEX_LINKS_DEFERRED)
    if(NOT deferred)
        set_property(GLOBAL PROPERTY _QUORVEX_LINKS_DEFERRED ON)
        cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _quorvex_link_hierarchies)
    endif()
    set(${out_id} ${id} PARENT_SCOPE)
endfunction()

# The numbers of the classes of a name; the name is hashed, as a class name
# may hold what a variable's name cannot.
function(_quorvex_classes_named name out)
    string(MD5 key "${name}")
    set(${out} ${_quorvex_named_${key}} PARENT_SCOPE)
endfunction()

# Whether the parents above a class lead back to it: the program refuses such
# a loop, and a dependency along it would stop the whole build.
function(_quorvex_in_loop id out)
    get_property(class GLOBAL PROPERTY _QUORVEX_CLASS_${id})
    get_property(next GLOBAL PROPERTY _QUORVEX_PARENT_${id})
    set(seen "")
    set(${out} OFF PARENT_SCOPE)
    while(NOT next STREQUAL "")
        if(next STREQUAL class)
            set(${out} ON PARENT_SCOPE)
            return()
        endif()
        _quorvex_classes_named("${next}" above)
        if(above STREQUAL "")
            return()
        endif()
        list(GET above 0 above)
        if(above IN_LIST seen)
            return()
        endif()
        list(APPEND seen ${above})
        get_property(next GLOBAL PROPERTY _QUORVEX_PARENT_${above})
    endwhile()
endfunction()

# Whether target <from> already depends on <to>, through the dependencies
# that the hierarchies added.
function(_quorvex_target_reaches from to out)
    set(open ${from})
    set(seen "")
    while(NOT open STREQUAL "")
        list(POP_FRONT open next)
        if(next STREQUAL to)
            set(${out} ON PARENT_SCOPE)
            return()
        endif()
        if(NOT next IN_LIST seen)
            list(APPEND seen "${next}")
            get_property(after GLOBAL PROPERTY _QUORVEX_TARGET_DEPENDS_${next})
            list(APPEND open ${after})
        endif()
    endwhile()
    set(${out} OFF PARENT_SCOPE)
endfunction()

# Once every call is known: each class whose parent is a class of the
# project depends on the parent's class file, and its target on the
# parent's, unless that would close a loop of targets.
function(_quorvex_link_hierarchies)
    get_property(ids GLOBAL PROPERTY _QUORVEX_CLASSES)
    foreach(id IN LISTS ids)
        get_property(class GLOBAL PROPERTY _QUORVEX_CLASS_${id})
        string(MD5 key "${class}")
        list(APPEND _quorvex_named_${key} ${id})
    endforeach()
    foreach(id IN LISTS ids)
        get_property(parent GLOBAL PROPERTY _QUORVEX_PARENT_${id})
        if(parent STREQUAL "")
            continue()
        endif()
        _quorvex_classes_named("${parent}" parents)
        _quorvex_in_loop(${id} loop)
        if(parents STREQUAL "" OR loop)
            continue()
        endif()
        get_property(target GLOBAL PROPERTY _QUORVEX_TARGET_${id})
        foreach(above IN LISTS parents)
            get_property(parent_file GLOBAL PROPERTY _QUORVEX_FILE_${above})
            get_property(parent_target GLOBAL PROPERTY _QUORVEX_TARGET_${above})
            set_property(TARGET ${target} APPEND PROPERTY QUORVEX_PARENT_FILES_${id} "${parent_file}")
            if(parent_target STREQUAL target)
                continue()
            endif()
            _quorvex_target_reaches("${parent_target}" "${target}" reaches)
            if(NOT reaches)
                add_dependencies(${target} ${parent_target})
                set_property(GLOBAL APPEND PROPERTY _QUORVEX_TARGET_DEPENDS_${target} ${parent_target})
            endif()
        endforeach()
    endforeach()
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
        _quorvex_class_file("${description}" "${folder}" class_file class parent)
        _quorvex_remember_class(${target} "${class}" "${parent}" "${class_file}" id)
        get_filename_component(name "${class_file}" NAME)
        set(depfile "${CMAKE_CURRENT_BINARY_DIR}/quorvex_deps/${target}/${name}.d")
        add_custom_command(OUTPUT "${class_file}"
            COMMAND Quorvex::quorvex "${description}" -o "${folder}" --depfile "${depfile}" ${options}
            DEPENDS "${description}" Quorvex::quorvex "$<TARGET_PROPERTY:${target},QUORVEX_PARENT_FILES_${id}>"
            DEPFILE "${depfile}"
            COMMENT "Writing the class file ${name}"
            VERBATIM)
        list(APPEND class_files "${class_file}")
    endforeach()
    set_source_files_properties(${class_files} PROPERTIES GENERATED ON HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${class_files})
endfunction()
