# cmake -DIN=... -DOUT=... -P windows_text.cmake: a copy of the text file IN
# with Windows' line ends (CRLF), for the zip, whose readers open it in
# Notepad and the like.
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
