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
#
# With UPDATE, the build folder remembers the class that each description
# had. When CMake configures and a description's class has a new name, the
# class file of the old name becomes the new one's, hand edits and all, as
# quorvex --update --rename-class does (with the children in the same folder
# that name the new parent), before anything is generated: the old file is
# gone before the build files stop naming it, so "ninja -t cleandead" finds
# nothing of it to remove. A rename that is refused (the new name's class
# file exists already) stops CMake, and the old file stays in the build
# until a later configuring makes the rename.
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

# Remembers a class for the hierarchy and the renames, under a number of its
# own; gives the number. Both are done once every call is known.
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
        cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _quorvex_rename_classes)
    endif()
    set(${out_id} ${id} PARENT_SCOPE)
endfunction()

# What a class of a call with UPDATE needs for a rename: its description,
# the folder of its class file, and the call's -I options.
function(_quorvex_remember_update id description folder includes)
    set_property(GLOBAL APPEND PROPERTY _QUORVEX_UPDATED ${id})
    set_property(GLOBAL PROPERTY _QUORVEX_DESCRIPTION_${id} "${description}")
    set_property(GLOBAL PROPERTY _QUORVEX_FOLDER_${id} "${folder}")
    set_property(GLOBAL PROPERTY _QUORVEX_INCLUDES_${id} "${includes}")
    set_property(GLOBAL PROPERTY _QUORVEX_PROGRAM "${QUORVEX_EXECUTABLE}")
endfunction()

# The file in the build folder that holds the class a description had when
# its class file was last in place, for a description and an output folder.
function(_quorvex_memory_file description folder out)
    string(MD5 key "${folder}|${description}")
    set(${out} "${CMAKE_BINARY_DIR}/quorvex_classes/${key}.txt" PARENT_SCOPE)
endfunction()

# The class that a memory file holds; empty when there is none.
function(_quorvex_remembered_name memory out)
    set(remembered "")
    if(EXISTS "${memory}")
        file(READ "${memory}" remembered)
    endif()
    set(${out} "${remembered}" PARENT_SCOPE)
endfunction()

# Written only when the class differs.
function(_quorvex_remember_name memory class)
    _quorvex_remembered_name("${memory}" remembered)
    if(NOT remembered STREQUAL class)
        file(WRITE "${memory}" "${class}")
    endif()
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

# The classes of calls with UPDATE whose remembered class file, of another
# name, is still there: each such class file becomes the new name's, in one
# run per folder, with the classes of the folder whose parent it is. A
# folder whose classes' parents are renamed in another folder comes after
# it. The name is remembered anew only once the old file is gone.
function(_quorvex_rename_classes)
    get_property(ids GLOBAL PROPERTY _QUORVEX_UPDATED)
    set(waiting "")
    foreach(id IN LISTS ids)
        get_property(class GLOBAL PROPERTY _QUORVEX_CLASS_${id})
        get_property(description GLOBAL PROPERTY _QUORVEX_DESCRIPTION_${id})
        get_property(folder GLOBAL PROPERTY _QUORVEX_FOLDER_${id})
        _quorvex_memory_file("${description}" "${folder}" memory)
        _quorvex_remembered_name("${memory}" remembered)
        if(remembered STREQUAL "" OR remembered STREQUAL class OR NOT EXISTS "${folder}/${remembered}.asm")
            _quorvex_remember_name("${memory}" "${class}")
            continue()
        endif()
        string(MD5 key "${folder}")
        list(APPEND _quorvex_renamed_${key} ${id})
        list(APPEND _quorvex_from_${key} "${remembered}")
        list(APPEND _quorvex_to_${key} "${class}")
        if(NOT key IN_LIST waiting)
            list(APPEND waiting ${key})
            set(_quorvex_folder_${key} "${folder}")
        endif()
    endforeach()
    while(waiting)
        _quorvex_next_folder("${waiting}" next)
        list(REMOVE_ITEM waiting ${next})
        _quorvex_rename_in_folder("${_quorvex_folder_${next}}" "${_quorvex_renamed_${next}}" "${_quorvex_from_${next}}")
    endwhile()
endfunction()

# The first of the waiting folders none of whose renamed classes has a
# parent that another waiting folder renames (the first of all when each
# has): the child's run reads the parent's class file of the new name.
# Reads the lists that _quorvex_rename_classes made.
function(_quorvex_next_folder waiting out)
    foreach(key IN LISTS waiting)
        set(ready ON)
        foreach(id IN LISTS _quorvex_renamed_${key})
            get_property(parent GLOBAL PROPERTY _QUORVEX_PARENT_${id})
            foreach(other IN LISTS waiting)
                if(NOT other STREQUAL key AND parent IN_LIST _quorvex_to_${other})
                    set(ready OFF)
                endif()
            endforeach()
        endforeach()
        if(ready)
            set(${out} ${key} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    list(GET waiting 0 first)
    set(${out} ${first} PARENT_SCOPE)
endfunction()

# The descriptions of a rename's run in <folder>: those of the renamed
# classes <ids>, and those of the classes of calls with UPDATE whose parent
# is one of <renamed_classes>; and the -I options of their calls.
function(_quorvex_run_of_renames folder ids renamed_classes out_descriptions out_includes)
    set(descriptions "")
    set(includes "")
    get_property(updated GLOBAL PROPERTY _QUORVEX_UPDATED)
    foreach(id IN LISTS updated)
        get_property(class GLOBAL PROPERTY _QUORVEX_CLASS_${id})
        get_property(parent GLOBAL PROPERTY _QUORVEX_PARENT_${id})
        get_property(in_folder GLOBAL PROPERTY _QUORVEX_FOLDER_${id})
        if(in_folder STREQUAL folder AND (id IN_LIST ids OR (parent IN_LIST renamed_classes AND NOT class IN_LIST renamed_classes)))
            get_property(description GLOBAL PROPERTY _QUORVEX_DESCRIPTION_${id})
            get_property(options GLOBAL PROPERTY _QUORVEX_INCLUDES_${id})
            list(APPEND descriptions "${description}")
            list(APPEND includes ${options})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES descriptions)
    set(${out_descriptions} "${descriptions}" PARENT_SCOPE)
    set(${out_includes} "${includes}" PARENT_SCOPE)
endfunction()

# One run of quorvex --update over the classes of <ids> in <folder>, each
# renamed from the name in <from> at its place, and the classes of the
# folder that name one of them as their parent. A failure stops CMake once
# every folder has had its run.
function(_quorvex_rename_in_folder folder ids from)
    set(renamed_classes "")
    set(arguments "")
    set(said "")
    set(separator "")
    foreach(id old IN ZIP_LISTS ids from)
        get_property(class GLOBAL PROPERTY _QUORVEX_CLASS_${id})
        list(APPEND renamed_classes "${class}")
        list(APPEND arguments --rename-class "${old}=${class}")
        string(APPEND said "${separator}${old}.asm to ${class}.asm")
        set(separator ", ")
    endforeach()
    _quorvex_run_of_renames("${folder}" "${ids}" "${renamed_classes}" descriptions includes)
    get_property(program GLOBAL PROPERTY _QUORVEX_PROGRAM)
    execute_process(COMMAND "${program}" ${descriptions} -o "${folder}" --update ${arguments} ${includes}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # Indented, the program's lines are shown as they are, not wrapped.
    string(STRIP "${output}" output)
    string(REPLACE "\n" "\n  " output "  ${output}")
    foreach(id old IN ZIP_LISTS ids from)
        get_property(class GLOBAL PROPERTY _QUORVEX_CLASS_${id})
        get_property(description GLOBAL PROPERTY _QUORVEX_DESCRIPTION_${id})
        _quorvex_memory_file("${description}" "${folder}" memory)
        if(status EQUAL 0 OR NOT EXISTS "${folder}/${old}.asm")
            _quorvex_remember_name("${memory}" "${class}")
        endif()
    endforeach()
    if(status EQUAL 0)
        message(STATUS "quorvex_add_classes: renamed ${said} in ${folder}:\n${output}")
        return()
    endif()
    message(SEND_ERROR "quorvex_add_classes: renaming ${said} in ${folder} failed (status ${status}):\n${output}\n"
        "A class file that was not renamed stays as it is, and in the build, until a later configuring renames it: "
        "remove the cause and configure again.")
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
    set(includes "")
    foreach(dir IN LISTS arg_INCLUDE_DIRECTORIES)
        get_filename_component(dir "${dir}" ABSOLUTE)
        list(APPEND includes -I "${dir}")
    endforeach()
    set(options ${includes})
    if(arg_UPDATE)
        list(PREPEND options --update)
    endif()
    set(class_files "")
    foreach(description IN LISTS arg_DESCRIPTIONS)
        get_filename_component(description "${description}" ABSOLUTE)
        _quorvex_class_file("${description}" "${folder}" class_file class parent)
        _quorvex_remember_class(${target} "${class}" "${parent}" "${class_file}" id)
        if(arg_UPDATE)
            _quorvex_remember_update(${id} "${description}" "${folder}" "${includes}")
        else()
            _quorvex_memory_file("${description}" "${folder}" memory)
            file(REMOVE "${memory}")
        endif()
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
