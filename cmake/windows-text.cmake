# Writes a text file for Windows: CR LF line breaks, and with BOM set a
# UTF-8 byte-order mark, so that Notepad on every Windows reads it right.
# With LINKS set, a relative link to a Markdown file leads to its .txt.
#   cmake -DIN=file -DOUT=file [-DBOM=ON] [-DLINKS=ON] -P windows-text.cmake
file(READ "${IN}" text)
if(LINKS)
    string(REGEX REPLACE "\\]\\(([^):\n]*)\\.md([)#])" "](\\1.txt\\2" text "${text}")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(BOM)
    string(ASCII 239 187 191 mark)
    string(PREPEND text "${mark}")
endif()
file(WRITE "${OUT}" "${text}")
