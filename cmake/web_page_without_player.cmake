# The page of a site built without its player: the Play button hidden, and
# in its place the line that says so, which the page holds hidden. Run as
#   cmake -DPAGE=index.html -DOUTPUT=site/index.html -P web_page_without_player.cmake
file(READ "${PAGE}" page)
string(REGEX MATCH "<button[^>]* id=\"play\"[^>]*>" button "${page}")
string(REGEX MATCH "<[a-z]+ id=\"no-player\"[^>]* hidden>" line "${page}")
if(NOT button OR NOT line)
  message(FATAL_ERROR "${PAGE} has no Play button (id=\"play\") and hidden line (id=\"no-player\") to swap")
endif()
string(REGEX REPLACE ">$" " hidden>" hidden_button "${button}")
string(REGEX REPLACE " hidden>$" ">" shown_line "${line}")
string(REPLACE "${button}" "${hidden_button}" page "${page}")
string(REPLACE "${line}" "${shown_line}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
