# Writes a text file for Windows: CR LF line breaks, and with BOM set a
# UTF-8 byte-order mark, so that Notepad on every Windows reads it right.
#   cmake -DIN=file -DOUT=file [-DBOM=ON] -P windows-text.cmake
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(BOM)
    string(ASCII 239 187 191 mark)
    string(PREPEND text "${mark}")
endif()
file(WRITE "${OUT}" "${text}")
