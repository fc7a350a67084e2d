# What `cmake --install` puts where, and the packages `package` makes: a
# zip of both programs for Windows, a Debian package of the command-line
# generator elsewhere.
set(CPACK_PACKAGE_NAME Quorvex)
set(CPACK_PACKAGE_VENDOR "The Quorvex team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Writes MASM class skeletons for the OBJECTS.INC object macros")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

# find_package(Quorvex) finds the program beside its package files.
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/QuorvexConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
set(package_files ${PROJECT_SOURCE_DIR}/cmake/QuorvexConfig.cmake ${CMAKE_BINARY_DIR}/QuorvexConfigVersion.cmake)
# The guides beside the README, in docs/ as the README's links name them.
set(guides window command-line build-systems)

if(WIN32)
    # Quorvex.exe at the top and quorvex.exe in bin: Windows does not tell
    # the two names apart, so they cannot share a folder.
    install(TARGETS Quorvex RUNTIME DESTINATION .)
    install(TARGETS quorvex RUNTIME DESTINATION bin)
    # The README and the guides as .txt files, their links to each other too.
    set(texts ${CMAKE_BINARY_DIR}/windows-texts)
    set(markdown README)
    set(guide_texts "")
    foreach(guide IN LISTS guides)
        list(APPEND markdown docs/${guide})
        list(APPEND guide_texts ${texts}/docs/${guide}.txt)
    endforeach()
    set(text_files ${texts}/README.txt ${guide_texts})
    set(commands "")
    set(sources "")
    foreach(name IN LISTS markdown)
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/${name}.md -DOUT=${texts}/${name}.txt
            -DBOM=ON -DLINKS=ON -P ${PROJECT_SOURCE_DIR}/cmake/windows-text.cmake)
        list(APPEND sources ${PROJECT_SOURCE_DIR}/${name}.md)
    endforeach()
    add_custom_command(OUTPUT ${text_files} ${texts}/LICENSE.txt
        ${commands}
        COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/LICENSE -DOUT=${texts}/LICENSE.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/windows-text.cmake
        DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/windows-text.cmake)
    add_custom_target(windows_texts ALL DEPENDS ${text_files} ${texts}/LICENSE.txt)
    install(FILES ${texts}/README.txt ${texts}/LICENSE.txt DESTINATION .)
    install(FILES ${guide_texts} DESTINATION docs)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images/ DESTINATION docs/images)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples)
    install(FILES ${PROJECT_SOURCE_DIR}/schema/quorvex-class.schema.json DESTINATION schema)
    install(FILES ${package_files} DESTINATION cmake)

    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME Quorvex-${PROJECT_VERSION}-win32)
else()
    include(GNUInstallDirs)
    set(docs ${CMAKE_INSTALL_DATADIR}/doc/quorvex)
    install(TARGETS quorvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES README.md DESTINATION ${docs})
    list(TRANSFORM guides PREPEND ${PROJECT_SOURCE_DIR}/docs/ OUTPUT_VARIABLE guide_files)
    list(TRANSFORM guide_files APPEND .md)
    install(FILES ${guide_files} DESTINATION ${docs}/docs)
    # The pictures the README and the guides show.
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images/ DESTINATION ${docs}/docs/images)
    install(FILES LICENSE DESTINATION ${docs} RENAME copyright)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${docs}/examples)
    # Beside the examples, which name it as ../schema/.
    install(FILES ${PROJECT_SOURCE_DIR}/schema/quorvex-class.schema.json DESTINATION ${docs}/schema)
    install(FILES ${package_files} DESTINATION lib/cmake/Quorvex)

    # The man page, made from --help and --version.
    find_program(HELP2MAN help2man REQUIRED)
    set(man ${CMAKE_BINARY_DIR}/man)
    add_custom_command(OUTPUT ${man}/quorvex.1.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${man}
        COMMAND ${HELP2MAN} --no-info --section 1
            --name "write a MASM class skeleton from a JSON class description"
            --include ${PROJECT_SOURCE_DIR}/cmake/quorvex.h2m --output ${man}/quorvex.1 $<TARGET_FILE:quorvex>
        COMMAND gzip -9nf ${man}/quorvex.1
        DEPENDS quorvex ${PROJECT_SOURCE_DIR}/cmake/quorvex.h2m)
    add_custom_target(man_page ALL DEPENDS ${man}/quorvex.1.gz)
    install(FILES ${man}/quorvex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_PACKAGE_NAME quorvex)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_SECTION devel)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quorvex team")
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "quorvex reads a JSON description of one class and writes the skeleton of
its .asm file for 32-bit MASM programs that use the OBJECTS.INC object
macros: the include guard, documentation blocks, method-pointer types, the
CLASS structure, its initialisation data and skeleton code. MIT License.")
endif()

include(CPack)
