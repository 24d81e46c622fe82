# The layers of src/ and the arrows between them, in one table. Each row is a
# layer: its name, its library, its folder under src/, and the layers it may
# include directly. What those may include, it may include too; an include
# into its own layer is always allowed. Nothing may include a layer above it,
# so the table has no circle. The headers of the world outside that only one
# layer may see (SDL, the browser's, the JSON, XML and zlib libraries of
# Tiled's maps) are named at the end of its row.
#
# The libraries link what their rows name (tharn_link_layer), and the build
# checks every include of every layer against the same rows
# (cmake/check_layers.cmake), so a climbing include fails the default target
# with the file named. app/, tools/, tests/, fuzz/ and bench/ sit on top of
# all of them and are not checked.
#
#  layer          | library         | folder         | may include                                          | only here
set(THARN_LAYERS
  "platform       | tharn_platform  | platform       |                                                      |"
  "text           | tharn_text      | text           | platform                                             |"
  "machine        | tharn_machine   | machine        | text                                                 |"
  "hosts/headless | tharn_headless  | hosts/headless | machine                                              |"
  "hosts/sdl      | tharnwold_sdl   | hosts/sdl      | machine                                              | SDL.h"
  "hosts/web      | tharnwold_web   | hosts/web      | machine                                              | emscripten.h"
  "world          | tharn_world     | world          |                                                      |"
  "formats        | tharn_formats   | world/formats  | world text                                           | nlohmann/json.hpp pugixml.hpp zlib.h"
  "session        | tharn_session   | session        | formats                                              |"
  "images         | tharn_images    | images         | machine                                              |"
  "drawing        | tharn_drawing   | drawing        | machine world                                        |"
  "emulators      | tharn_emulators | emulators      | formats                                              |"
  "editor         | tharn_editor    | editor         | session drawing                                      |"
  "wording        | tharn_wording   | wording        | editor                                               |"
  "shell          | tharn_shell     | shell          | editor images wording emulators                      |"
  "cli            | tharn_cli       | cli            | editor images wording emulators hosts/headless       |"
)

# Splits row ROW of the table into LAYER, LIBRARY, FOLDER, USES (a list) and
# OWN_HEADERS (a list), set in the caller's scope under PREFIX_.
function(tharn_layer_row row prefix)
  if(NOT row MATCHES "^([^|]*)\\|([^|]*)\\|([^|]*)\\|([^|]*)\\|([^|]*)$")
    message(FATAL_ERROR "cmake/layers.cmake: a row needs five fields: ${row}")
  endif()
  set(field_LAYER "${CMAKE_MATCH_1}")
  set(field_LIBRARY "${CMAKE_MATCH_2}")
  set(field_FOLDER "${CMAKE_MATCH_3}")
  set(field_USES "${CMAKE_MATCH_4}")
  set(field_OWN_HEADERS "${CMAKE_MATCH_5}")
  foreach(name LAYER LIBRARY FOLDER USES OWN_HEADERS)
    string(STRIP "${field_${name}}" field)
    string(REGEX REPLACE "[ \t]+" ";" field "${field}")
    set(${prefix}_${name} "${field}" PARENT_SCOPE)
  endforeach()
endfunction()

# Finds the row of LAYER; fails the run on a name the table does not hold.
function(tharn_find_layer layer prefix)
  foreach(row IN LISTS THARN_LAYERS)
    tharn_layer_row("${row}" found)
    if(found_LAYER STREQUAL layer)
      foreach(name LAYER LIBRARY FOLDER USES OWN_HEADERS)
        set(${prefix}_${name} "${found_${name}}" PARENT_SCOPE)
      endforeach()
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "No layer \"${layer}\" in cmake/layers.cmake")
endfunction()

# The layers LAYER may include: itself, what its row names, and what those
# may include, into OUT.
function(tharn_layer_reach layer out)
  set(reach ${layer})
  set(pending ${layer})
  while(pending)
    list(POP_FRONT pending next)
    tharn_find_layer(${next} row)
    foreach(used IN LISTS row_USES)
      if(NOT used IN_LIST reach)
        list(APPEND reach ${used})
        list(APPEND pending ${used})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# The layer that holds PATH (relative to src/): the one with the longest
# folder that PATH lies in, or "" when none does.
function(tharn_layer_of path out)
  set(best "")
  set(best_length 0)
  foreach(row IN LISTS THARN_LAYERS)
    tharn_layer_row("${row}" row)
    string(LENGTH "${row_FOLDER}/" length)
    string(SUBSTRING "${path}" 0 ${length} start)
    if(start STREQUAL "${row_FOLDER}/" AND length GREATER best_length)
      set(best ${row_LAYER})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The sources and headers of LAYER under ROOT (src/ or a test's tree), its
# sub-folders that are layers of their own left out, into OUT.
function(tharn_layer_files root layer out)
  tharn_find_layer(${layer} row)
  # In a build, a new file makes CMake look again, so that it is checked too.
  set(again "")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(again CONFIGURE_DEPENDS)
  endif()
  file(GLOB_RECURSE candidates LIST_DIRECTORIES false ${again} RELATIVE ${root}
    ${root}/${row_FOLDER}/*.h ${root}/${row_FOLDER}/*.cpp ${root}/${row_FOLDER}/*.h.in)
  set(files "")
  foreach(candidate IN LISTS candidates)
    tharn_layer_of(${candidate} owner)
    if(owner STREQUAL layer)
      list(APPEND files ${candidate})
    endif()
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Links LIBRARY to the libraries of the layers its row names.
function(tharn_link_layer library)
  foreach(row IN LISTS THARN_LAYERS)
    tharn_layer_row("${row}" row)
    if(row_LIBRARY STREQUAL library)
      foreach(used IN LISTS row_USES)
        tharn_find_layer(${used} used_row)
        target_link_libraries(${library} PUBLIC ${used_row_LIBRARY})
      endforeach()
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "No layer has the library ${library} in cmake/layers.cmake")
endfunction()

# The check, as part of the build: one stamp per layer, remade when a file of
# the layer or the table changes, and each layer's library built only after
# its layer passed. Layers whose library this build has not (the SDL and the
# browser back ends) are left out.
function(tharn_add_layer_checks)
  set(checks "")
  foreach(row IN LISTS THARN_LAYERS)
    tharn_layer_row("${row}" row)
    if(NOT TARGET ${row_LIBRARY})
      continue()
    endif()
    tharn_layer_files(${PROJECT_SOURCE_DIR}/src ${row_LAYER} files)
    list(TRANSFORM files PREPEND ${PROJECT_SOURCE_DIR}/src/)
    string(REPLACE "/" "_" name ${row_LAYER})
    set(stamp ${CMAKE_BINARY_DIR}/layers/${name}.checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DTHARN_LAYER=${row_LAYER} -DTHARN_SOURCE_ROOT=${PROJECT_SOURCE_DIR}/src
        -DTHARN_STAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
      DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/layers.cmake ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
      COMMENT "Checking the includes of the layer ${row_LAYER}"
      VERBATIM)
    add_custom_target(layer_check_${name} DEPENDS ${stamp})
    add_dependencies(${row_LIBRARY} layer_check_${name})
    list(APPEND checks layer_check_${name})
  endforeach()
  add_custom_target(layer_checks ALL DEPENDS ${checks})
endfunction()
