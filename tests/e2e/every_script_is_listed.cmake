# Fails, naming them, when a *_test.sh under tests/e2e/ is in none of the
# lists of scripts.cmake: a script nobody runs tests nothing.
#   cmake -P every_script_is_listed.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/scripts.cmake)
file(GLOB_RECURSE scripts RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/*_test.sh)
set(unlisted "")
foreach(script IN LISTS scripts)
  if(NOT script IN_LIST THARN_E2E_SCRIPTS AND NOT script IN_LIST THARN_E2E_WINE_SCRIPTS)
    list(APPEND unlisted tests/e2e/${script})
  endif()
endforeach()
if(unlisted)
  list(JOIN unlisted "\n  " names)
  message(FATAL_ERROR "Not listed in tests/e2e/scripts.cmake, so no test runs them:\n  ${names}")
endif()
list(LENGTH scripts count)
message(STATUS "All ${count} scripts are listed")
