# Checks the includes of one layer against cmake/layers.cmake:
#   cmake -DTHARN_LAYER=world -DTHARN_SOURCE_ROOT=/path/to/src [-DTHARN_STAMP=file] -P check_layers.cmake
# Every include that reaches a layer this one may not include, leaves the
# layers' root, or names a header that belongs to another layer alone, is
# printed as FILE:LINE with what it reached; then the run fails. With none,
# the stamp (when given) is touched, so that the build checks again only when
# a file of the layer, or the table, changes.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

if(NOT DEFINED THARN_LAYER OR NOT DEFINED THARN_SOURCE_ROOT)
  message(FATAL_ERROR "usage: cmake -DTHARN_LAYER=NAME -DTHARN_SOURCE_ROOT=DIR [-DTHARN_STAMP=FILE] -P check_layers.cmake")
endif()
get_filename_component(root "${THARN_SOURCE_ROOT}" ABSOLUTE)
tharn_layer_reach(${THARN_LAYER} reach)

# The headers that only one layer may see, each as a regular expression
# (a * in the table stands for any rest of the name), with the layer's name.
set(own_patterns "")
set(own_layers "")
foreach(row IN LISTS THARN_LAYERS)
  tharn_layer_row("${row}" row)
  foreach(header IN LISTS row_OWN_HEADERS)
    string(REPLACE "." "\\." pattern "${header}")
    string(REPLACE "*" ".*" pattern "${pattern}")
    list(APPEND own_patterns "^${pattern}$")
    list(APPEND own_layers ${row_LAYER})
  endforeach()
endforeach()
list(LENGTH own_patterns own_count)

# Where an include points, relative to the root: a quoted name is looked up
# beside the including file first, as the compiler does, then from the root.
function(resolve file quote name out)
  if(quote STREQUAL "\"")
    get_filename_component(folder "${root}/${file}" DIRECTORY)
    get_filename_component(beside "${folder}/${name}" ABSOLUTE)
    if(EXISTS "${beside}")
      file(RELATIVE_PATH relative "${root}" "${beside}")
      set(${out} "${relative}" PARENT_SCOPE)
      return()
    endif()
  endif()
  get_filename_component(from_root "${root}/${name}" ABSOLUTE)
  file(RELATIVE_PATH relative "${root}" "${from_root}")
  set(${out} "${relative}" PARENT_SCOPE)
endfunction()

tharn_layer_files(${root} ${THARN_LAYER} files)
set(faults "")
foreach(file IN LISTS files)
  file(READ "${root}/${file}" text)
  string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]*[<\"][^>\"\n]+[>\"]" includes "${text}")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^\n" "" include "${include}")
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" ignored "${include}")
    set(name "${CMAKE_MATCH_1}")
    string(REGEX MATCH "[<\"]" quote "${include}")
    # The line, for the message: the newlines before the include's first place.
    string(FIND "${text}" "${include}" place)
    string(SUBSTRING "${text}" 0 ${place} before)
    string(REGEX MATCHALL "\n" newlines "${before}")
    list(LENGTH newlines line)
    math(EXPR line "${line} + 1")

    set(fault "")
    resolve("${file}" "${quote}" "${name}" target)
    tharn_layer_of("${target}" owner)
    if(target MATCHES "^\\.\\./")
      if(quote STREQUAL "\"" OR name MATCHES "^\\.\\./")
        set(fault "reaches ${name} outside the layers (src/)")
      endif()
    elseif(owner AND NOT owner IN_LIST reach)
      set(fault "includes ${name} of the layer ${owner}, which ${THARN_LAYER} may not use")
    endif()
    if(NOT fault AND own_count GREATER 0)
      math(EXPR last "${own_count} - 1")
      foreach(index RANGE ${last})
        list(GET own_patterns ${index} pattern)
        list(GET own_layers ${index} only)
        if(name MATCHES "${pattern}" AND NOT only STREQUAL THARN_LAYER)
          set(fault "includes ${name}, which only the layer ${only} may see")
        endif()
      endforeach()
    endif()
    if(fault)
      list(APPEND faults "${root}/${file}:${line}: error: ${fault}")
    endif()
  endforeach()
endforeach()

# One line a fault, as compilers write theirs, so that editors can jump to it.
if(faults)
  list(JOIN faults "\n" lines)
  message(NOTICE "${lines}")
  list(JOIN reach ", " allowed)
  message(FATAL_ERROR "An include climbs out of the layer ${THARN_LAYER}, which may include only "
    "${allowed} (cmake/layers.cmake holds the arrows).")
endif()
if(DEFINED THARN_STAMP)
  # Ninja makes an output's folder before it runs the command; Make does not.
  get_filename_component(folder "${THARN_STAMP}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(TOUCH "${THARN_STAMP}")
endif()
