# The header-only libraries the command-line generator uses, for a
# cross-build: Debian installs them for the build machine, into /usr/include.
# Putting /usr/include itself on the target's include path would hide the
# target's own C library headers, so each library's folder is linked into a
# folder of its own and only that one is used.
function(host_header_library target folder)
    if(TARGET ${target})
        return()
    endif()
    if(NOT EXISTS /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} is missing: install its Debian package")
    endif()
    set(root ${CMAKE_BINARY_DIR}/host-headers/${folder})
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${folder})
        file(CREATE_LINK /usr/include/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} SYSTEM INTERFACE ${root})
endfunction()
