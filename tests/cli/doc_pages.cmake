# Runs "quorvex doc" over class files and a file that is not one, then
# checks the pages: valid HTML by tidy, every link resolving to a page and
# an id in it, and nothing of the hostile markup left as markup.
#   QUORVEX  the program
#   EMULATOR what runs it, "|"-separated; empty for a native build
#   TIDY     Debian's tidy
#   WORK     a scratch folder
#   FIXTURES the class file fixtures
#   EXAMPLES the example descriptions
cmake_minimum_required(VERSION 3.25)

set(out "${WORK}/reference")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} "${QUORVEX}" doc "${FIXTURES}/point_documented.asm" "${FIXTURES}/shape_hand_edited.asm"
        "${FIXTURES}/point_shape.asm" "${FIXTURES}/circle.asm" "${EXAMPLES}/point.json" -o "${out}"
    RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)

set(failures "")
macro(fail message)
    list(APPEND failures "${message}")
endmacro()

if(NOT status EQUAL 0)
    fail("exit status ${status}, expected 0")
endif()
if(NOT stdout MATCHES "reference[/\\]index\\.html\r?\n$")
    fail("standard output \"${stdout}\" does not name index.html")
endif()
if(NOT stderr MATCHES "point\\.json: warning: not a class file of quorvex \\([^)]+\\); skipped \\[not-class-file\\]\n")
    fail("no warning that point.json was skipped")
endif()
if(NOT stderr MATCHES "shape_hand_edited\\.asm:126: warning: the #DESCRIPTION text does not end with \"\\.\\.\"")
    fail("no warning naming the line of the unterminated block")
endif()

if(NOT stderr MATCHES "point_shape\\.asm: warning: the class Point is in [^\n]*fixtures[/\\\\]point_documented\\.asm too; each gets a page of its own")
    fail("no warning that two files hold the class Point")
endif()

file(GLOB pages RELATIVE "${out}" "${out}/*")
list(SORT pages)
set(expected Circle.html Point-2.html Point.html Shape.html index.html style.css)
if(NOT pages STREQUAL expected)
    fail("the folder holds \"${pages}\", expected \"${expected}\"")
endif()

foreach(page IN LISTS pages)
    if(NOT page MATCHES "\\.html$")
        continue()
    endif()
    file(READ "${out}/${page}" html)
    execute_process(COMMAND "${TIDY}" -q -e "${out}/${page}" RESULT_VARIABLE tidy_status
        OUTPUT_VARIABLE tidy_out ERROR_VARIABLE tidy_out)
    # tidy 5.6 counts the href of an SVG link as proprietary: that warning is
    # taken once for each box of the diagram, and nothing else.
    string(REGEX MATCHALL "\n<a href=\"[^\"]*\"><title>" svg_links "${html}")
    string(REGEX MATCHALL "line [0-9]+ column 1 - Warning: <a> proprietary attribute \"href\"\n" svg_warnings "${tidy_out}")
    string(REGEX REPLACE "line [0-9]+ column 1 - Warning: <a> proprietary attribute \"href\"\n" "" tidy_rest "${tidy_out}")
    list(LENGTH svg_links link_count)
    list(LENGTH svg_warnings warning_count)
    if(tidy_status GREATER 1 OR NOT tidy_rest STREQUAL "" OR NOT warning_count EQUAL link_count)
        fail("tidy on ${page} (status ${tidy_status}):\n${tidy_out}")
    endif()

    foreach(markup "<script" "<img" "<style" "javascript:alert(1)\"" "Multi-Line Description" "MultiLine")
        string(FIND "${html}" "${markup}" at)
        if(NOT at EQUAL -1)
            fail("${page} holds \"${markup}\"")
        endif()
    endforeach()

    string(REGEX MATCHALL "href=\"[^\"]*\"" links "${html}")
    foreach(link IN LISTS links)
        string(REGEX REPLACE "^href=\"([^\"]*)\"$" "\\1" target "${link}")
        if(target MATCHES "^https?://")
            continue()
        endif()
        string(FIND "${target}" "#" hash)
        if(hash EQUAL -1)
            set(file_part "${target}")
            set(fragment "")
        else()
            string(SUBSTRING "${target}" 0 ${hash} file_part)
            string(SUBSTRING "${target}" ${hash} -1 fragment)
        endif()
        if(file_part STREQUAL "")
            set(file_part "${page}")
        endif()
        if(NOT EXISTS "${out}/${file_part}")
            fail("${page}: the link ${target} leads to no file")
            continue()
        endif()
        if(fragment)
            string(SUBSTRING "${fragment}" 1 -1 id)
            file(READ "${out}/${file_part}" linked)
            string(FIND "${linked}" "id=\"${id}\"" at)
            if(at EQUAL -1)
                fail("${page}: the link ${target} leads to no id in ${file_part}")
            endif()
        endif()
    endforeach()
endforeach()

# The parent is linked, and the allowed link survives.
file(READ "${out}/Point-2.html" point)
if(NOT point MATCHES "<a href=\"Shape\\.html\"><code>Shape</code></a>")
    fail("Point-2.html does not link its parent Shape")
endif()
file(READ "${out}/Shape.html" shape)
if(NOT shape MATCHES "<a href=\"http://example\\.org/shapes\">the shapes site</a>")
    fail("Shape.html lost its http link")
endif()

if(failures)
    list(JOIN failures "\n  " report)
    message(FATAL_ERROR "quorvex doc\n  ${report}\nstandard error:\n${stderr}")
endif()
